/*
 * Drives a real controller, signed in at a cloud simulator, against a local service that runs as a
 * separate simulator process. Requests go in through the controller's data-source router, and the
 * answers land in a recording receiver, so the tests run the event loop until the expected answers
 * are there. Where the service takes part, a test first waits until the pipe API reports the
 * signed-in user, because requests sent earlier could fail just as they do with no service at all.
 * The tests cover normal answers, a stalled service, sign-out, the state line, and keeping secret
 * settings out of the logs.
 */
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "app/VantiroConfiguration2014.h"
#include "app/VantiroConfiguration2014LoginForm.h"
#include "comm/MessageNumbers.h"
#include "platform/MessageWindow.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/cloud/DatasourceRequestRouter.h"
#include "app/cloud/LocalDatasourceSettings.h"
#include "app/cloud/RecognitionChanges.h"
#include "app/cloud/ScriptTrigger.h"
#include "app/log/LogBook.h"
#include "app/service/LocalServiceLink.h"
#include "app/session/Session.h"
#include "comm/pipe/RUCSApi.h"
#include "ui/config/Vantiro2014LogForm.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"
#include "tests/e2e/EndToEndEnvironment.h"
#include "tests/e2e/RecordingReceiver.h"
#include "tests/pipe/PipeTestSupport.h"

#include <csignal>

namespace {


class LocalServiceEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
    // running simulator and a signed-in controller.
    ASSERT_TRUE(mEnvironment.Start()) << mEnvironment.Cloud().Errors().toStdString();
    mController = std::make_unique<TVantiroConfiguration2014>();
    // Registered before Start, so there is a place for answers from the moment the controller
    // runs.
    mController->DatasourceRouter().SetDatasourceResponseReceiver(&mReceiver);
    mController->Start({"username=demo@example.com", "password=demo"});
    ASSERT_FALSE(mController->Session().SignInResult().SecurityToken.isEmpty());
  }
  // The simulator decides the ids, so tests look them up by application name. The first match
  // wins, and a name that is not listed gives an empty string rather than a failure.
  QString RecognitionId(const QString& aName) const {
    for (const auto& record : mController->Recognitions().ReplicatorList().Records())
      if (record.ApplicationName == aName) return record.ReplicatorId;
    return {};
  }
  // The path comes from the source folder fixed at build time, so the fixture is found from
  // whatever folder the test runs in.
  static TVantiro2014CommunicationIdentifierValueRecordArray ContactsFile() {
    return {{"filename", RCT_SOURCE_DIR "/tests/pipe/fixtures/contacts.csv"}, {"FieldSeparator", ";"},
            {"TextDelimiter", "\""}};
  }

  // Members are destroyed in reverse order: the controller goes first, while the receiver it
  // points to and the environment it talks to still exist.
  TEndToEndEnvironment mEnvironment;
  TRecordingReceiver mReceiver;
  std::unique_ptr<TVantiroConfiguration2014> mController;
};

// No service process is started here. The request must still be answered under its own id, with
// the reason as error text, so that a caller waiting for that id is not left hanging.
TEST_F(LocalServiceEndToEnd, WithoutTheServiceADataTestFailsToSend) {
  mController->DatasourceRouter().RequestDatasourceData("csv/text file", false, 50, ContactsFile(), "request-1");
  ASSERT_TRUE(ProcessEventsUntil([this] { return !mReceiver.Answers.isEmpty(); }));
  EXPECT_EQ(mReceiver.Answers[0].RequestId, "request-1");
  EXPECT_EQ(mReceiver.Answers[0].Error, "Failed to send message to the Recognition Configuration Service");
}

