/*
 * Turns edits of recognitions into integration requests and brings list, selection and scheduler
 * into line with the reply. An edit arrives as a TEditedReplicator, is copied into a create or
 * update record, gets the session's ids, and goes out as JSON; the reply body holds the list that
 * mRecognitions applies. UpdateIntegration is the common step of the updates, and
 * UpdateReplicatorInfo adds local settings and selection around it. Applying a reply replaces the
 * list's records, so a pointer from Find must not be used after a request.
 */
#include "app/cloud/RecognitionChanges.h"

#include <QEventLoop>
#include <QTimer>

#include "app/SecondTimerSchedule.h"
#include "app/cloud/CloudMethod.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/cloud/IntegrationServiceClient.h"
#include "app/cloud/LocalDatasourceSettings.h"
#include "app/cloud/RecognitionView.h"
#include "app/log/LogBook.h"
#include "app/service/ServiceSender.h"
#include "app/session/Session.h"
#include "comm/Vantiro2014CommunicationJson.h"
#include "comm/pipe/RUCSApi.h"
#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "platform/ComputerIdentity.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"

namespace {

constexpr int kPlainTimeoutMs = 10000;
constexpr int kCheckSchedulerTimeoutMs = 2000;

// Goes to the cloud in place of settings that stay on this computer.
// TReplicatorList::MergeLocalSettings looks for this same Source=Local pair to know which records
// to fill from the local entries, so the two must agree.
TVantiro2014CommunicationIdentifierValueRecordArray LocalMarker() { return {{"Source", "Local"}}; }

// Waits without freezing the window, so replies already queued are not lost.
void Settle(int aMs) {
  // A nested event loop: timers and queued replies are handled while it waits, so other code of
  // the program may run before this returns. User input is held back until later, which keeps a
  // second click from starting another change in the middle of this one.
  QEventLoop loop;
  QTimer::singleShot(aMs, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// CloudSync is not copied here; CreateIntegration works it out itself.
void FillIntegrationSettings(TVantiro2014CommunicationIntegrationBaseRecord& aSettings,
                             const TEditedReplicator& aEdited) {
  aSettings.IntegrationGuid = aEdited.ReplicatorId;
  aSettings.ApplicationName = aEdited.ApplicationName;
  aSettings.NumberSettings = aEdited.NumberSettings;
  aSettings.NotificationTemplate = aEdited.NotificationTemplate;
  aSettings.DatasourceType = aEdited.DatasourceType;
  aSettings.DatasourceFields = aEdited.DatasourceFields;
  aSettings.DatasourceSettings = aEdited.DatasourceSettings;
  aSettings.Scripts = aEdited.Scripts;
  aSettings.WizardSettings = aEdited.WizardSettings;
  aSettings.AutoUpdateFlags = aEdited.AutoUpdateFlags;
  aSettings.Enabled = aEdited.Enabled;
}

}  // namespace

// Each error return comes before the reply is applied, so a failed creation leaves list and
// selection as they were.
QString TRecognitionChanges::CreateIntegration(const TEditedReplicator& aEdited) {
  const TSignInResultRecord& signIn = mWith.Session.SignInResult();
  const bool keepLocal = mWith.Session.StoreDatasourceSettingsLocal();
  TVantiro2014CommunicationCommandIntegrationCreateRecord create;
  create.UserGuid = signIn.UserGuid;
  create.TenantGuid = signIn.TenantGuid;
  TVantiro2014CommunicationIntegrationBaseRecord& settings = create.IntegrationSettings;
  FillIntegrationSettings(settings, aEdited);
  // Must follow FillIntegrationSettings, which has just copied the real settings; the other way
  // round they would overwrite the marker and be sent to the cloud.
  if (keepLocal) settings.DatasourceSettings = LocalMarker();
  // A new recognition starts enabled, whatever the edited record says.
  settings.Enabled = true;
  const bool cloudOnly = mPool.GetDatasourceTypeCloudOnly(aEdited.DatasourceType);
  // A cloud-only type synchronises there regardless of the edited choice. Any other type needs
  // both an available cloud method and the choice: available but not chosen gives false.
  settings.CloudSync =
      cloudOnly || (IsCloudMethodAvailable(signIn, mPool, aEdited.DatasourceType) && aEdited.CloudSync);
  create.ComputerName = cloudOnly ? QString() : ComputerName();
  create.WindowsUserName = cloudOnly ? QString() : LoginUserName();

  const QString url = mWith.IntegrationService.Url(QStringLiteral("integration"));
  QString error;
  const QString body = CommandIntegrationCreateRecordToJson(create, &error);
  // A record that cannot be turned into JSON is never sent, so the client has no request to log
  // and the failure is logged here.
  if (!error.isEmpty()) {
    mWith.Log.Log(eVantiro2014CommunicationLogTypeMirako, QStringLiteral("PostUrl=") + url + QStringLiteral("; Error=") + error);
    return error;
  }
  const TIntegrationReply reply = mWith.IntegrationService.Post(url, body, kPlainTimeoutMs);
  if (!reply.Ok) return reply.Error;
  const QString newId = mRecognitions.ApplyListReply(reply.Body, true);
  mRecognitions.ListSettled();
  // The scripts-only entry has no data source, so it skips the local settings and the scheduler.
  // Its last script is selected: with 3 scripts that is index 2, and -1 (no script) if the entry
  // is not found.
  if (newId == TReplicatorList::DefaultScriptsId()) {
    const TReplicatorInfoRecord* scripts = mRecognitions.ReplicatorList().Find(newId);
    mWith.View.SelectReplicator(newId, scripts ? int(scripts->Scripts.size()) - 1 : -1);
    return {};
  }
  if (keepLocal && !newId.isEmpty()) {
    // Possible only now, as the entry is keyed by the id that came with the reply. The merge then
    // puts the real settings where the applied list has the marker.
    mWith.LocalSettings.Store(newId, aEdited.DatasourceSettings);
    mRecognitions.MergeLocalSettings();
  }
  mWith.View.SelectReplicator(newId, -1);
  PickUpChange(newId);
  return {};
}

// Takes its own copy of the record and overwrites user, tenant, computer and login name, so
// callers fill in only the update type and the integration settings. On success the changed
// recognition is selected without a script; a caller that wants another selection has to set it
// afterwards.
QString TRecognitionChanges::UpdateIntegration(TVantiro2014CommunicationCommandIntegrationUpdateRecord aUpdate) {
  const TSignInResultRecord& signIn = mWith.Session.SignInResult();
  aUpdate.UserGuid = signIn.UserGuid;
  aUpdate.TenantGuid = signIn.TenantGuid;
  aUpdate.ComputerName = ComputerName();
  aUpdate.WindowsUserName = LoginUserName();
  QString error;
  const QString body = CommandIntegrationUpdateRecordToJson(aUpdate, &error);
  const QString url = mWith.IntegrationService.Url(QStringLiteral("integration"));
  if (!error.isEmpty()) {
    mWith.Log.Log(eVantiro2014CommunicationLogTypeMirako, QStringLiteral("PutUrl=") + url + QStringLiteral("; Error=") + error);
    return error;
  }
  const TIntegrationReply reply = mWith.IntegrationService.Put(url, body, kPlainTimeoutMs);
  if (!reply.Ok) return reply.Error;
  mRecognitions.ApplyListReply(reply.Body);
  mWith.View.SelectReplicator(aUpdate.IntegrationSettings.IntegrationGuid, -1);
  return {};
}

TVantiro2014CommunicationCommandIntegrationUpdateRecord TRecognitionChanges::UpdateRecordFrom(
    const TEditedReplicator& aEdited) const {
  TVantiro2014CommunicationCommandIntegrationUpdateRecord update;
  FillIntegrationSettings(update.IntegrationSettings, aEdited);
  // The service knows a new name as a change of the application name.
  update.UpdateType = aEdited.UpdateType == eVantiro2014CommunicationCommandReplicatorInfoUpdateReplicatorName
                          ? eVantiro2014CommunicationCommandReplicatorInfoUpdateApplicationName
                          : aEdited.UpdateType;
  return update;
}

QString TRecognitionChanges::UpdateReplicatorInfo(const TEditedReplicator& aEdited, bool aNoWait) {
  const TReplicatorInfoRecord* before = mRecognitions.ReplicatorList().Find(aEdited.ReplicatorId);
  // The count is taken now because UpdateIntegration replaces the list that "before" points into;
  // SelectAfterScriptsChange later compares it with the new count.
  const qsizetype scriptCountBefore = before ? before->Scripts.size() : 0;
  TVantiro2014CommunicationCommandIntegrationUpdateRecord update = UpdateRecordFrom(aEdited);
  // Only a full update touches the locally kept settings. Other update types, such as a script
  // switch, leave them alone, so their possibly empty DatasourceSettings cannot overwrite the
  // stored entry.
  if (mWith.Session.StoreDatasourceSettingsLocal() &&
      aEdited.UpdateType == eVantiro2014CommunicationCommandReplicatorInfoUpdateAll) {
    update.IntegrationSettings.DatasourceSettings = LocalMarker();
    mWith.LocalSettings.Store(aEdited.ReplicatorId, aEdited.DatasourceSettings);
    mRecognitions.MergeLocalSettings();
  }
  if (QString error = UpdateIntegration(update); !error.isEmpty()) return error;

  if (aEdited.ReplicatorId == TReplicatorList::DefaultScriptsId()) {
    SelectAfterScriptsChange(scriptCountBefore);
    return {};
  }
  const QString selected = mWith.View.SelectedReplicatorId();
  mWith.View.SelectReplicator(selected, mWith.View.SelectedScriptIndex());
  if (!aNoWait) PickUpChange(selected);
  return {};
}

// The unlinked scripts: a new one is selected, after a removal nothing is.
void TRecognitionChanges::SelectAfterScriptsChange(qsizetype aScriptCountBefore) {
  const QString id = TReplicatorList::DefaultScriptsId();
  const TReplicatorInfoRecord* after = mRecognitions.ReplicatorList().Find(id);
  const qsizetype scriptCountAfter = after ? after->Scripts.size() : 0;
  // Going from 2 scripts to 3 selects index 2, the last one; going from 3 to 2 clears the
  // selection.
  if (scriptCountAfter > aScriptCountBefore)
    mWith.View.SelectReplicator(id, int(scriptCountAfter) - 1);
  else if (scriptCountAfter < aScriptCountBefore)
    mWith.View.SelectReplicator(QString(), -1);
  else
    mWith.View.SelectReplicator(id, mWith.View.SelectedScriptIndex());
}

// Pass an id that does not point into the recognition list: a reply handled during the pause could
// replace the list while aId is still needed. Both callers hand over a local copy.
void TRecognitionChanges::PickUpChange(const QString& aId) {
  Settle(kChangeSettleMs);
  CheckScheduler(aId);
  // Without an id there is no recognition to show as pending, though the scheduler has still been
  // asked.
  if (!aId.isEmpty())
    mWith.Progress.SimulatedProgressEvent(aId, QStringLiteral("Pending"), -1, -1, QString(), QString());
}

void TRecognitionChanges::EnableIntegration(QString aId, bool aEnabled) {
  // Only the id, the new state and the update type are filled in; the type tells the service which
  // part of the otherwise default record counts.
  TVantiro2014CommunicationCommandIntegrationUpdateRecord update;
  update.IntegrationSettings.IntegrationGuid = aId;
  update.IntegrationSettings.Enabled = aEnabled;
  update.UpdateType = eVantiro2014CommunicationCommandReplicatorInfoUpdateEnabled;
  // A recognition that was just switched off gives the scheduler nothing new to pick up, so it is
  // asked only after enabling.
  if (UpdateIntegration(update).isEmpty() && aEnabled) CheckScheduler(aId);
}

void TRecognitionChanges::SynchronizeIntegration(QString aId) {
  TVantiro2014CommunicationCommandIntegrationUpdateRecord update;
  update.IntegrationSettings.IntegrationGuid = aId;
  update.UpdateType = eVantiro2014CommunicationCommandReplicatorInfoUpdateSynchronize;
  const QString error = UpdateIntegration(update);
  if (!error.isEmpty()) {
    mWith.View.SelectReplicator(aId, -1);
    mWith.View.ReplicatorSynchronizationMessage(aId, error);
    return;
  }
  mWith.Progress.SimulatedProgressEvent(aId, QStringLiteral("Pending"), -1, -1, QString(), QString());
  // Both follow-ups are handed to the schedule, so unlike PickUpChange this does not hold the
  // caller for the settling pause.
  mWith.Schedule.ScheduleCheckScheduler(1, aId);
  mWith.Schedule.ScheduleReplicatorList(2);
}

void TRecognitionChanges::DeleteIntegration(QString aId) {
  const TIntegrationReply reply = mWith.IntegrationService.Delete(
      mWith.IntegrationService.Url(QStringLiteral("integration"), true) + QStringLiteral("&integrationguid=") + aId,
      kPlainTimeoutMs);
  // After a failure the list, the selection and the locally kept settings stay untouched; the
  // client has already logged the error.
  if (!reply.Ok) return;
  mRecognitions.ApplyListReply(reply.Body);
  mWith.View.SelectReplicator(QString(), -1);
  // Done only once the cloud has confirmed: the cloud has just the marker for these settings, so
  // dropping them before a failed delete would lose them.
  if (mWith.Session.StoreDatasourceSettingsLocal()) mWith.LocalSettings.Remove(aId);
  CheckScheduler(aId);
  mRecognitions.ListSettled();
}

// An id that is not listed, such as one just deleted, finds no record and so goes to the local
// service.
void TRecognitionChanges::CheckScheduler(const QString& aId) {
  const TReplicatorInfoRecord* record = mRecognitions.ReplicatorList().Find(aId);
  if (record && record->CloudSync) {
    // The reply is not used, since the call itself is the request to check. It blocks the caller,
    // hence a limit of 2000 ms instead of the 10000 ms the changes get.
    mWith.IntegrationService.Get(mWith.IntegrationService.Url(QStringLiteral("checkscheduler"), true) +
                                     QStringLiteral("&integrationguid=") + aId,
                                 kCheckSchedulerTimeoutMs);
    return;
  }
  mService.SendToService(TRUCSApi::CheckSchedulerMessage(), true);
}

void TRecognitionChanges::SendChange(QString aId,
                                     TVantiro2014CommunicationCommandReplicatorInfoUpdateEnum aUpdateType,
                                     const std::function<void(TEditedReplicator&)>& aChange, bool aNoWait) {
  // A copy, not a pointer, so it survives the list's replacement; an unknown id gives a default
  // record.
  const TReplicatorInfoRecord record = mRecognitions.ReplicatorList().Record(aId);
  TEditedReplicator edited;
  edited.ReplicatorId = aId;
  edited.ApplicationName = record.ApplicationName;
  edited.Enabled = record.Enabled;
  edited.AutoUpdateFlags = record.AutoUpdateFlags;
  edited.UpdateType = aUpdateType;
  // Runs last, so the change can override the name, enabled state and flags taken from the list.
  // It is called before this method returns and not kept, so it may capture the caller's locals by
  // reference.
  aChange(edited);
  UpdateReplicatorInfo(edited, aNoWait);
}

void TRecognitionChanges::SetScriptEnabled(QString aId, int aIndex, bool aEnabled) {
  const TReplicatorInfoRecord* record = mRecognitions.ReplicatorList().Find(aId);
  // With 2 scripts only the indexes 0 and 1 pass. A switch already in the wanted state sends
  // nothing.
  if (!record || aIndex < 0 || aIndex >= record->Scripts.size() || record->Scripts[aIndex].Enabled == aEnabled) return;
  TEditedReplicator edited;
  edited.ReplicatorId = aId;
  edited.ApplicationName = record->ApplicationName;
  edited.Enabled = record->Enabled;
  // The whole script array is sent, not just the switched one. The switch is made in the copy, so
  // the list keeps the old state until the service's reply is applied.
  edited.Scripts = record->Scripts;
  edited.Scripts[aIndex].Enabled = aEnabled;
  edited.UpdateType = eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts;
  UpdateReplicatorInfo(edited, true);
}

QString TRecognitionChanges::OnWizardFinished(const TEditedReplicator& aEdited) {
  // An id means an existing recognition was edited. Without one, a real data-source type creates a
  // recognition, and "none" adds the scripts to the shared scripts-only entry.
  if (!aEdited.ReplicatorId.isEmpty()) return UpdateReplicatorInfo(aEdited, false);
  if (aEdited.DatasourceType != QLatin1String("none")) return CreateIntegration(aEdited);
  return AddToUnlinkedScripts(aEdited);
}

QString TRecognitionChanges::AddToUnlinkedScripts(const TEditedReplicator& aEdited) {
  TEditedReplicator scripts;
  scripts.ReplicatorId = TReplicatorList::DefaultScriptsId();
  scripts.DatasourceType = QStringLiteral("none");
  scripts.UpdateType = eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts;
  const TReplicatorInfoRecord* existing = mRecognitions.ReplicatorList().Find(scripts.ReplicatorId);
  // The first unlinked scripts create the entry under the default id; later ones extend it.
  if (!existing) {
    scripts.Scripts = aEdited.Scripts;
    return CreateIntegration(scripts);
  }
  scripts.ApplicationName = existing->ApplicationName;
  scripts.Enabled = existing->Enabled;
  // The update replaces the script array, so the existing scripts must go along, and new ones go
  // at the end, where SelectAfterScriptsChange looks for them: 2 existing and 1 new give 3, and
  // index 2 is selected.
  scripts.Scripts = existing->Scripts + aEdited.Scripts;
  return UpdateReplicatorInfo(scripts, false);
}

// The handlers capture this object, so it has to live as long as the form can call them.
void TRecognitionChanges::ServeConfigurationForm(TVantiroConfiguration2014ConfigurationForm& aForm) {
  aForm.SetOnReplicatorDelete([this](const QString& aId) { DeleteIntegration(aId); });
  aForm.SetOnReplicatorEnable([this](const QString& aId, bool aEnable) { EnableIntegration(aId, aEnable); });
  aForm.SetOnReplicatorSynchronize([this](const QString& aId) { SynchronizeIntegration(aId); });
  aForm.SetOnScriptEnable([this](const QString& aId, int aIndex, bool aEnable) { SetScriptEnabled(aId, aIndex, aEnable); });
  aForm.SetOnSetReplicatorInfoRecord([this](const TVantiro2014CommunicationEventReplicatorInfoRecord& aRecord) {
    // The full update type makes UpdateReplicatorInfo store the settings locally where the session
    // asks for that.
    SendChange(aRecord.ReplicatorId, eVantiro2014CommunicationCommandReplicatorInfoUpdateAll,
               [&aRecord](TEditedReplicator& aEdited) {
                 aEdited.CloudSync = aRecord.CloudSync;
                 aEdited.NumberSettings = aRecord.NumberSettings;
                 aEdited.NotificationTemplate = aRecord.NotificationTemplate;
                 aEdited.DatasourceType = aRecord.DatasourceType;
                 aEdited.DatasourceFields = aRecord.DatasourceFields;
                 aEdited.DatasourceSettings = aRecord.DatasourceSettings;
                 aEdited.Scripts = aRecord.Scripts;
                 aEdited.WizardSettings = aRecord.WizardSettings;
                 aEdited.ApplicationName = aRecord.ApplicationName;
                 aEdited.Enabled = aRecord.Enabled;
                 aEdited.AutoUpdateFlags = aRecord.AutoUpdateFlags;
               },
               false);
  });
}
