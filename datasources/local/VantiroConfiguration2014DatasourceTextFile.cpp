#include "datasources/local/VantiroConfiguration2014DatasourceTextFile.h"

#include "datasources/local/WizardStepDataSourceSettingsTextFileFrame.h"

QString TVantiroConfiguration2014DatasourceTextFile::Header() const {
  return DoTranslate(TVantiroConfiguration2014DatasourceDescribed::Header());
}

QString TVantiroConfiguration2014DatasourceTextFile::Subheader() const {
  return DoTranslate(QStringLiteral("Use a text file to gain recognition"));
}

QString TVantiroConfiguration2014DatasourceTextFile::GetSummary(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) const {
  return DoTranslate(QStringLiteral("Recognition from import file")) + u' ' +
         SettingText(aSettings, QStringLiteral("filename"));
}

TWizardStepDataSourceSettingsFrame* TVantiroConfiguration2014DatasourceTextFile::CreateWizardStepFrame(QWidget* aOwner) const {
  return new TWizardStepDataSourceSettingsTextFileFrame(aOwner, Identifier(), Header());
}
