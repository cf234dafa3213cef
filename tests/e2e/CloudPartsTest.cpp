#include <QApplication>
#include <QDialog>
#include <functional>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/RecognitionSettingDialogs.h"
#include "app/SecondTimerSchedule.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/cloud/DatasourceRequestRouter.h"
#include "app/cloud/IntegrationServiceClient.h"
#include "app/cloud/LocalDatasourceSettings.h"
#include "app/cloud/RecognitionChanges.h"
#include "app/cloud/RecognitionView.h"
#include "app/log/LogBook.h"
#include "app/service/ServiceSender.h"
#include "app/session/Session.h"
#include "comm/HttpsWithCertCheckAsync.h"
#include "comm/HttpsWithCertCheckAsyncWithErrors.h"
#include "comm/MessageNumbers.h"
#include "comm/pipe/RUCSApi.h"
#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "platform/ComputerIdentity.h"
#include "platform/MessageWindow.h"
#include "tests/e2e/EndToEndEnvironment.h"
#include "tests/e2e/RecordingReceiver.h"
#include "tests/pipe/PipeTestSupport.h"

// The cloud parts of the controller, each built alone against the cloud
// simulator, with a recording window and local service in place of the real ones.
namespace {

class TRecordingView : public TRecognitionView {
 public:
  QString SelectedReplicatorId() const override { return Selected; }
  int SelectedScriptIndex() const override { return SelectedScript; }
  void SelectReplicator(const QString& aId, int aScriptIndex) override {
    Selected = aId;
    SelectedScript = aScriptIndex;
  }
  void RepaintReplicators() override {
    if (OnRepaint) OnRepaint();
  }
  void MirakoStateChanged() override {}
  void ReplicatorSynchronizationMessage(const QString& aId, const QString& aError) override {
    SynchronizationMessages.append(aId + u':' + aError);
  }
  QString Selected;
  int SelectedScript = -1;
  QStringList SynchronizationMessages;
  std::function<void()> OnRepaint;
};

class TRecordingService : public TServiceSender {
 public:
  bool SendToService(const QString& aText, bool, TSendFailed aFailed) override {
    Sent.append(aText);
    if (OnSend) OnSend();
    if (!Accepts && aFailed) aFailed(QStringLiteral("Pipe error: nobody listens"));
    return true;
  }
  bool Accepts = true;
  QStringList Sent;
  std::function<void()> OnSend;
};


class CloudParts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mEnvironment.Start()) << mEnvironment.Cloud().Errors().toStdString();
    mIntegrationService.SetOnLog([this](const QString& aLine) { mLog.Log(eVantiro2014CommunicationLogTypeMirako, aLine); });
    mQueue.SetOnResponse([this](qint32 aId, const QString& aResponse, const QString&, qint32 aCode) {
      mRecognitions.OnAsyncResponse(aId, aResponse, aCode);
    });
    mCloudQueue.SetOnResponse([this](qint32 aId, const QString& aResponse, const QString& aError, qint32) {
      mRouter.OnCloudResponse(aId, aResponse, aError);
    });
    mWindow.SetHandler([this](int aMessage, qintptr aWParam, qintptr) {
      if (aMessage != kMessageDataRequestFailed && aMessage != kMessageInfoRequestFailed) return false;
      mRouter.OnSendFailed(aMessage == kMessageInfoRequestFailed, reinterpret_cast<const TMessagePayload*>(aWParam));
      return true;
    });
    mRouter.SetDatasourceResponseReceiver(&mReceiver);
    ASSERT_EQ(mSession.SignIn("demo@example.com", "demo"), "");
    mRecognitions.RequestIntegrationList();
    ASSERT_GT(mRecognitions.ReplicatorList().Count(), 0);
  }

  QString IdOf(const QString& aName) const {
    for (const auto& record : mRecognitions.ReplicatorList().Records())
      if (record.ApplicationName == aName) return record.ReplicatorId;
    return {};
  }
  // The integration-service lines logged since the mark.
  QStringList LoggedSince(qsizetype aMark) const {
    QStringList lines;
    for (qsizetype i = aMark; i < mLog.ResmoQueue().size(); ++i) lines.append(mLog.ResmoQueue()[i].Message);
    return lines;
  }
  static bool AnyStartsWith(const QStringList& aLines, const QString& aPrefix, const QString& aContaining = {}) {
    for (const QString& line : aLines)
      if (line.startsWith(aPrefix) && line.contains(aContaining)) return true;
    return false;
  }

  TEndToEndEnvironment mEnvironment;
  TSession mSession;
  TLogBook mLog{mSession.Identity()};
  TIntegrationServiceClient mIntegrationService{mSession.Identity()};
  THttpsWithCertCheckAsync mQueue;
  THttpsWithCertCheckAsyncWithErrors mCloudQueue;
  TSecondTimerSchedule mSchedule;
  TRecordingView mView;
  TRecordingService mService;
  TRUCSApi mProgress;
  TLocalDatasourceSettings mLocalSettings{mService};
  TVantiroConfiguration2014DatasourcePool mPool;
  TMessageWindow mWindow;
  TRecordingReceiver mReceiver;
  TRecognitionContext mContext{mSession, mIntegrationService, mSchedule, mView, mProgress, mLocalSettings, mLog};
  TCloudRecognitions mRecognitions{mContext, mQueue};
  TRecognitionChanges mChanges{mContext, mRecognitions, mService, mPool};
  TDatasourceRequestRouter mRouter{
      {mSession, mPool, mIntegrationService, mCloudQueue, mService, mLog, mWindow.Handle()}};
};

