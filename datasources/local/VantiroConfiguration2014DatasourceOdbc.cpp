#include "datasources/local/VantiroConfiguration2014DatasourceOdbc.h"

#include "datasources/local/WizardStepDataSourceSettingsOdbcFrame.h"

QString TVantiroConfiguration2014DatasourceOdbc::Header() const {
  return DoTranslate(TVantiroConfiguration2014DatasourceDescribed::Header());
}

QString TVantiroConfiguration2014DatasourceOdbc::Subheader() const {
  return DoTranslate(QStringLiteral("Use an ODBC connection to gain recognition"));
}

QString TVantiroConfiguration2014DatasourceOdbc::GetSummary(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) const {
  // The page sends either a query or a table, never both.
  if (!SettingText(aSettings, QStringLiteral("query")).isEmpty())
    return DoTranslate(QStringLiteral("Recognition from ODBC by custom query"));
  return DoTranslate(QStringLiteral("Recognition from ODBC table")) + u' ' +
         SettingText(aSettings, QStringLiteral("tablename"));
}

TWizardStepDataSourceSettingsFrame* TVantiroConfiguration2014DatasourceOdbc::CreateWizardStepFrame(QWidget* aOwner) const {
  return new TWizardStepDataSourceSettingsOdbcFrame(aOwner, Identifier(), Header());
}
