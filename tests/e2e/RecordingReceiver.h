/*
 * Keeps each data-source answer in order of arrival, so that tests can wait for a number of
 * answers and then inspect them.
 */
#pragma once

#include <QList>
#include <QString>

#include "app/cloud/DatasourceRequestRouter.h"

// Filled by position in braces below, so the order of the fields matters.
struct TAnswer {
  bool Info = false;
  QString RequestId;
  QString Error;
  QString Result;
};

// Stands where the recognition wizard will: it receives the data-source answers.
class TRecordingReceiver : public TDatasourceResponseReceiver {
 public:
  void DatasourceRequestDataResponse(const QString& aId, const QString& aError, const QString& aResult) override {
    Answers.append({false, aId, aError, aResult});
  }
  void DatasourceRequestInfoResponse(const QString& aId, const QString& aError, const QString& aResult) override {
    Answers.append({true, aId, aError, aResult});
  }
  QList<TAnswer> Answers;
};
