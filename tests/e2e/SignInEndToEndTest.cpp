/*
 * Runs the controller's sign-in against the cloud simulator, from the command line and through the
 * form, and follows the session through renewal, expiry and sign-out. Each test makes its own
 * controller after the simulator has started, so settings and simulator controls can be changed
 * first. Expiry is brought about by moving the token's end time in the session rather than by
 * waiting. Results are read from the session, from which form is visible, and from the
 * controller's and simulator's logs.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/VantiroConfiguration2014LoginForm.h"
#include "app/session/SignInService.h"
#include "app/VantiroConfiguration2014.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/cloud/DatasourceRequestRouter.h"
#include "app/cloud/LocalDatasourceSettings.h"
#include "app/cloud/RecognitionChanges.h"
#include "app/cloud/ScriptTrigger.h"
#include "app/log/LogBook.h"
#include "app/service/LocalServiceLink.h"
#include "app/session/Session.h"
#include "comm/pipe/RUCSApi.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"
#include "tests/e2e/EndToEndEnvironment.h"
#include "tests/pipe/PipeTestSupport.h"
#include "ui/config/Vantiro2014LogForm.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"

namespace {

class SignInEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mEnvironment.Start()) << mEnvironment.Cloud().Errors().toStdString(); }
  TEndToEndEnvironment mEnvironment;
};

TEST_F(SignInEndToEnd, TheCommandLineSignsInAndListsTheRecognitions) {
  TVantiroConfiguration2014 controller;
  controller.Start({"username=demo@example.com", "password=demo"});
  EXPECT_FALSE(controller.Session().SignInResult().SecurityToken.isEmpty());
  EXPECT_EQ(controller.Session().SignInResult().Email, "demo@example.com");
  EXPECT_TRUE(controller.ConfigurationForm().isVisible());
  EXPECT_FALSE(controller.LoginForm().isVisible());
  EXPECT_EQ(controller.Recognitions().MirakoState(), eMirakoStateOK);
  ASSERT_GE(controller.Recognitions().ReplicatorList().Count(), 7);
  QStringList names;
  // Names are lowered before comparing, so the list must be sorted without regard to case:
  // \"apple\" before \"Banana\", which a plain comparison would put the other way round.
  for (const auto& record : controller.Recognitions().ReplicatorList().Records()) names.append(record.ApplicationName.toLower());
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(names, sorted);
}

// The password reaches the program through a pipe: nothing of it is among
// the program's arguments, which every local user can read.
TEST_F(SignInEndToEnd, APasswordFromADescriptorSignsIn) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(pipe(ends), 0);
  // Five bytes fit in the pipe's buffer, so the write does not wait for a reader that starts only
  // later.
  ASSERT_EQ(write(ends[1], "demo\n", 5), 5);
  // With the writing end closed, a reader meets the end of the data after the line instead of
  // waiting for more.
  close(ends[1]);
  // The controller runs in this process, so the number of the reading end is valid for it as it
  // stands.
  const QStringList arguments = {"username=demo@example.com", QStringLiteral("--password-fd=%1").arg(ends[0])};
  TVantiroConfiguration2014 controller;
  controller.Start(arguments);
  EXPECT_EQ(controller.Session().SignInResult().Email, "demo@example.com");
  EXPECT_TRUE(controller.ConfigurationForm().isVisible());
  // The user name holds \"demo\" as well, so the search includes the line break that only the
  // piped password has.
  EXPECT_FALSE(arguments.join(u' ').contains("demo\n"));
}

// password= keeps working, with a warning that others can read it.
TEST_F(SignInEndToEnd, APasswordOnTheCommandLineIsWarnedOf) {
  // Static because the message handler is a plain function pointer: its lambda can capture nothing
  // and so cannot reach a local variable. It is cleared for when the test is repeated in one
  // process.
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType aType, const QMessageLogContext&, const QString& aText) {
    if (aType == QtWarningMsg && aText.startsWith("[START]")) warnings.append(aText);
  });
  TVantiroConfiguration2014 controller;
  controller.Start({"username=demo@example.com", "password=demo"});
  // Put back before the checks, so a failing ASSERT cannot leave the handler installed for later
  // tests.
  qInstallMessageHandler(previous);
  EXPECT_EQ(controller.Session().SignInResult().Email, "demo@example.com");
  ASSERT_EQ(warnings.size(), 1) << warnings.join(" | ").toStdString();
  EXPECT_TRUE(warnings.first().contains("--password-fd"));
  EXPECT_FALSE(warnings.first().contains("=demo"));
}

}  // namespace

namespace {

// The sign-in form's state line as the user sees it (full text when shortened).
QString StateText(TVantiroConfiguration2014& aController) {
  // The label is found by its object name, which must match the form's.
  auto* state = aController.LoginForm().findChild<QLabel*>("Panel_SubHeader");
  return state->toolTip().isEmpty() ? state->text() : state->toolTip();
}

// Takes the same path as a user typing into the form. The result of SignIn is not looked at, since
// some tests expect it to fail; they check the session or the form instead.
void SignInWith(TVantiroConfiguration2014& aController, const QString& aUser, const QString& aPassword) {
  aController.LoginForm().SetUsername(aUser);
  aController.LoginForm().SetPassword(aPassword);
  aController.SignIn();
}

TEST_F(SignInEndToEnd, AWrongPasswordShowsTheServicesException) {
  TVantiroConfiguration2014 controller;
  SignInWith(controller, "demo@example.com", "wrong");
  EXPECT_TRUE(controller.Session().SignInResult().SecurityToken.isEmpty());
  EXPECT_TRUE(controller.LoginForm().isVisible());
  EXPECT_FALSE(controller.ConfigurationForm().isVisible());
  EXPECT_FALSE(StateText(controller).isEmpty());
  EXPECT_FALSE(StateText(controller).contains("{"));  // the text, not the raw body
}

TEST_F(SignInEndToEnd, AClosedPortShowsConnectFailure) {
  // Written before the controller is made, so it is in place for the whole life of the controller.
  // Nothing is expected to listen on port 1, so the connection is refused at once.
  mEnvironment.User().WriteSetting("SignInServiceUrl", "https://127.0.0.1:1/signin/api/");
  TVantiroConfiguration2014 controller;
  SignInWith(controller, "demo@example.com", "demo");
  EXPECT_EQ(StateText(controller), "ConnectFailure");
}

TEST_F(SignInEndToEnd, ASessionIsRenewedBelow300SecondsAndEndsBelow60) {
  TVantiroConfiguration2014 controller;
  SignInWith(controller, "demo@example.com", "demo");
  const QString first = controller.Session().SignInResult().SecurityToken;
  ASSERT_FALSE(first.isEmpty());
  controller.CheckSecurityToken();  // an hour left: nothing happens
  EXPECT_EQ(controller.Session().SignInResult().SecurityToken, first);

  auto result = controller.Session().SignInResult();
  // Times are counted in days, so 250 seconds is 250 / 86400, about 0.0029. That lies below the
  // 300 seconds that call for a renewal and above the 60 that end the session.
  result.SecurityTokenExpirationTime = TSignInService::NowUtc() + 250.0 / 86400.0;
  controller.Session().SetSignInResult(result);
  controller.CheckSecurityToken();
  EXPECT_NE(controller.Session().SignInResult().SecurityToken, first);  // renewed
  EXPECT_TRUE(controller.ConfigurationForm().isVisible());

  // Renewals that give only short sessions end the session.
  ASSERT_TRUE(mEnvironment.Control("token-lifetime?seconds=50"));
  // The copy is taken anew because the renewal replaced the token. With 250 seconds left a renewal
  // is tried again, but the new token lasts only 50 seconds, which is under 60, so the session
  // ends.
  result = controller.Session().SignInResult();
  result.SecurityTokenExpirationTime = TSignInService::NowUtc() + 250.0 / 86400.0;
  controller.Session().SetSignInResult(result);
  controller.CheckSecurityToken();
  EXPECT_TRUE(controller.Session().SignInResult().SecurityToken.isEmpty());
  EXPECT_TRUE(controller.LoginForm().isVisible());
  EXPECT_FALSE(controller.ConfigurationForm().isVisible());
}

// Several requests fall due in the same tick as the token check. When that check ends the session,
// they must be dropped and not sent for a user who is already signed out.
TEST_F(SignInEndToEnd, ASignOutByExpiryInATickTakesThatTicksRequestsWithIt) {
  TVantiroConfiguration2014 controller;
  SignInWith(controller, "demo@example.com", "demo");
  QString monday;
  for (const auto& record : controller.Recognitions().ReplicatorList().Records())
    if (record.ApplicationName == "Monday customers") monday = record.ReplicatorId;
  ASSERT_FALSE(monday.isEmpty());
  controller.ConfigurationForm().SelectReplicator(monday, -1);  // synchronises in the cloud: its progress is polled

  // Besides shortening the next token, this request leaves a line in the simulator's log that
  // marks where the search below begins.
  ASSERT_TRUE(mEnvironment.Control("token-lifetime?seconds=50"));
  auto result = controller.Session().SignInResult();
  result.SecurityTokenExpirationTime = TSignInService::NowUtc() + 250.0 / 86400.0;
  controller.Session().SetSignInResult(result);
  TSecondTimerSchedule& schedule = controller.Schedule();
  schedule.mSecondCounter = 19;  // the next tick checks the token
  // The list, the progress and the scheduler check are all made due together with the token check.
  schedule.ScheduleReplicatorList(0);
  schedule.ScheduleReplicatorProgress(0);
  schedule.ScheduleCheckScheduler(0, monday);

  controller.SecondTimerTick();
  // The simulator's request log since the lifetime was shortened, just before the tick.
  const auto requestsSinceTick = [this] {
    // Cutting at the last lifetime request leaves out the sign-in, which fetched the recognitions
    // itself and would make the checks below fail.
    const QString log = mEnvironment.Cloud().Errors();
    return log.mid(log.lastIndexOf("/control/token-lifetime"));
  };
  // The token request shows that the tick's check is under way; looking earlier could find no
  // requests simply because nothing had run yet.
  EXPECT_TRUE(ProcessEventsUntil([&] { return requestsSinceTick().contains("/signin/api/token"); }))
      << requestsSinceTick().toStdString();
  ProcessEventsFor(1500);  // room for requests that must not come
  const QString requests = requestsSinceTick();
  EXPECT_TRUE(controller.Session().SignInResult().SecurityToken.isEmpty());
  for (const char* path : {"/api/integration", "/api/checkscheduler", "/api/progress"})
    EXPECT_FALSE(requests.contains(path)) << path << "\n" << requests.toStdString();
}

TEST_F(SignInEndToEnd, ARefusedClientLibraryIsLoggedWithItsCause) {
  // The library is set through a static call, not on a controller, so it is replaced before the
  // controller is made and tries to sign in.
  THttpsWithCertCheck::UseLibrary(std::make_shared<THttpsClientLibrary>(QStringLiteral("/no/such/libcorwyn.so")));
  TVantiroConfiguration2014 controller;
  SignInWith(controller, "demo@example.com", "demo");
  const auto logged = [&controller] {
    for (const auto& record : controller.Log().ResmoQueue())
      if (record.Message.startsWith("Invalid dll: ")) return true;
    return false;
  };
  // The record may arrive after SignIn has returned, so the queue is searched again while events
  // are processed.
  EXPECT_TRUE(ProcessEventsUntil(logged));
  EXPECT_TRUE(controller.LoginForm().isVisible());
}

TEST_F(SignInEndToEnd, SecretsNeverReachTheLogs) {
  TVantiroConfiguration2014 controller;
  controller.Log().ShowLogForm();
  SignInWith(controller, "demo@example.com", "demo");
  const QString token = controller.Session().SignInResult().SecurityToken;
  const QString cookie = controller.Session().SignInResult().SessionCookie;
  ASSERT_FALSE(token.isEmpty());
  // Sends the queued records now, so that the simulator has them when its bulk logs are read on
  // the next line.
  controller.Log().FlushLogQueue(true);
  const QString bulkLogs = mEnvironment.ControlText("bulklogs");
  // Proof that the sign-in was logged at all; without it the searches for secrets would pass on an
  // empty log.
  EXPECT_TRUE(bulkLogs.contains("gettoken response"));
  EXPECT_TRUE(bulkLogs.contains("[TO]"));
  // The password is searched with its quotes, as in a JSON body, because the bare word is also
  // part of the user name, which may be logged.
  for (const QString& secret : {token, cookie, QStringLiteral("\"demo\"")}) {
    // Every string contains the empty string, so a missing cookie would be reported as a leak.
    if (secret.isEmpty()) continue;
    EXPECT_FALSE(bulkLogs.contains(secret)) << secret.toStdString();
  }
  const QString logWindow = controller.Log().LogForm()->findChild<QPlainTextEdit*>("Memo_Logs")->toPlainText();
  EXPECT_FALSE(logWindow.contains(token));
}

}  // namespace