TEST_F(CloudParts, AProgressPollOfACloudRecognitionTakesTheRunningStateAndPollsAgainIn3Seconds) {
  const QString monday = IdOf("Monday customers");
  ASSERT_FALSE(monday.isEmpty());
  mChanges.SynchronizeIntegration(monday);
  mView.Selected = monday;
  mProgress.ClearCompletedMessages();
  mSchedule.ScheduleReplicatorProgress(-1);

  mRecognitions.RequestIntegrationProgress();
  ASSERT_TRUE(ProcessEventsUntil([this] { return mSchedule.mSecondsUntilRequestReplicatorProgress == 3; }, 10000));
  const QString status = mProgress.GetRUCSIntegrationProgressInfo(monday).TaskStatus;
  EXPECT_TRUE(status == "Pending" || status == "Initializing" || status == "Active") << status.toStdString();
}

TEST_F(CloudParts, ARecognitionOfThisComputerIsNotPolledButLooksAgainIn2Seconds) {
  mView.Selected = IdOf("Customer list");
  mRecognitions.RequestIntegrationProgress();
  EXPECT_EQ(mSchedule.mSecondsUntilRequestReplicatorProgress, 2);
  ProcessEventsFor(500);
  EXPECT_TRUE(mProgress.GetRUCSIntegrationProgressInfo(mView.Selected).TaskStatus.isEmpty());
}

TEST_F(CloudParts, TheSchedulerOfACloudRecognitionIsAskedInTheCloudAndOthersAtTheLocalService) {
  struct TCase {
    const char* Name;
    bool Cloud;
  };
  for (const TCase& c : {TCase{"Monday customers", true}, TCase{"Customer list", false}}) {
    SCOPED_TRACE(c.Name);
    const QString id = IdOf(c.Name);
    const qsizetype mark = mLog.ResmoQueue().size();
    mService.Sent.clear();
    mChanges.CheckScheduler(id);
    EXPECT_EQ(AnyStartsWith(LoggedSince(mark), "GetUrl=", "checkscheduler?userguid=" +
                                                             mSession.SignInResult().UserGuid), c.Cloud);
    EXPECT_EQ(AnyStartsWith(LoggedSince(mark), "GetUrl=", "&integrationguid=" + id), c.Cloud);
    EXPECT_EQ(mService.Sent.size(), c.Cloud ? 0 : 1);
    if (!c.Cloud) {
      EXPECT_TRUE(mService.Sent[0].contains("CheckScheduler"));
    }
  }
}

