#include "app/RecognitionSettingDialogs.h"

#include "app/cloud/CloudMethod.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/cloud/RecognitionChanges.h"
#include "app/session/Session.h"
#include "ui/config/Vantiro2014SynchronizationInfoForm.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"
#include "ui/config/VantiroConfiguration2014LocationInfoForm.h"
#include "ui/config/VantiroConfiguration2014ReplicatorNameForm.h"

template <typename TDialog>
void TRecognitionSettingDialogs::Prepare(TDialog& aDialog) const {
  aDialog.SetOnTranslate([translate = mWith.Translate](const QString& aText) { return translate(aText); });
}

void TRecognitionSettingDialogs::OpenLocationInfoForm(const QString& aId) {
  const TReplicatorInfoRecord* record = mWith.Recognitions.ReplicatorList().Find(aId);
  if (!record) return;
  const QString areaCode = GetIdentifierValue(record->NumberSettings, QStringLiteral("AreaCode")).Text();
  const QString countryCode = GetIdentifierValue(record->NumberSettings, QStringLiteral("CountryCode")).Text();
  TVantiroConfiguration2014LocationInfoForm dialog(mWith.Parent);
  Prepare(dialog);
  dialog.Initialize();
  dialog.SetAreaCode(areaCode);
  dialog.SetCountryCode(countryCode);
  if (dialog.exec() != QDialog::Accepted) return;
  if (dialog.AreaCode() == areaCode && dialog.CountryCode() == countryCode) return;
  const TVantiro2014CommunicationIdentifierValueRecordArray numberSettings = {{"AreaCode", dialog.AreaCode()},
                                                                              {"CountryCode", dialog.CountryCode()}};
  mWith.Changes.SendChange(aId, eVantiro2014CommunicationCommandReplicatorInfoUpdateNumberSettings,
                           [&](TEditedReplicator& aEdited) { aEdited.NumberSettings = numberSettings; }, false);
}

void TRecognitionSettingDialogs::OpenReplicatorNameForm(const QString& aId) {
  const TReplicatorInfoRecord* record = mWith.Recognitions.ReplicatorList().Find(aId);
  if (!record) return;
  const QString name = record->ApplicationName;
  TVantiroConfiguration2014ReplicatorNameForm dialog(mWith.Parent);
  Prepare(dialog);
  dialog.Initialize();
  dialog.SetReplicatorName(name);
  if (dialog.exec() != QDialog::Accepted || dialog.ReplicatorName() == name) return;
  const QString newName = dialog.ReplicatorName();
  mWith.Changes.SendChange(aId, eVantiro2014CommunicationCommandReplicatorInfoUpdateReplicatorName,
                           [&](TEditedReplicator& aEdited) { aEdited.ApplicationName = newName; }, true);
}

void TRecognitionSettingDialogs::OpenSynchronizationInfoForm(const QString& aId) {
  const TReplicatorInfoRecord* record = mWith.Recognitions.ReplicatorList().Find(aId);
  if (!record) return;
  const QString flags = record->AutoUpdateFlags;
  TVantiro2014SynchronizationInfoForm dialog(mWith.Parent);
  Prepare(dialog);
  dialog.Initialize(IsCloudMethodAvailable(mWith.Session.SignInResult(), mWith.Pool, record->DatasourceType));
  dialog.SetSynchronization(flags);
  dialog.SetCloudSync(record->CloudSync);
  // The cloud box reaches no request: an update has no member for it.
  if (dialog.exec() != QDialog::Accepted || dialog.Synchronization() == flags) return;
  const QString newFlags = dialog.Synchronization();
  mWith.Changes.SendChange(aId, eVantiro2014CommunicationCommandReplicatorInfoUpdateSynchronizationInfo,
                           [&](TEditedReplicator& aEdited) { aEdited.AutoUpdateFlags = newFlags; }, true);
}

void TRecognitionSettingDialogs::ServeConfigurationForm(TVantiroConfiguration2014ConfigurationForm& aForm) {
  aForm.SetOnOpenLocationInfoForm([this](const QString& aId) { OpenLocationInfoForm(aId); });
  aForm.SetOnOpenReplicatorNameForm([this](const QString& aId) { OpenReplicatorNameForm(aId); });
  aForm.SetOnOpenSynchronizationInfoForm([this](const QString& aId) { OpenSynchronizationInfoForm(aId); });
}