TEST_F(LocalServiceEndToEnd, TheServiceSignsInTestsATextFileAndSynchronises) {
  const QString customers = RecognitionId("Customer list");
  ASSERT_FALSE(customers.isEmpty());
  // The id is looked up before the service starts because it is passed as an argument. The state
  // file lies in the isolated user folder, so nothing carries over from another run.
  TRunningProgram service(QStringLiteral(RCT_LOCAL_SERVICE_SIM),
                          {"--state-file", QString::fromUtf8(mEnvironment.User().Path("service.json")),
                           "--sync-seconds", "3", "--local-recognition", customers});
  ASSERT_TRUE(ProcessEventsUntil([this] { return mController->LocalService().RUCSApi().RUCSSignedInAs() == "demo@example.com"; }))
      << service.Output().toStdString();

  mController->DatasourceRouter().RequestDatasourceData("csv/text file", false, 2, ContactsFile(), "request-2");
  ASSERT_TRUE(ProcessEventsUntil([this] { return !mReceiver.Answers.isEmpty(); })) << service.Output().toStdString();
  EXPECT_EQ(mReceiver.Answers[0].RequestId, "request-2");
  EXPECT_EQ(mReceiver.Answers[0].Error, "");
  // The name holds a comma but the fixture is split on semicolons, so finding it whole shows that
  // the separator setting reached the service.
  EXPECT_TRUE(mReceiver.Answers[0].Result.contains("Jansen, Anna")) << mReceiver.Answers[0].Result.toStdString();

  // "Synchronize now" on a recognition of this computer: Pending at once, then the service's steps.
  mController->Changes().CheckScheduler(customers);
  QStringList seen;
  // The condition samples as well as decides. A status is added only when it differs from the last
  // one, so polls giving Pending, Pending, Active, Active leave Pending, Active in the list. An
  // empty status ends the wait only after Active has been seen, so an early empty one does not cut
  // it short.
  ProcessEventsUntil([&] {
    const auto state = mController->LocalService().RUCSApi().GetRUCSIntegrationProgressInfo(customers).TaskStatus;
    if (!state.isEmpty() && (seen.isEmpty() || seen.last() != state)) seen.append(state);
    return seen.contains("Active") && state.isEmpty();
  });
  EXPECT_TRUE(seen.contains("Active")) << seen.join(',').toStdString();
  // Completed is accepted too, for when the wait ran out before the finished status was cleared.
  EXPECT_TRUE(mController->LocalService().RUCSApi().GetRUCSIntegrationProgressInfo(customers).TaskStatus.isEmpty() ||
              mController->LocalService().RUCSApi().GetRUCSIntegrationProgressInfo(customers).TaskStatus == "Completed");
}

// The same secret goes out in four requests, data and info, to the local service and to the cloud,
// and each of them has to fail. Error paths matter here because a failure message could easily
// quote the settings it was given.
TEST_F(LocalServiceEndToEnd, ACanaryInAnyRequestOrFailingReplyReachesNoLog) {
  const QString canary = QStringLiteral("Canary-Secret-4711");
  mController->Log().ShowLogForm();
  TRunningProgram service(QStringLiteral(RCT_LOCAL_SERVICE_SIM),
                          {"--state-file", QString::fromUtf8(mEnvironment.User().Path("service.json"))});
  ASSERT_TRUE(ProcessEventsUntil([this] { return mController->LocalService().RUCSApi().RUCSSignedInAs() == "demo@example.com"; }))
      << service.Output().toStdString();
  const TVantiro2014CommunicationIdentifierValueRecordArray settings = {
      {"filename", "/no/such/file.csv"}, {"Password", canary}, {"ApiKey", canary}};
  mController->DatasourceRouter().RequestDatasourceData("csv/text file", false, 5, settings, "local-data");
  mController->DatasourceRouter().RequestDatasourceInfo("csv/text file", false, "Sheets", settings, "local-info");
  mController->DatasourceRouter().RequestDatasourceData("Voze", false, 5, settings, "cloud-data");
  mController->DatasourceRouter().RequestDatasourceInfo("Monday", true, "Boards", settings, "cloud-info");
  // The four answers may come in any order, so only their number is awaited, and the id names the
  // one that breaks a check.
  ASSERT_TRUE(ProcessEventsUntil([this] { return mReceiver.Answers.size() == 4; })) << service.Output().toStdString();
  for (const TAnswer& answer : mReceiver.Answers) EXPECT_FALSE(answer.Error.isEmpty()) << answer.RequestId.toStdString();

  const QString window = mController->Log().LogForm()->findChild<QPlainTextEdit*>("Memo_Logs")->toPlainText();
  // These two markers show that pipe and cloud traffic did reach the window. Without them the
  // missing canary would prove nothing, as an empty window would pass too.
  EXPECT_TRUE(window.contains("[PIPE TX]"));
  EXPECT_TRUE(window.contains("[CLOUDRUCS RX]"));
  EXPECT_FALSE(window.contains(canary)) << window.toStdString();
  // The record queue is searched apart from the window, since a secret could be in one and not in
  // the other.
  for (const auto& record : mController->Log().ResmoQueue()) EXPECT_FALSE(record.Message.contains(canary));
}

