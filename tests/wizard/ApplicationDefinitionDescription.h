/*
 * Flattens one data source record into labelled text lines that the wizard tests compare as a
 * whole list. The lines come in an order fixed by this code, not by the file that was read, so an
 * expected list must follow that same order.
 */
#pragma once

#include <QStringList>

#include "models/Vantiro2014ConfigurationApplicationRecord.h"

// One line per field of a preset's data source that differs from its initial value, so
// a test states the whole record it expects.
inline QStringList DescribeApplicationDatasource(const TVantiro2014ConfigurationApplicationDatasourceRecord& aRecord) {
  QStringList lines;
  const auto text = [&](const QString& aLabel, const QString& aValue) {
    if (!aValue.isEmpty()) lines << aLabel + u'=' + aValue;
  };
  // Looks at the number of values, not at their content, so a list holding one empty string still
  // gives a line, as in "Enabled=".
  const auto list = [&](const QString& aLabel, const QStringList& aValues) {
    if (!aValues.isEmpty()) lines << aLabel + u'=' + aValues.join(u'|');
  };
  text("Id", aRecord.Id);
  text("Description", aRecord.Description);
  text("Type", aRecord.DatasourceType);
  // A "!" before the value marks a kind other than text, so a plain "Port:6" also tells that the 6
  // was stored as text.
  for (const auto& setting : aRecord.BaseSettings)
    lines << QStringLiteral("BaseSetting=%1:%2%3")
                 .arg(setting.Identifier,
                      setting.Value.Kind() == TVantiro2014CommunicationValue::eKindText ? QString() : QStringLiteral("!"),
                      setting.Value.Text());
  // The position in FieldTypes is the enum value, which is cast back here to get the label.
  for (std::size_t type = 0; type < aRecord.FieldTypes.size(); ++type)
    list(QStringLiteral("FieldType:") + DatasourceFieldTypeToText(TVantiro2014CommunicationDatasourceFieldTypeEnum(type)),
         aRecord.FieldTypes[type]);
  list("Enabled", aRecord.EnabledScripts);
  list("Disabled", aRecord.DisabledScripts);
  text("Primary", aRecord.PrimaryScript);
  text("Open", aRecord.OpenScript);
  if (aRecord.OpenScriptKeys) lines << QStringLiteral("OpenKeys");
  QStringList steps;
  for (const auto step : aRecord.SkipSteps) steps << StepTypeToText(step);
  list("Skip", steps);
  for (const auto& header : aRecord.StepHeaders)
    lines << QStringLiteral("Header:%1=%2").arg(StepTypeToText(header.Step), header.Header);
  for (const auto& header : aRecord.StepSubHeaders)
    lines << QStringLiteral("SubHeader:%1=%2").arg(StepTypeToText(header.Step), header.Header);
  list("Notification", aRecord.DefaultClientNotification);
  list("Required", aRecord.DefaultClientNotificationRequiredFields);
  return lines;
}
