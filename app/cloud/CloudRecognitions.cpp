/*
 * Keeps the shown recognition list in step with the cloud. A blocking request or a background poll
 * brings a reply, and a reply that holds a list ends in ApplyReplicatorList, which updates the
 * list, merges local settings, refreshes the view and adjusts the countdown to the next poll.
 * Background replies arrive through OnAsyncResponse, which tells list and progress polls apart by
 * identifier.
 */
#include "app/cloud/CloudRecognitions.h"

#include "app/SecondTimerSchedule.h"
#include "app/cloud/IntegrationServiceClient.h"
#include "app/cloud/LocalDatasourceSettings.h"
#include "app/cloud/RecognitionView.h"
#include "app/log/LogBook.h"
#include "app/session/Session.h"
#include "comm/HttpsWithCertCheckAsync.h"
#include "comm/Vantiro2014CommunicationJson.h"
#include "comm/pipe/RUCSApi.h"
#include "platform/ComputerIdentity.h"

namespace {

constexpr int kPlainTimeoutMs = 10000;
constexpr int kListPollTimeoutMs = 5000;
constexpr int kProgressPollTimeoutMs = 1000;
constexpr int kShortListPollSeconds = 10;
constexpr int kLongestListPollSeconds = 30;
constexpr qint32 kUnauthorized = 401;

const QString kJson = QStringLiteral("application/json");

QString IdleProgressMessage(const QString& aId) {
  // The value of Message is itself JSON inside a string, hence the double escaping: id X gives
  // {"Message":"{\"IntegrationGuid\":\"X\",\"TaskStatus\":\"Idle\"}"}. The id goes in unescaped,
  // so it must not hold quotes or backslashes.
  return QStringLiteral("{\"Message\":\"{\\\"IntegrationGuid\\\":\\\"") + aId +
         QStringLiteral("\\\",\\\"TaskStatus\\\":\\\"Idle\\\"}\"}");
}

}  // namespace

void TCloudRecognitions::RequestIntegrationList() {
  const TIntegrationReply reply =
      mWith.IntegrationService.Get(mWith.IntegrationService.Url(QStringLiteral("integration"), true), kPlainTimeoutMs);
  // A failed blocking request leaves list, state and error counter alone, and the settled event is
  // not raised.
  if (!reply.Ok) return;
  ApplyListReply(reply.Body);
  mWith.Progress.ClearCompletedMessages();
  ListSettled();
}

void TCloudRecognitions::RequestIntegrationListAsync() {
  mQueue.GetBearerAuth(kListPollIdentifier,
                        mWith.IntegrationService.Url(QStringLiteral("integration"), true) + QStringLiteral("&nolog=1"),
                        mWith.Session.SignInResult().SecurityToken, kJson, QString(), kListPollTimeoutMs);
}

void TCloudRecognitions::OnAsyncResponse(qint32 aIdentifier, const QString& aResponse, qint32 aResponseCode) {
  if (aIdentifier == kListPollIdentifier) {
    OnListPollResponse(aResponse);
    // A refused token passes through the ordinary poll handling first, so a body without a list
    // has already raised the error counter when the event fires.
    if (aResponseCode == kUnauthorized) mTokenRefusedEvent();
  } else if (aIdentifier == kProgressPollIdentifier) {
    mWith.Log.AddLogLine(QStringLiteral("[PURL RX] ") + aResponse);
    if (mWith.Progress.ProcessProgressUrl(aResponse)) mWith.Schedule.ScheduleReplicatorProgress(3);
  }
}