// The service stops reading (SIGSTOP): the window's requests must not wait for
// it, and their answers come only once it reads again.
TEST_F(LocalServiceEndToEnd, AServiceThatStopsReadingDoesNotHoldUpTheWindow) {
  TRunningProgram service(QStringLiteral(RCT_LOCAL_SERVICE_SIM),
                          {"--state-file", QString::fromUtf8(mEnvironment.User().Path("service.json"))});
  ASSERT_TRUE(ProcessEventsUntil([this] { return mController->LocalService().RUCSApi().RUCSSignedInAs() == "demo@example.com"; }))
      << service.Output().toStdString();
  // SIGSTOP cannot be caught or ignored. The process stays alive with its end of the pipe open, so
  // the controller faces a connected but silent peer, which is a different case from a missing
  // service.
  ASSERT_EQ(::kill(pid_t(service.ProcessId()), SIGSTOP), 0);
  for (const char* id : {"stalled-1", "stalled-2", "stalled-3"})
    mController->DatasourceRouter().RequestDatasourceData("csv/text file", false, 2, ContactsFile(), id);
  // This request goes to the stalled service as well but adds no answer to the receiver, so three
  // answers are still what the test waits for below.
  mController->Changes().CheckScheduler(RecognitionId("Customer list"));
  EXPECT_TRUE(UiTurnsWhile([this] { return mReceiver.Answers.isEmpty(); }))
      << "the window waited for the service, or the stopped service answered";

  // The check above is an EXPECT, so this line runs even when that check fails. A stopped process
  // would not act on a request to terminate until it is continued.
  ASSERT_EQ(::kill(pid_t(service.ProcessId()), SIGCONT), 0);
  ASSERT_TRUE(ProcessEventsUntil([this] { return mReceiver.Answers.size() == 3; })) << service.Output().toStdString();
  // Empty errors show that the requests were held and then served, not given up while the service
  // was stopped.
  for (const TAnswer& answer : mReceiver.Answers) EXPECT_EQ(answer.Error, "") << answer.RequestId.toStdString();
}

TEST_F(LocalServiceEndToEnd, SigningOutSignsTheServiceOutToo) {
  TRunningProgram service(QStringLiteral(RCT_LOCAL_SERVICE_SIM),
                          {"--state-file", QString::fromUtf8(mEnvironment.User().Path("service.json"))});
  ASSERT_TRUE(ProcessEventsUntil([this] { return mController->LocalService().RUCSApi().RUCSSignedInAs() == "demo@example.com"; }))
      << service.Output().toStdString();
  // The message is posted, so the sign-out runs from the event loop, which the next wait keeps
  // turning. That wait ends once the service's reported user is empty, and only then is the
  // controller's own session checked.
  TMessageWindow::Post(mController->MessageHandler().Handle(), kMessageSignOut);
  ASSERT_TRUE(ProcessEventsUntil([this] { return mController->LocalService().RUCSApi().RUCSSignedInAs().isEmpty(); }))
      << service.Output().toStdString();
  EXPECT_TRUE(mController->Session().SignInResult().SecurityToken.isEmpty());
  EXPECT_TRUE(mController->LoginForm().isVisible());
}

}  // namespace

#include <QLabel>

#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"

namespace {

// Makes the form refresh its service state before reading the label, so each call gives the
// present state and not the last one drawn. The label is found by its object name, so the name
// here must match the form's.
QString ServiceLine(TVantiroConfiguration2014& aController) {
  aController.ConfigurationForm().RUCSStateChanged();
  return aController.ConfigurationForm().findChild<QLabel*>("Label_RUCSState")->text();
}

TEST_F(LocalServiceEndToEnd, TheStateBarFollowsTheServiceStoppingAndStarting) {
  mEnvironment.User().WriteSetting("ServiceControlBackend", "pidfile");
  mEnvironment.User().WriteSetting("ServicePidFile", mEnvironment.User().Path("service.pid"));
  // A controller made after the settings, so its service control reads the pid
  // file; the first one goes first, with its end of the pipe.
  mController.reset();
  mController = std::make_unique<TVantiroConfiguration2014>();
  mController->Start({"username=demo@example.com", "password=demo"});
  // The condition is constantly false, so this simply runs the event loop for the full 6000 ms.
  ProcessEventsUntil([] { return false; }, 6000);  // past the grace period after sign-in
  const QString absent = ServiceLine(*mController);

  // Held by pointer so that the test can end the process midway with reset. The pid file must be
  // the path written to ServicePidFile above, or the controller would look at another file.
  auto service = std::make_unique<TRunningProgram>(
      QStringLiteral(RCT_LOCAL_SERVICE_SIM),
      QStringList{"--state-file", QString::fromUtf8(mEnvironment.User().Path("service.json")), "--pid-file",
                  QString::fromUtf8(mEnvironment.User().Path("service.pid"))});
  ASSERT_TRUE(ProcessEventsUntil([this] { return mController->LocalService().RUCSApi().RUCSSignedInAs() == "demo@example.com"; }));
  const QString running = ServiceLine(*mController);
  EXPECT_EQ(running, "The Recognition Synchronization Service is running ok");

  service.reset();  // stopped
  // Each poll refreshes the state line itself, so the wait does not depend on the form's own
  // refresh.
  ASSERT_TRUE(ProcessEventsUntil([this] { return ServiceLine(*mController) != "The Recognition Synchronization Service is running ok"; }, 10000));
  EXPECT_NE(ServiceLine(*mController), running);
  // The line from before the service started is compared only for being different, so its exact
  // wording is left open.
  EXPECT_NE(absent, running);
}

}  // namespace