TEST_F(CloudParts, AScriptIsEnabledOnlyWhenItsStateChanges) {
  const QString scripts = TReplicatorList::DefaultScriptsId();
  const auto& list = mRecognitions.ReplicatorList();
  ASSERT_NE(list.Find(scripts), nullptr);
  int disabled = -1;
  for (int i = 0; i < list.Find(scripts)->Scripts.size(); ++i)
    if (!list.Find(scripts)->Scripts[i].Enabled) disabled = i;
  ASSERT_GE(disabled, 0);

  struct TCase {
    const char* Name;
    int Index;
    bool Enable;
  };
  for (const TCase& c : {TCase{"already disabled", disabled, false}, TCase{"index below the list", -1, true},
                         TCase{"index past the list", 99, true}, TCase{"unknown recognition", 0, true}}) {
    SCOPED_TRACE(c.Name);
    const qsizetype mark = mLog.ResmoQueue().size();
    mChanges.SetScriptEnabled(QString(c.Name) == "unknown recognition" ? "no-such-id" : scripts, c.Index, c.Enable);
    EXPECT_FALSE(AnyStartsWith(LoggedSince(mark), "PutUrl="));
  }

  const qsizetype mark = mLog.ResmoQueue().size();
  mChanges.SetScriptEnabled(scripts, disabled, true);
  EXPECT_TRUE(AnyStartsWith(LoggedSince(mark), "PutUrl=", "\"UpdateType\":\"Scripts\""));
  EXPECT_TRUE(list.Find(scripts)->Scripts[disabled].Enabled);
  EXPECT_EQ(mService.Sent.size(), 0);  // a script's enabling needs no scheduler check
}

TEST_F(CloudParts, TheNextListPollIsShortenedTo30OrTo10ForAnotherComputersEnabledRecognition) {
  struct TCase {
    const char* Name;
    int Countdown;
    int Value;
    int Expected;
  };
  const auto check = [this](const TCase& aCase) {
    SCOPED_TRACE(aCase.Name);
    mSchedule.mSecondsUntilRequestReplicatorList = aCase.Countdown;
    mRecognitions.ScheduleReplicatorListRequest(aCase.Value);
    EXPECT_EQ(mSchedule.mSecondsUntilRequestReplicatorList, aCase.Expected);
  };
  // The demo company has enabled recognitions of no computer of its own ("Voze contacts", cloud only).
  ASSERT_TRUE(mRecognitions.ReplicatorList().HasEnabledFromOtherComputer(ComputerName()));
  for (const TCase& c : {TCase{"another computer's recognition: 10", 45, 0, 10},
                         TCase{"a short countdown is kept", 7, 0, 7}, TCase{"an idle countdown is kept", -1, 0, -1},
                         TCase{"a given value is taken", 45, 2, 2}})
    check(c);

  // The other company's one recognition was made on this computer.
  ASSERT_EQ(mSession.SignIn("local@example.com", "demo"), "");
  mRecognitions.RequestIntegrationList();
  ASSERT_FALSE(mRecognitions.ReplicatorList().HasEnabledFromOtherComputer(ComputerName()));
  check({"only this computer's recognitions: 30", 45, 0, 30});

  mSession.SignOut();
  check({"signed out: idle", 5, 5, -1});
}

TEST_F(CloudParts, AListReplyThatIsNoJsonCountsAsAFailedPollAndKeepsTheList) {
  const int count = mRecognitions.ReplicatorList().Count();
  const auto poll = [this] {
    mRecognitions.RequestIntegrationListAsync();
    const int failuresBefore = mRecognitions.MirakoAsyncErrorCounter();
    ProcessEventsUntil([&] { return mRecognitions.MirakoAsyncErrorCounter() != failuresBefore; }, 5000);
  };
  ASSERT_TRUE(mEnvironment.Control("garbage?count=3&path=integration"));
  poll();
  EXPECT_EQ(mRecognitions.MirakoAsyncErrorCounter(), 1);
  EXPECT_EQ(mRecognitions.ReplicatorList().Count(), count);
  EXPECT_EQ(mRecognitions.MirakoState(), eMirakoStateOK);
  poll();
  poll();
  EXPECT_EQ(mRecognitions.ReplicatorList().Count(), 0);
  EXPECT_EQ(mRecognitions.MirakoState(), eMirakoStateNotOk);

  // A blocking request answered with garbage leaves the list as it is too.
  mRecognitions.RequestIntegrationList();
  ASSERT_EQ(mRecognitions.ReplicatorList().Count(), count);
  ASSERT_TRUE(mEnvironment.Control("garbage?count=1&path=integration"));
  mRecognitions.RequestIntegrationList();
  EXPECT_EQ(mRecognitions.ReplicatorList().Count(), count);
}

