#include <QCheckBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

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
#include "comm/DateTimeText.h"
#include "tests/IsolatedUserEnvironment.h"
#include "ui/config/Vantiro2014LogForm.h"

namespace {

TVantiro2014CommunicationEventGetTokenResultRecord SignedIn(const QString& aResmoHost) {
  TVantiro2014CommunicationEventGetTokenResultRecord result;
  result.UserGuid = "user-guid";
  result.TenantGuid = "tenant-guid";
  result.Email = "admin@example.com";
  result.ResmoHost = aResmoHost;
  return result;
}

struct TSentLog {
  QString Url;
  QString Body;
};

class ControllerTest : public ::testing::Test {
 protected:
  ControllerTest() {
    mController.Log().SetBulkLogSender([this](const QString& aUrl, const QString& aBody) { mSent.push_back({aUrl, aBody}); });
  }
  TIsolatedUserEnvironment mEnvironment;
  TVantiroConfiguration2014 mController;
  std::vector<TSentLog> mSent;
};

TEST_F(ControllerTest, TestCallFieldsAreTheEightSamples) {
  const auto& fields = mController.ScriptTrigger().TestScriptCallFields();
  const QStringList identifiers = {"Caller number", "Caller name", "Device number", "Device name",
                                   "Ddi number",    "Ddi name",    "Start time",    "Application name"};
  ASSERT_EQ(fields.size(), identifiers.size());
  for (int i = 0; i < identifiers.size(); ++i) EXPECT_EQ(fields[i].Identifier, identifiers[i]);
  EXPECT_EQ(fields[0].Value.Text(), "0123456789");
  EXPECT_EQ(fields[1].Value.Text(), "John Doe");
  EXPECT_EQ(fields[3].Value.Text(), "Device 100");
  EXPECT_EQ(fields[5].Value.Text(), "Support");
  EXPECT_EQ(fields[7].Value.Text(), "");
  EXPECT_EQ(fields[6].Value.Kind(), TVantiro2014CommunicationValue::eKindText);
  EXPECT_FALSE(fields[6].Value.Text().isEmpty());
}

TEST_F(ControllerTest, StartsNeverOkWithIdleCountdowns) {
  EXPECT_EQ(mController.Recognitions().MirakoState(), eMirakoStateNeverOk);
  EXPECT_EQ(mController.Schedule().mSecondCounter, 0);
  EXPECT_EQ(mController.Schedule().mSecondsUntilRequestReplicatorList, -1);
  EXPECT_EQ(mController.Schedule().mSecondsUntilRequestReplicatorProgress, -1);
  EXPECT_EQ(mController.Schedule().mSecondsUntilCheckScheduler, -1);
}

TEST_F(ControllerTest, LogRecordsCarryTheSignedInIdentity) {
  mController.Session().SetSignInResult(SignedIn("queue.example"));
  const double before = NowLocal();
  const auto record = mController.Log().CreateLogRecord(eVantiro2014CommunicationLogTypeMirako, "listed");
  EXPECT_EQ(record.UserGuid, "user-guid");
  EXPECT_EQ(record.TenantGuid, "tenant-guid");
  EXPECT_EQ(record.Email, "admin@example.com");
  EXPECT_EQ(record.MessageType, eVantiro2014CommunicationLogTypeMirako);
  EXPECT_EQ(record.Message, "listed");
  const QDateTime stamped = QDateTime::fromString(record.ClientTime, "yyyy-MM-dd HH:mm:ss");
  ASSERT_TRUE(stamped.isValid()) << record.ClientTime.toStdString();
  EXPECT_LE(std::abs(stamped.secsTo(DateTimeToQDateTime(before))), 2);
}

TEST_F(ControllerTest, FlushWaitsForAUserThenSendsStampedRecords) {
  mController.Log().QueueLogRecord(mController.Log().CreateLogRecord(eVantiro2014CommunicationLogTypeTobrin, "before sign-in"));
  mController.Log().FlushLogQueue(false);
  EXPECT_TRUE(mSent.empty());
  EXPECT_EQ(mController.Log().ResmoQueue().size(), 1);  // kept until a user is known

  mController.Session().SetSignInResult(SignedIn("queue.example"));
  mController.Log().QueueLogRecord(mController.Log().CreateLogRecord(eVantiro2014CommunicationLogTypePilo, "wizard"));
  mController.Log().FlushLogQueue(false);
  ASSERT_EQ(mSent.size(), 1u);
  EXPECT_EQ(mSent[0].Url, "https://queue.example/bulklog");
  EXPECT_TRUE(mSent[0].Body.startsWith("[{\"ClientTime\":"));
  EXPECT_TRUE(mSent[0].Body.contains("\"Message\":\"before sign-in\",\"MessageType\":\"[TO]\""));
  EXPECT_TRUE(mSent[0].Body.contains("\"Message\":\"wizard\",\"MessageType\":\"[PILO]\""));
  EXPECT_FALSE(mSent[0].Body.contains("user-guid"));  // the identity is not part of the body
  EXPECT_TRUE(mController.Log().ResmoQueue().isEmpty());

  mController.Log().FlushLogQueue(false);  // nothing queued, nothing sent
  EXPECT_EQ(mSent.size(), 1u);
}

TEST_F(ControllerTest, WithoutAQueueHostTheQueueIsDropped) {
  mController.Session().SetSignInResult(SignedIn(""));
  mController.Log().QueueLogRecord(mController.Log().CreateLogRecord(eVantiro2014CommunicationLogTypeTobrin, "x"));
  mController.Log().FlushLogQueue(false);
  EXPECT_TRUE(mSent.empty());
  EXPECT_TRUE(mController.Log().ResmoQueue().isEmpty());
}

TEST_F(ControllerTest, QueueUrlForms) {
  struct TCase {
    const char* Host;
    const char* Url;
  };
  const TCase cases[] = {{"queue.example", "https://queue.example/"},
                         {"https://queue.example", "https://queue.example/"},
                         {"https://queue.example/api/", "https://queue.example/api/"},
                         {"", ""}};
  for (const TCase& c : cases) {
    mController.Session().SetSignInResult(SignedIn(c.Host));
    EXPECT_EQ(mController.Log().QueueServiceUrl(), c.Url);
  }
}

TEST_F(ControllerTest, EveryTenthTickFlushes) {
  mController.Session().SetSignInResult(SignedIn("queue.example"));
  for (int tick = 1; tick <= 25; ++tick) {
    mController.Log().QueueLogRecord(mController.Log().CreateLogRecord(eVantiro2014CommunicationLogTypeTobrin, "t"));
    mController.SecondTimerTick();
    EXPECT_EQ(mController.Log().ResmoQueue().isEmpty(), tick % 10 == 0) << tick;
  }
  EXPECT_EQ(mSent.size(), 2u);
}

TEST_F(ControllerTest, LogLinesNeedTheLogWindow) {
  mController.Log().AddLogLine("dropped");
  EXPECT_EQ(mController.Log().LogForm(), nullptr);
  mController.Log().ShowLogForm();
  ASSERT_NE(mController.Log().LogForm(), nullptr);
  mController.Log().AddLogLine("[PIPE RX] {\"Response\":\"KeepAliveEvent\"}");
  auto* memo = mController.Log().LogForm()->findChild<QPlainTextEdit*>("Memo_Logs");
  auto* ignore = mController.Log().LogForm()->findChild<QCheckBox*>("CheckBox_IgnoreKeepAlive");
  ASSERT_TRUE(memo && ignore);
  ignore->setChecked(true);
  mController.Log().AddLogLine("[PIPE RX] {\"Response\":\"KeepAliveEvent\"}");
  mController.Log().AddLogLine("[PIPE RX] {\"response\":\"keepaliveevent\"}");
  EXPECT_EQ(memo->toPlainText(),
            "[PIPE RX] {\"Response\":\"KeepAliveEvent\"}\n[PIPE RX] {\"response\":\"keepaliveevent\"}");
}

}  // namespace
