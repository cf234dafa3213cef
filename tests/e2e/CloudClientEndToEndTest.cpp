/*
 * Runs the real controller against a simulated cloud, from sign-in to the changes a user makes to
 * recognitions. The tests steer the cloud with control commands, such as failing the next requests
 * or dropping tokens, and then compare the client's list, schedule and logs with the state the
 * cloud reports. Most start with SignIn, and the background polls need the event loop to run
 * before their result shows.
 */
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "app/VantiroConfiguration2014LoginForm.h"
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

namespace {

// A recognizable value planted in the test recognition as a secret; finding it in a log means that
// a setting leaked.
const QString kCanary = QStringLiteral("Canary-Secret-4711");

class CloudClientEndToEnd : public ::testing::Test {
 protected:
  // The environment starts first, so the cloud is already there when the controller is created.
  void SetUp() override {
    ASSERT_TRUE(mEnvironment.Start()) << mEnvironment.Cloud().Errors().toStdString();
    mController = std::make_unique<TVantiroConfiguration2014>();
  }
  // An assertion that fails in here ends this helper but not the calling test, which goes on with
  // the failure recorded.
  void SignIn(const QString& aUser = QStringLiteral("demo@example.com")) {
    mController->LoginForm().SetUsername(aUser);
    mController->LoginForm().SetPassword("demo");
    ASSERT_TRUE(mController->SignIn());
  }
  // Gives the first record with exactly this name, or null. The pointer leads into the list, so
  // look the record up again after a change to the list.
  const TReplicatorInfoRecord* FindByName(const QString& aName) const {
    for (const auto& record : mController->Recognitions().ReplicatorList().Records())
      if (record.ApplicationName == aName) return &record;
    return nullptr;
  }
  // The canary sits in two places, a datasource setting and a script parameter, so both routes
  // into the logs are covered.
  static TEditedReplicator NewTextFileRecognition(const QString& aName) {
    TEditedReplicator edited;
    edited.ApplicationName = aName;
    edited.DatasourceType = "csv/text file";
    edited.DatasourceSettings = {{"filename", "/tmp/customers.csv"}, {"Password", kCanary}};
    edited.DatasourceFields = {{"Phone", "Phone", "Phone number", "", "", false}};
    edited.NumberSettings = {{"AreaCode", "20"}, {"CountryCode", "31"}};
    edited.NotificationTemplate = {"$(Phone)", {}};
    edited.AutoUpdateFlags = "day";
    TVantiro2014CommunicationReplicatorScriptRecord script;
    script.Name = "Open";
    script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeServerCSD;
    script.CSDParams = {{"ApiKey", kCanary}};
    edited.Scripts = {script};
    return edited;
  }
  // Polls the list in the background and waits for the poll's reply: the one
  // that leaves the failure counter at aErrorCounter.
  void PollList(int aErrorCounter) {
    // The counter is the sign that the reply has come, so aErrorCounter must differ from its
    // present value. If they were equal, the condition would already hold before the reply.
    mController->Recognitions().RequestIntegrationListAsync();
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return mController->Recognitions().MirakoAsyncErrorCounter() == aErrorCounter; }));
  }

  // Declared before the controller and so destroyed after it: the cloud outlasts its client.
  TEndToEndEnvironment mEnvironment;
  std::unique_ptr<TVantiroConfiguration2014> mController;
};