// The window hands over ids that live in the list itself, which every change replaces.
TEST_F(CloudParts, ChangesTakeIdsThatLiveInTheListTheyReplace) {
  TEditedReplicator edited;
  edited.ApplicationName = "Short-lived list";
  edited.DatasourceType = "csv/text file";
  mChanges.CreateIntegration(edited);
  const auto find = [this] {
    for (const auto& record : mRecognitions.ReplicatorList().Records())
      if (record.ApplicationName == "Short-lived list") return &record;
    return static_cast<const TReplicatorInfoRecord*>(nullptr);
  };
  ASSERT_NE(find(), nullptr);
  const QString id = find()->ReplicatorId;
  mChanges.EnableIntegration(find()->ReplicatorId, false);
  EXPECT_FALSE(mRecognitions.ReplicatorList().Record(id).Enabled);
  mChanges.SynchronizeIntegration(find()->ReplicatorId);
  mChanges.DeleteIntegration(find()->ReplicatorId);
  EXPECT_EQ(mRecognitions.ReplicatorList().Find(id), nullptr);
}

// The change settles through the event loop before the scheduler is asked:
// events queued before the create, and events posted once its reply was
// applied, are all taken first.
TEST_F(CloudParts, TheSchedulerIsAskedOnlyAfterACreateHasSettled) {
  TEditedReplicator edited;
  edited.ApplicationName = "Settled list";
  edited.DatasourceType = "csv/text file";
  edited.DatasourceSettings = {{"filename", "/tmp/settled.csv"}};
  QObject context;
  bool queuedEventRan = false;
  QTimer::singleShot(0, &context, [&queuedEventRan] { queuedEventRan = true; });
  bool repainted = false;
  bool postedAfterReplyRan = false;
  mView.OnRepaint = [&] {
    repainted = true;
    QTimer::singleShot(0, &context, [&postedAfterReplyRan] { postedAfterReplyRan = true; });
  };
  QList<bool> settledWhenSent;
  mService.OnSend = [&] { settledWhenSent.append(queuedEventRan && postedAfterReplyRan); };
  mChanges.CreateIntegration(edited);
  mView.OnRepaint = nullptr;
  mService.OnSend = nullptr;

  const QString id = IdOf("Settled list");
  ASSERT_FALSE(id.isEmpty());
  ASSERT_TRUE(repainted);
  ASSERT_EQ(mService.Sent.size(), 1);
  EXPECT_TRUE(mService.Sent[0].contains("CheckScheduler"));
  EXPECT_EQ(settledWhenSent, QList<bool>{true}) << "the scheduler was asked before the change settled";
  EXPECT_EQ(mView.Selected, id);
  EXPECT_EQ(mProgress.GetRUCSIntegrationProgressInfo(id).TaskStatus, "Pending");
}

TEST_F(CloudParts, TheCloudAnswersDataRequestsOfLiveSearchAndCloudOnlyTypes) {
  mRouter.RequestDatasourceData("GoogleMaps LIVE", false, 5, {}, "live-1");
  mRouter.RequestDatasourceData("Voze", false, 5, {{"InstanceDomain", "wrong.example"}}, "voze-1");
  ASSERT_TRUE(ProcessEventsUntil([this] { return mReceiver.Answers.size() == 2; }));
  EXPECT_TRUE(mService.Sent.isEmpty());
  for (const TAnswer& answer : mReceiver.Answers) {
    SCOPED_TRACE(answer.RequestId.toStdString());
    EXPECT_FALSE(answer.Info);
    if (answer.RequestId == "live-1") {
      EXPECT_EQ(answer.Error, "");
      EXPECT_TRUE(answer.Result.contains("\"DatasourceRows\"")) << answer.Result.toStdString();
    } else {
      EXPECT_EQ(answer.RequestId, "voze-1");
      EXPECT_FALSE(answer.Error.isEmpty());
      EXPECT_EQ(answer.Result, "");  // a refusal is no object
    }
  }
}

