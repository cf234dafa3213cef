/*
 * Helpers that build an OAuth page from its type's table row and turn its settings into text a
 * test can compare.
 */
#pragma once

#include <QString>
#include <memory>

#include "datasources/VantiroConfiguration2014Datasource.h"
#include "datasources/VantiroConfiguration2014DatasourceTypeTable.h"
#include "datasources/WizardStepDataSourceSettingsFrame.h"
#include "datasources/oauth/OAuthPageFactory.h"

// The OAuth page of a type, as the pool makes it.
inline std::unique_ptr<TWizardStepDataSourceSettingsFrame> CreateOAuthPageOf(const char* aIdentifier) {
  // The row supplies the page, header and OAuth data the factory needs. An identifier without a
  // row gives a null pointer, so callers check the result before use.
  const auto* row = FindVantiroConfiguration2014DatasourceDescriptor(QString::fromUtf8(aIdentifier));
  if (!row) return nullptr;
  const TVantiroConfiguration2014DatasourceFrameInfo info{QString::fromUtf8(row->Page), QString::fromUtf8(row->Identifier),
                                                          QString::fromUtf8(row->Header), row->OAuth};
  return std::unique_ptr<TWizardStepDataSourceSettingsFrame>(CreateOAuthSettingsPage(info, nullptr));
}

// The text of a setting, a boolean as "true"/"false".
inline QString SettingText(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, const QString& aId) {
  const TVantiro2014CommunicationValue value = GetIdentifierValue(aSettings, aId);
  // Booleans are told apart by kind and spelled out here; other kinds go through Text().
  if (value.Kind() == TVantiro2014CommunicationValue::eKindBoolean) return value.Boolean() ? "true" : "false";
  return value.Text();
}

// "Id=value;..." of a settings list, tokens shown only as present or empty.
inline QString SettingsShape(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  // Entries keep the order of the list, so a changed order changes the shape.
  QString shape;
  for (const auto& entry : aSettings) {
    QString value = entry.Value.Kind() == TVantiro2014CommunicationValue::eKindBoolean
                        ? (entry.Value.Boolean() ? QStringLiteral("true") : QStringLiteral("false"))
                        : entry.Value.Text();
    // Token values differ from run to run, so they are masked. RefreshToken "abc" followed by an
    // empty AccessToken gives "RefreshToken=*;AccessToken=". The match is on the ending "Token",
    // with its capital.
    if (entry.Identifier.endsWith(QLatin1String("Token"))) value = value.isEmpty() ? QString() : QStringLiteral("*");
    shape += (shape.isEmpty() ? QString() : QStringLiteral(";")) + entry.Identifier + u'=' + value;
  }
  return shape;
}
