#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "comm/Vantiro2014CommunicationApi.h"
#include "models/Vantiro2014ConfigurationStepEnum.h"

// What an application preset file says, as the recognition wizard uses it.

struct TStepHeaderRecord {
  TVantiro2014ConfigurationStepEnum Step = eVantiro2014ConfigurationStepUndefined;
  QString Header;
  friend bool operator==(const TStepHeaderRecord&, const TStepHeaderRecord&) = default;
};
using TStepHeaderRecordArray = QList<TStepHeaderRecord>;

// Field names per field type, indexed by TVantiro2014CommunicationDatasourceFieldTypeEnum.
using TFieldTypesArray = std::array<QStringList, eVantiro2014CommunicationDatasourceFieldTypeCustomField + 1>;

// One way of reaching the application.
struct TVantiro2014ConfigurationApplicationDatasourceRecord {
  QString Id;
  QString Description;
  // A data-source type identifier, or "none" for scripts only.
  QString DatasourceType;
  TVantiro2014CommunicationIdentifierValueRecordArray BaseSettings;
  TFieldTypesArray FieldTypes;
  QStringList EnabledScripts;
  QStringList DisabledScripts;
  QString PrimaryScript;
  // Its editor opens at once in a new recognition.
  QString OpenScript;
  bool OpenScriptKeys = false;
  QList<TVantiro2014ConfigurationStepEnum> SkipSteps;
  TStepHeaderRecordArray StepHeaders;
  TStepHeaderRecordArray StepSubHeaders;
  // The first line is the header, the rest the body.
  QStringList DefaultClientNotification;
  QStringList DefaultClientNotificationRequiredFields;
};
using TVantiro2014ConfigurationApplicationDatasourceRecordArray =
    QList<TVantiro2014ConfigurationApplicationDatasourceRecord>;

struct TVantiro2014ConfigurationApplicationRecord {
  QString DisplayName;
  // In file order.
  TVantiro2014ConfigurationApplicationDatasourceRecordArray Datasources;
};