TEST_F(CloudParts, ALocalRequestThatCannotBeSentFailsThroughTheMessageWindow) {
  mService.Accepts = false;
  mRouter.RequestDatasourceInfo("csv/text file", true, "Sheets", {{"filename", "/tmp/a.csv"}}, "local-1");
  mRouter.RequestDatasourceData("csv/text file", false, 5, {{"filename", "/tmp/a.csv"}}, "local-2");
  ASSERT_EQ(mService.Sent.size(), 2);
  EXPECT_TRUE(mReceiver.Answers.isEmpty());  // answered from the message loop, not from inside the request
  ASSERT_TRUE(ProcessEventsUntil([this] { return mReceiver.Answers.size() == 2; }));
  // Two failures close together each answer their own request.
  EXPECT_TRUE(mReceiver.Answers[0].Info);
  EXPECT_EQ(mReceiver.Answers[0].RequestId, "local-1");
  EXPECT_FALSE(mReceiver.Answers[1].Info);
  EXPECT_EQ(mReceiver.Answers[1].RequestId, "local-2");
  for (const TAnswer& answer : mReceiver.Answers)
    EXPECT_EQ(answer.Error, "Failed to send message to the Recognition Configuration Service");
}

// Accepts the next modal dialog with aName in its name box.
void AnswerNameDialog(const QString& aName) {
  QTimer::singleShot(0, [aName] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return AnswerNameDialog(aName);
    dialog->findChild<QLineEdit*>("Edit_Name")->setText(aName);
    dialog->accept();
  });
}

TEST_F(CloudParts, TheNameDialogSendsOnlyARealChange) {
  TRecognitionSettingDialogs dialogs({mSession, mPool, mRecognitions, mChanges, nullptr,
                                      [](const QString& aText) { return aText; }});
  const QString id = IdOf("Customer list");
  qsizetype mark = mLog.ResmoQueue().size();
  AnswerNameDialog("Customer list");
  dialogs.OpenReplicatorNameForm(id);
  EXPECT_FALSE(AnyStartsWith(LoggedSince(mark), "PutUrl="));

  mark = mLog.ResmoQueue().size();
  AnswerNameDialog("Customer list 2");
  dialogs.OpenReplicatorNameForm(id);
  EXPECT_TRUE(AnyStartsWith(LoggedSince(mark), "PutUrl=", "\"UpdateType\":\"ApplicationName\""));
  EXPECT_EQ(mRecognitions.ReplicatorList().Record(id).ApplicationName, "Customer list 2");
}

// The sign-in service's replies as the session reads them.
class SignInReplies : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mEnvironment.Start()) << mEnvironment.Cloud().Errors().toStdString(); }
  TEndToEndEnvironment mEnvironment;
  TSignInService mService;
};

TEST_F(SignInReplies, FailedTokenRequestsGiveTheirReason) {
  struct TCase {
    const char* Name;
    const char* Fault;  // control command before the request, empty for none
    const char* Password;
    const char* Error;
  };
  const TCase cases[] = {
      {"401 with an exception: the exception", "", "wrong", "Invalid e-mail address or password"},
      {"401 without an exception: the body", "garbage?count=1&status=401&path=token", "demo", "<!DOCTYPE html>"},
      {"200 without a token", "garbage?count=1&path=token", "demo", "Unable to sign in"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (*c.Fault) {
      ASSERT_TRUE(mEnvironment.Control(c.Fault));
    }
    const TGetTokenResult result = mService.GetToken("demo@example.com", c.Password, {});
    EXPECT_TRUE(result.Error.startsWith(c.Error)) << result.Error.toStdString();
  }
  EXPECT_EQ(mService.GetToken("demo@example.com", "demo", {}).Error, "");
}

TEST_F(SignInReplies, TheProductVersionNeedsAValidToken) {
  const TGetTokenResult token = mService.GetToken("demo@example.com", "demo", {});
  ASSERT_EQ(token.Error, "");
  TSession session;
  ASSERT_EQ(session.SignIn("demo@example.com", "demo"), "");
  const TProductVersionResult version =
      mService.VerifyProductVersion("RecognitionConfigurationTool", session.SignInResult().SecurityToken);
  EXPECT_EQ(version.Error, "");
  EXPECT_FALSE(version.CurrentVersion.isEmpty());
  EXPECT_EQ(mService.VerifyProductVersion("RecognitionConfigurationTool", "not-a-token").Error,
            "Unable to verify product version");
}

}  // namespace
