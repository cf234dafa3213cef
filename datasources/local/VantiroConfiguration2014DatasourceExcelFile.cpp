#include "datasources/local/VantiroConfiguration2014DatasourceExcelFile.h"

#include "datasources/local/WizardStepDataSourceSettingsExcelFrame.h"

QString TVantiroConfiguration2014DatasourceExcelFile::Header() const {
  return DoTranslate(TVantiroConfiguration2014DatasourceDescribed::Header());
}

QString TVantiroConfiguration2014DatasourceExcelFile::Subheader() const {
  return DoTranslate(QStringLiteral("Use an excel file to gain recognition"));
}

QString TVantiroConfiguration2014DatasourceExcelFile::GetSummary(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) const {
  return DoTranslate(QStringLiteral("Recognition from excel file")) + u' ' + SettingText(aSettings, QStringLiteral("File"));
}

TWizardStepDataSourceSettingsFrame* TVantiroConfiguration2014DatasourceExcelFile::CreateWizardStepFrame(QWidget* aOwner) const {
  return new TWizardStepDataSourceSettingsExcelFrame(aOwner, Identifier(), Header());
}