TEST_F(CloudClientEndToEnd, CreateUpdateEnableSynchronizeAndDeleteReachTheService) {
  SignIn();
  const int before = mController->Recognitions().ReplicatorList().Count();
  mController->Changes().CreateIntegration(NewTextFileRecognition("Zz new list"));
  ASSERT_EQ(mController->Recognitions().ReplicatorList().Count(), before + 1);
  const TReplicatorInfoRecord* created = FindByName("Zz new list");
  ASSERT_NE(created, nullptr);
  // Copied out of the record, because the steps below change the list and refer to the recognition
  // by id.
  const QString id = created->ReplicatorId;
  EXPECT_EQ(mController->ConfigurationForm().SelectedReplicatorId(), id);
  // Asks the cloud itself, since the client's own list could show the record without the service
  // having it.
  EXPECT_TRUE(mEnvironment.ControlText("state").contains(id));

  TEditedReplicator rename;
  rename.ReplicatorId = id;
  rename.ApplicationName = "Renamed list";
  rename.Enabled = true;
  // Selects which part of the record is updated, here the name.
  rename.UpdateType = eVantiro2014CommunicationCommandReplicatorInfoUpdateReplicatorName;
  mController->Changes().UpdateReplicatorInfo(rename, true);
  ASSERT_NE(FindByName("Renamed list"), nullptr);
  // Same id under the new name: the record was renamed and not replaced.
  EXPECT_EQ(FindByName("Renamed list")->ReplicatorId, id);

  mController->Changes().EnableIntegration(id, false);
  EXPECT_FALSE(mController->Recognitions().ReplicatorList().Record(id).Enabled);
  mController->Changes().EnableIntegration(id, true);
  EXPECT_TRUE(mController->Recognitions().ReplicatorList().Record(id).Enabled);

  mController->Changes().SynchronizeIntegration(id);
  // Synchronizing brings the next list request and the scheduler check close, at 2 seconds and 1
  // second.
  EXPECT_EQ(mController->Schedule().mSecondsUntilRequestReplicatorList, 2);
  EXPECT_EQ(mController->Schedule().mSecondsUntilCheckScheduler, 1);

  mController->Changes().DeleteIntegration(id);
  EXPECT_EQ(mController->Recognitions().ReplicatorList().Find(id), nullptr);
  EXPECT_FALSE(mEnvironment.ControlText("state").contains(id));
}

TEST_F(CloudClientEndToEnd, ThreeFailingPollsEmptyTheListUntilOneSucceeds) {
  SignIn();
  const int count = mController->Recognitions().ReplicatorList().Count();
  ASSERT_GT(count, 0);
  // The next three integration requests get a 503 and the fourth goes through, which matches the
  // four polls below.
  ASSERT_TRUE(mEnvironment.Control("fail?count=3&status=503&path=integration"));
  PollList(1);
  PollList(2);
  // Two failures are tolerated: the old list stays and the state is still OK.
  EXPECT_EQ(mController->Recognitions().ReplicatorList().Count(), count);
  EXPECT_EQ(mController->Recognitions().MirakoState(), eMirakoStateOK);
  // The third failure in a row reaches the limit, so the list is emptied and the state changes.
  PollList(3);
  EXPECT_EQ(mController->Recognitions().ReplicatorList().Count(), 0);
  EXPECT_EQ(mController->Recognitions().MirakoState(), eMirakoStateNotOk);
  // One success is enough to reset the counter from 3 to 0 and bring back the full list.
  PollList(0);
  EXPECT_EQ(mController->Recognitions().ReplicatorList().Count(), count);
  EXPECT_EQ(mController->Recognitions().MirakoState(), eMirakoStateOK);
  EXPECT_EQ(mController->Recognitions().MirakoAsyncErrorCounter(), 0);
}

// The cloud drops every token while the clock still calls this one valid: the
// refused poll renews it, and the next poll brings the list back.
TEST_F(CloudClientEndToEnd, ARefusedTokenIsRenewedAndTheListComesBack) {
  SignIn();
  // Kept to tell a renewed token from the one the cloud has dropped.
  const QString before = mController->Session().SignInResult().SecurityToken;
  const int count = mController->Recognitions().ReplicatorList().Count();
  ASSERT_TRUE(mEnvironment.Control("expire-tokens"));
  // The refused poll still counts as a failure, although the token is renewed along with it.
  PollList(1);
  const QString renewed = mController->Session().SignInResult().SecurityToken;
  EXPECT_NE(renewed, before);
  EXPECT_FALSE(renewed.isEmpty());
  // The next request is set for 1 second ahead, so the list does not wait for a full interval with
  // the new token.
  EXPECT_EQ(mController->Schedule().mSecondsUntilRequestReplicatorList, 1);
  PollList(0);
  EXPECT_EQ(mController->Recognitions().ReplicatorList().Count(), count);
  EXPECT_EQ(mController->Recognitions().MirakoState(), eMirakoStateOK);
}

