#include "wizard/RecognitionPreset.h"

#include <QFileInfo>
#include <algorithm>

#include "datasources/WizardStepDataSourceSettingsFrame.h"
#include "models/ApplicationDefinitionFolder.h"
#include "wizard/RecognitionStepRoles.h"

namespace {

const QString kNone = QStringLiteral("none");

// The steps a preset without a data source still shows.
bool IsNoneStep(TVantiro2014ConfigurationStepEnum aType) {
  switch (aType) {
    case eVantiro2014ConfigurationStepApplication:
    case eVantiro2014ConfigurationStepApplicationDatasource:
    case eVantiro2014ConfigurationStepDatasourceInformation:
    case eVantiro2014ConfigurationStepFinish:
    case eVantiro2014ConfigurationStepScripts:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TRecognitionPreset::Clear() {
  mXmlFile.clear();
  mRecord.reset();
  mDatasourceId.clear();
}

TRecognitionPreset::TLoadEnum TRecognitionPreset::Load(const QString& aApplication, int aLanguageId) {
  const TApplicationDefinitionFolder::TApplicationXml xml =
      TApplicationDefinitionFolder(mFolder).LoadApplicationXml(aApplication, aLanguageId);
  if (xml.Result == TApplicationDefinitionFolder::eReadResultRead) {
    mXmlFile = xml.ApplicationFile;
    mRecord = xml.Record;
    if (!xml.Record.Datasources.isEmpty()) mDatasourceId = xml.Record.Datasources.first().Id;
    return eLoadLoaded;
  }
  mXmlFile.clear();
  mRecord.reset();
  return xml.Result == TApplicationDefinitionFolder::eReadResultUnreadable ? eLoadUnreadable : eLoadMissing;
}

bool TRecognitionPreset::IsChosen(const QString& aDisplayName) const {
  return aDisplayName.isEmpty() ? !mRecord : mRecord && mRecord->DisplayName == aDisplayName;
}

QString TRecognitionPreset::XmlApplicationName() const {
  if (mXmlFile.isEmpty()) return {};
  QString name = QFileInfo(mXmlFile).fileName();
  if (name.endsWith(QLatin1String(".xml"))) name.chop(4);
  return name;
}

TRecognitionPreset::TDatasource TRecognitionPreset::CurrentDatasource() const {
  if (mRecord)
    for (const TDatasource& datasource : mRecord->Datasources)
      if (datasource.Id == mDatasourceId) return datasource;
  return {};
}

int TRecognitionPreset::DatasourceCount() const { return mRecord ? int(mRecord->Datasources.size()) : 0; }

QString TRecognitionPreset::DatasourceId(int aIndex) const {
  if (!mRecord || aIndex < 0 || aIndex >= mRecord->Datasources.size()) return {};
  return mRecord->Datasources.at(aIndex).Id;
}

QString TRecognitionPreset::DatasourceDescription(const QString& aId) const {
  if (mRecord)
    for (const TDatasource& datasource : mRecord->Datasources)
      if (datasource.Id == aId) return datasource.Description;
  return {};
}

QString TRecognitionPreset::HelpPdf() const {
  return mXmlFile.isEmpty() ? QString() : TApplicationDefinitionFolder(mFolder).HelpPdf(mXmlFile);
}

bool TRecognitionPreset::Skips(TVantiro2014ConfigurationStepEnum aStep) const {
  if (!mRecord) return false;
  const TDatasource datasource = CurrentDatasource();
  if (datasource.DatasourceType == kNone && !IsNoneStep(aStep)) return true;
  return datasource.SkipSteps.contains(aStep);
}

void TRecognitionPreset::ApplyDefaults(
    TWizardStepFrame* aStep, const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields) const {
  if (!mRecord) return;
  const TDatasource datasource = CurrentDatasource();
  for (const TStepHeaderRecord& header : datasource.StepHeaders)
    if (header.Step == aStep->StepType()) aStep->SetPageHeader(header.Header);
  for (const TStepHeaderRecord& header : datasource.StepSubHeaders)
    if (header.Step == aStep->StepType()) aStep->SetPageSubHeader(header.Header);
  if (auto* page = dynamic_cast<TWizardStepDataSourceSettingsFrame*>(aStep))
    page->SetDatasourceSettings(datasource.BaseSettings);
  auto* notification = dynamic_cast<TClientNotificationStepRole*>(aStep);
  if (!notification || datasource.DefaultClientNotification.isEmpty()) return;
  for (const QString& required : datasource.DefaultClientNotificationRequiredFields) {
    const bool present = std::any_of(aFields.cbegin(), aFields.cend(), [&](const auto& aField) {
      return aField.FieldLabel.compare(required, Qt::CaseInsensitive) == 0;
    });
    if (!present) return;
  }
  TVantiro2014CommunicationNotificationTemplateRecord notificationTemplate;
  notificationTemplate.Header = datasource.DefaultClientNotification.first();
  notificationTemplate.Body = datasource.DefaultClientNotification.mid(1);
  notification->SetNotificationTemplate(notificationTemplate);
}
