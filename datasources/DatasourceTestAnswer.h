#pragma once

#include <QList>
#include <QStringList>

#include "comm/Vantiro2014CommunicationApi.h"

// A connection test's answer as the settings page takes it: the preview
// columns, the sample rows and the settings the data source hands back.
struct TDatasourceTestAnswer {
  bool Readable = false;  // false: the text was no object, or a required member was missing or malformed
  TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray Fields;
  QList<QStringList> Rows;
  TVantiro2014CommunicationIdentifierValueRecordArray Settings;
};

TDatasourceTestAnswer ReadDatasourceTestAnswer(const QString& aJsonObjectText);