// A poll that fails without a refusal keeps the token: only the cloud's 401 renews it.
TEST_F(CloudClientEndToEnd, AFailedPollThatIsNoRefusalKeepsTheToken) {
  SignIn();
  const QString before = mController->Session().SignInResult().SecurityToken;
  // A 503 leads to the same failure counter as a refused token, so the counter alone cannot tell
  // the two apart.
  ASSERT_TRUE(mEnvironment.Control("fail?count=1&status=503&path=integration"));
  PollList(1);
  EXPECT_EQ(mController->Session().SignInResult().SecurityToken, before);
}

TEST_F(CloudClientEndToEnd, FailuresAreLoggedWithStatusAndReason) {
  SignIn();
  ASSERT_TRUE(mEnvironment.Control("fail?count=1&status=404&path=integration&method=GET"));
  // The direct request, not the background one, so the log can be read right after it without
  // processing events.
  mController->Recognitions().RequestIntegrationList();
  bool found = false;
  // Other records share the queue, so the search accepts a match anywhere. The 404 must appear as
  // both a status and its reason text.
  for (const auto& record : mController->Log().ResmoQueue())
    found = found || (record.MessageType == eVantiro2014CommunicationLogTypeMirako &&
                      record.Message.startsWith("GetUrl=") &&
                      record.Message.contains("(Status=ProtocolError, Code=Not Found)"));
  EXPECT_TRUE(found);
}

TEST_F(CloudClientEndToEnd, SettingValuesNeverReachTheLogs) {
  SignIn();
  mController->Log().ShowLogForm();
  mController->Changes().CreateIntegration(NewTextFileRecognition("Canary list"));
  ASSERT_NE(FindByName("Canary list"), nullptr);
  // Looks at the queue before the flush, while the records of the creation are still in it.
  for (const auto& record : mController->Log().ResmoQueue()) EXPECT_FALSE(record.Message.contains(kCanary));
  mController->Log().FlushLogQueue(true);
  QString bulkLogs;
  // Delivery takes time, so this waits until the cloud holds a PostUrl line. Without that, the
  // canary check below would also pass on logs that had not arrived.
  ASSERT_TRUE(ProcessEventsUntil([&] {
    bulkLogs = mEnvironment.ControlText("bulklogs");
    return bulkLogs.contains("PostUrl=");
  }));
  EXPECT_TRUE(bulkLogs.contains("[MI]"));
  EXPECT_TRUE(bulkLogs.contains("PostUrl="));
  EXPECT_FALSE(bulkLogs.contains(kCanary));
}

TEST_F(CloudClientEndToEnd, LocallyKeptSettingsNeverGoToTheCloud) {
  SignIn("local@example.com");
  // A precondition: the test means something only if this user's session keeps datasource settings
  // locally.
  ASSERT_TRUE(mController->Session().StoreDatasourceSettingsLocal());
  mController->Changes().CreateIntegration(NewTextFileRecognition("Local list"));
  const TReplicatorInfoRecord* created = FindByName("Local list");
  ASSERT_NE(created, nullptr);
  // The cloud holds only the marker for it.
  const QJsonObject state = QJsonDocument::fromJson(mEnvironment.ControlText("state").toUtf8()).object();
  // Stays empty when no recognition in the cloud has the id, and the assertion after the loop
  // catches that.
  QJsonObject stored;
  for (const QJsonValue& recognition : state.value("State").toObject().value("Recognitions").toArray())
    if (recognition.toObject().value("Id").toString() == created->ReplicatorId) stored = recognition.toObject();
  ASSERT_FALSE(stored.isEmpty());
  // Compares the whole object, so a file name or password next to the marker would fail the test.
  EXPECT_EQ(stored.value("DatasourceSettings").toObject(), QJsonObject({{"Source", "Local"}}));
  // Kept here and merged back into the list.
  EXPECT_EQ(GetIdentifierValue(created->DatasourceSettings, "filename").Text(), "/tmp/customers.csv");
  // One entry for the one recognition, stored as its id, an equals sign and the settings.
  ASSERT_EQ(mController->LocalSettings().Entries().size(), 1);
  EXPECT_TRUE(mController->LocalSettings().Entries()[0].startsWith(created->ReplicatorId + "="));
  mController->Changes().DeleteIntegration(created->ReplicatorId);
  // Deleting the recognition must also remove its local entry, or the settings would stay behind
  // without an owner.
  EXPECT_TRUE(mController->LocalSettings().Entries().isEmpty());
}

}  // namespace