void TCloudRecognitions::OnListPollResponse(const QString& aResponse) {
  // A reply that is no list (a proxy's error page, say) failed like no reply at all.
  const auto list = ReplicatorListFromReply(aResponse, false);
  const bool failed = !list;
  mMirakoAsyncErrorCounter = failed ? mMirakoAsyncErrorCounter + 1 : 0;
  // The first two failures in a row change only the counter; list, state and countdown stay. From
  // the third on, each failure applies an empty list, until a success sets the counter back to 0.
  if (failed && mMirakoAsyncErrorCounter <= 2) return;
  // The third failure in a row empties the shown list until a poll succeeds.
  mWith.Progress.ClearCompletedMessages();
  ApplyReplicatorList(list.value_or(TVantiro2014CommunicationEventReplicatorListResultRecord()));
  ScheduleReplicatorListRequest(0);
  // This has to come last: ApplyReplicatorList sets the state to OK even for the empty list of a
  // failed poll.
  SetMirakoState(failed ? eMirakoStateNotOk : eMirakoStateOK);
}

QString TCloudRecognitions::ApplyListReply(const QString& aReply, bool aNumericDates) {
  // A change went through, but its reply holds no list: the shown one stays until the next poll.
  const auto list = ReplicatorListFromReply(aReply, aNumericDates);
  return list ? ApplyReplicatorList(*list) : QString();
}

QString TCloudRecognitions::ApplyReplicatorList(const TVantiro2014CommunicationEventReplicatorListResultRecord& aList) {
  mMirakoTimeDifference = NowLocal() - TSignInService::NowUtc();
  const TReplicatorList::TApplyResult result = mReplicatorList.Apply(aList.InfoRecords);
  // The merge comes before the view is touched, so that a repaint already shows the local
  // settings.
  MergeLocalSettings();
  if (result.Changed)
    mWith.View.RepaintReplicators();
  else
    mWith.View.SelectReplicator(mWith.View.SelectedReplicatorId(), mWith.View.SelectedScriptIndex());
  SetMirakoState(eMirakoStateOK);
  ScheduleReplicatorListRequest(0);
  return result.NewId;
}

void TCloudRecognitions::SetMirakoState(TMirakoStateEnum aState) {
  mMirakoState = aState;
  mWith.View.MirakoStateChanged();
}

void TCloudRecognitions::ScheduleReplicatorListRequest(int aValue) {
  int& countdown = mWith.Schedule.mSecondsUntilRequestReplicatorList;
  if (!mWith.Session.SignedIn()) {
    countdown = -1;
  } else if (aValue != 0) {
    // A non-zero value restarts the countdown whatever it was. With 0, a countdown of 45 becomes
    // 30, or 10 with an enabled recognition from another computer, while 8 stays 8. An idle -1
    // stays too, so only a non-zero value starts polling again after signing in.
    countdown = aValue;
  } else if (countdown > kShortListPollSeconds) {
    countdown = qMin(countdown, kLongestListPollSeconds);
    if (mReplicatorList.HasEnabledFromOtherComputer(ComputerName())) countdown = kShortListPollSeconds;
  }
}

void TCloudRecognitions::RequestIntegrationProgress() {
  const QString id = mWith.View.SelectedReplicatorId();
  const TReplicatorInfoRecord* record = mReplicatorList.Find(id);
  // An id that is not in the list gives no record and counts as not remote, so the lines below may
  // use record once remote holds.
  const bool remote = record && (record->CreatorComputerName != ComputerName() || record->CloudSync);
  if (remote && !record->ProgressUrl.isEmpty()) {
    mQueue.GetNoAuth(kProgressPollIdentifier, record->ProgressUrl, kJson, IdleProgressMessage(id),
                      kProgressPollTimeoutMs);
    // Nothing is scheduled on this path; OnAsyncResponse arranges the next progress poll when the
    // reply comes.
    return;
  }
  // Without a progress address there is nothing to poll, so an idle message is processed as if it
  // had been received.
  if (remote) mWith.Progress.ProcessProgressUrl(IdleProgressMessage(id));
  mWith.Schedule.ScheduleReplicatorProgress(2);
}

void TCloudRecognitions::MergeLocalSettings() {
  if (mWith.Session.StoreDatasourceSettingsLocal()) mReplicatorList.MergeLocalSettings(mWith.LocalSettings.Entries());
}
