#include <QJsonArray>
#include <atomic>
#include <functional>
#include <thread>

#include "comm/Vantiro2014CommunicationJson.h"
#include "tests/cloudsim/CloudSimTest.h"

namespace {

class FaultTest : public TCloudSimTest {
 protected:
  QString ListPath() { return QStringLiteral("/api/integration?") + Client().IdentityQuery(); }
};

TEST_F(FaultTest, InjectedFaultsHitTheNextRequestsAndThenStop) {
  struct TCase {
    const char* Name;
    QString Command;
    int Affected;
    std::function<void(const TSimAnswer&)> Check;
  };
  const TCase cases[] = {
      {"fail", QStringLiteral("fail?count=2&status=503"), 2,
       [](const TSimAnswer& aAnswer) {
         EXPECT_EQ(aAnswer.Code, 503);
         EXPECT_EQ(aAnswer.Status, eHttpsWithCertCheckResponseStatusProtocolError);
         EXPECT_EQ(aAnswer.Exception(), QStringLiteral("Injected failure"));
       }},
      {"garbage", QStringLiteral("garbage?count=1"), 1,
       [](const TSimAnswer& aAnswer) {
         EXPECT_EQ(aAnswer.Code, 200);
         EXPECT_FALSE(aAnswer.IsJson());
         EXPECT_TRUE(EventReplicatorListResultRecordFromJson(aAnswer.Body).InfoRecords.isEmpty());
       }},
      {"drop", QStringLiteral("drop?count=1"), 1,
       [](const TSimAnswer& aAnswer) {
         EXPECT_NE(aAnswer.Status, eHttpsWithCertCheckResponseStatusSuccess);
         EXPECT_NE(aAnswer.Status, eHttpsWithCertCheckResponseStatusProtocolError);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(Client().Control(c.Command).Code, 200);
    for (int i = 0; i < c.Affected; ++i) c.Check(Client().Get(ListPath()));
    const TSimAnswer after = Client().Get(ListPath());
    EXPECT_EQ(after.Code, 200);
    EXPECT_EQ(EventReplicatorListResultRecordFromJson(after.Body).InfoRecords.size(), 7);
  }
}

// Once the delayed request has taken its fault, it is still held back when a
// later request, not delayed, has been answered.
TEST_F(FaultTest, DelaysHoldTheAnswerBack) {
  ASSERT_EQ(Client().Control(QStringLiteral("delay?ms=5000&count=1&path=integration")).Code, 200);
  std::atomic<bool> delayedDone{false};
  int delayedCode = 0;
  std::thread delayed([&] {
    delayedCode = Client().Get(ListPath()).Code;
    delayedDone = true;
  });
  const auto faultTaken = [this] {
    return Client().Control(QStringLiteral("state")).Object().value(QStringLiteral("Faults")).toArray().isEmpty();
  };
  while (!faultTaken() && !delayedDone) std::this_thread::yield();
  EXPECT_EQ(Client().Get(ListPath()).Code, 200);
  EXPECT_FALSE(delayedDone) << "the delayed request was not held back";
  delayed.join();
  EXPECT_EQ(delayedCode, 200);
}

TEST_F(FaultTest, FaultsCanAimAtOnePathAndNeverHitTheControlEndpoint) {
  ASSERT_EQ(Client().Control(QStringLiteral("fail?count=3&status=500&path=bulklog")).Code, 200);
  EXPECT_EQ(Client().Get(ListPath()).Code, 200);
  EXPECT_EQ(Client().Control(QStringLiteral("state")).Code, 200);
  EXPECT_EQ(Client().Post(QStringLiteral("/queue/bulklog"), QStringLiteral("[]")).Code, 500);
  const QJsonArray pending =
      Client().Control(QStringLiteral("state")).Object().value(QStringLiteral("Faults")).toArray();
  ASSERT_EQ(pending.size(), 1);
  EXPECT_EQ(pending[0].toObject().value(QStringLiteral("Count")).toInt(), 2);

  ASSERT_EQ(Client().Control(QStringLiteral("reset")).Code, 200);
  EXPECT_EQ(Client().Post(QStringLiteral("/queue/bulklog"), QStringLiteral("[]")).Code, 200);
  EXPECT_TRUE(Client().Control(QStringLiteral("state")).Object().value(QStringLiteral("Faults")).toArray().isEmpty());
}

class CommandLineFaultTest : public TCloudSimTest {
 protected:
  CommandLineFaultTest()
      : TCloudSimTest({QStringLiteral("--demo"), QStringLiteral("--fault"), QStringLiteral("fail:1:502"),
                       QStringLiteral("--token-lifetime"), QStringLiteral("120")}) {}
  void SetUp() override {
    ASSERT_TRUE(mSimulator.Start()) << mSimulator.Errors().toStdString();
    mClient = std::make_unique<TSimClient>(mSimulator);
  }
};

TEST_F(CommandLineFaultTest, FaultsAndTokenLifetimeComeFromTheCommandLine) {
  EXPECT_EQ(Client().SignIn().Code, 502);
  const TSimAnswer session = Client().SignIn();
  ASSERT_EQ(session.Code, 200);
  EXPECT_EQ(Client().Control(QStringLiteral("state")).Object().value(QStringLiteral("TokenLifetimeSeconds")).toInt(),
            120);
}

}  // namespace
