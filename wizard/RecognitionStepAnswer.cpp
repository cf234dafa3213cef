/*
 * Copies what a wizard step holds into a record, choosing the part to write by the step's class or
 * role. At most one branch runs; a null step, or one that matches no branch, leaves the record as
 * it was. Parts that belong to other steps are not touched, so answers can be gathered in one
 * record step by step.
 */
#include "wizard/RecognitionStepAnswer.h"

#include "datasources/WizardStepDataSourceSettingsFrame.h"
#include "wizard/RecognitionStepRoles.h"
#include "wizard/steps/WizardStepApplicationDataSourceFrame.h"
#include "wizard/steps/WizardStepDataSourceInformationFrame.h"

namespace {

const QString kXmlDatasourceId = QStringLiteral("xmldatasourceid");
const QString kAreaCode = QStringLiteral("AreaCode");
const QString kCountryCode = QStringLiteral("CountryCode");
const QString kNone = QStringLiteral("none");

}  // namespace

void StoreStepAnswer(const TWizardStepFrame* aStep, TVantiro2014CommunicationCommandReplicatorInfoRecord& aRecord) {
  if (const auto* choice = dynamic_cast<const TWizardStepApplicationDataSourceFrame*>(aStep)) {
    SetIdentifierValue(aRecord.WizardSettings, kXmlDatasourceId, choice->DatasourceId());
  } else if (const auto* page = dynamic_cast<const TWizardStepDataSourceSettingsFrame*>(aStep)) {
    aRecord.DatasourceType = page->DatasourceIdentifier();
    aRecord.DatasourceSettings = page->DatasourceSettings();
  } else if (const auto* fields = dynamic_cast<const TFieldsStepRole*>(aStep)) {
    aRecord.DatasourceFields = fields->DatasourceFields();
  } else if (dynamic_cast<const TWizardStepDataSourceInformationFrame*>(aStep)) {
    // This step stands for an application without a data source, so settings left from an earlier
    // choice must go. AddStepForDatasource in the wizard form tests for the same "none".
    aRecord.DatasourceType = kNone;
    aRecord.DatasourceSettings.clear();
  } else if (const auto* options = dynamic_cast<const TOptionsStepRole*>(aStep)) {
    aRecord.AutoUpdateFlags = options->Synchronization();
    aRecord.CloudSync = options->CloudSync();
    // The two codes are written by identifier instead of replacing the whole list of number
    // settings.
    SetIdentifierValue(aRecord.NumberSettings, kAreaCode, options->AreaCode());
    SetIdentifierValue(aRecord.NumberSettings, kCountryCode, options->CountryCode());
  } else if (const auto* notification = dynamic_cast<const TClientNotificationStepRole*>(aStep)) {
    aRecord.NotificationTemplate = notification->NotificationTemplate();
  } else if (const auto* scripts = dynamic_cast<const TScriptsStepRole*>(aStep)) {
    aRecord.Scripts = scripts->Scripts();
  }
}
