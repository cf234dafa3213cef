#pragma once

#include <QString>

// The steps of both wizards. The names are those used in application preset
// files; Undefined has none.
enum TVantiro2014ConfigurationStepEnum {
  eVantiro2014ConfigurationStepApplication,
  eVantiro2014ConfigurationStepApplicationDatasource,
  eVantiro2014ConfigurationStepClientNotification,
  eVantiro2014ConfigurationStepDatasourceFields,
  eVantiro2014ConfigurationStepDatasourceInformation,
  eVantiro2014ConfigurationStepDatasourceOptions,
  eVantiro2014ConfigurationStepDatasourceSettings,
  eVantiro2014ConfigurationStepDatasourceType,
  eVantiro2014ConfigurationStepFinish,
  eVantiro2014ConfigurationStepScripts,
  eVantiro2014ConfigurationStepScriptCSDParams,
  eVantiro2014ConfigurationStepScriptFindApplication,
  eVantiro2014ConfigurationStepScriptKeystrokes,
  eVantiro2014ConfigurationStepScriptOpenApplication,
  eVantiro2014ConfigurationStepScriptOpenWebpage,
  eVantiro2014ConfigurationStepScriptType,
  eVantiro2014ConfigurationStepUndefined,
};

// Exact, case-sensitive; any other text gives Undefined.
TVantiro2014ConfigurationStepEnum StepTypeFromText(const QString& aText);
// Empty for Undefined.
QString StepTypeToText(TVantiro2014ConfigurationStepEnum aValue);
