#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "comm/pipe/PipeClient.h"
#include "comm/pipe/PipeClientServer.h"
#include "comm/pipe/PipeError.h"
#include "comm/pipe/PipeNames.h"
#include "comm/pipe/PipePeerUsers.h"
#include "comm/pipe/PipeReaderRules.h"
#include "comm/pipe/PipeServer.h"
#include "comm/pipe/PipeSocket.h"
#include "tests/pipe/PipeTestSupport.h"

namespace {

const QString kTestPipe = QStringLiteral("\\\\.\\pipe\\PeerUsersTest");
constexpr uid_t kOwn = 1000;
constexpr uid_t kService = 998;
constexpr uid_t kStranger = 1001;

struct TUserCase {
  const char* Name;
  uid_t Peer;
  uid_t Own;
  std::optional<uid_t> Service;
  bool Accepted;
};

class PeerUserTest : public ::testing::TestWithParam<TUserCase> {};

TEST_P(PeerUserTest, OnlyRootTheUserAndTheServiceAccountArePeers) {
  EXPECT_EQ(IsAcceptedPeerUser(GetParam().Peer, GetParam().Own, GetParam().Service), GetParam().Accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeerUserTest,
    ::testing::Values(TUserCase{"Root", 0, kOwn, kService, true}, TUserCase{"TheUser", kOwn, kOwn, kService, true},
                      TUserCase{"TheServiceAccount", kService, kOwn, kService, true},
                      TUserCase{"AnotherUser", kStranger, kOwn, kService, false},
                      TUserCase{"AnotherUserWithoutServiceAccount", kStranger, kOwn, std::nullopt, false},
                      TUserCase{"RootWithoutServiceAccount", 0, kOwn, std::nullopt, true},
                      TUserCase{"RootRunningTheTool", 0, 0, std::nullopt, true},
                      TUserCase{"AnotherUserOfARootTool", kOwn, 0, kService, false}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(ServiceAccount, IsResolvedByNameAndAnUnknownNameIsNoAccount) {
  EXPECT_EQ(UserIdOfAccount(QStringLiteral("root")), std::optional<uid_t>(0));
  EXPECT_EQ(UserIdOfAccount(QStringLiteral("no-such-account-here")), std::nullopt);
  EXPECT_EQ(UserIdOfAccount(QString()), std::nullopt);

  TPipeTestEnvironment environment;
  environment.WriteSetting("ServiceAccountName", "no-such-account-here");
  EXPECT_TRUE(TPipePeerUsers::Current().Contains(::geteuid()));
  EXPECT_TRUE(TPipePeerUsers::Current().Contains(0));
  EXPECT_FALSE(TPipePeerUsers::Current().Contains(kStranger));
}

// A listener of this process on the test pipe, and the writer's view of it.
class PipeSocketFileTest : public ::testing::Test {
 protected:
  QString Path() const { return PipeSocketPath(kTestPipe); }

  // The error a writer accepting aServers reports, empty when it could open.
  QString OpenError(const TPipePeerUsers& aServers) const {
    try {
      TPipeClient client(Path(), aServers);
      client.Open();
    } catch (const EPipeError& aError) {
      return aError.Text();
    }
    return {};
  }

  TPipeTestEnvironment mEnvironment;
  TPipeServer mServer{Path(), QStringConverter::Utf16LE};
};

TEST_F(PipeSocketFileTest, ASocketOfOneOfTheUsersIsOpened) {
  EXPECT_EQ(OpenError(TPipePeerUsers::Current()), "");
}

TEST_F(PipeSocketFileTest, ASocketOwnedByAUserOutsideTheSetIsRefused) {
  EXPECT_EQ(OpenError(TPipePeerUsers({kStranger})),
            QStringLiteral("The pipe belongs to another user (uid %1)").arg(::geteuid()));
}

TEST_F(PipeSocketFileTest, ASymbolicLinkToALiveSocketIsRefused) {
  const QString link = PipeSocketPath(QStringLiteral("\\\\.\\pipe\\Link"));
  ASSERT_TRUE(QFile::link(Path(), link));
  try {
    TPipeClient client(link, TPipePeerUsers::Current());
    client.Open();
    ADD_FAILURE() << "opened through a link";
  } catch (const EPipeError& aError) {
    EXPECT_EQ(aError.Text(), "The pipe is a symbolic link");
  }
}

TEST_F(PipeSocketFileTest, AMissingSocketIsTheOpenError) {
  QFile::remove(Path());
  EXPECT_EQ(OpenError(TPipePeerUsers::Current()),
            "Unable to open pipe. Error 0x00000002: No such file or directory");
}

// Only root can give a socket file to someone else, so only then can the
// file's owner and the serving process's user differ.
TEST_F(PipeSocketFileTest, ASocketServedByAUserOutsideTheSetIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the socket file to another user";
  ASSERT_EQ(::lchown(QFile::encodeName(Path()).constData(), kStranger, kStranger), 0);
  EXPECT_EQ(OpenError(TPipePeerUsers({kStranger})), "The pipe is served by another user (uid 0)");
}

// The reader takes nothing from a writer whose user is not one of its writers.
TEST(PipeWriterUser, AWriterOfAUserOutsideTheSetIsNotRead) {
  TPipeTestEnvironment environment;
  TPipeReaderRules rules;
  rules.Writers = TPipePeerUsers({kStranger});
  TPipeServer server(PipeSocketPath(kTestPipe), QStringConverter::Utf16LE, rules);
  QStringList log;
  QStringList received;
  server.SetOnLog([&](const QString& aLine) { log.append(aLine); });
  server.SetOnReceivedMessage([&](const QString& aMessage, qint64, const QString&) { received.append(aMessage); });

  TPipeClientServer writer(QStringLiteral("\\\\.\\pipe\\Writer"), QStringConverter::Utf16LE);
  writer.PostMessage(kTestPipe, QStringLiteral("{\"Event\":\"ShowLogs\"}"));
  const QString blocked = QStringLiteral("Incoming message blocked. The writer runs as another user (uid %1)")
                              .arg(::geteuid());
  ASSERT_TRUE(ProcessEventsUntil([&] { return log.contains(blocked); })) << log.join('\n').toStdString();
  ProcessEventsFor(200);
  EXPECT_TRUE(received.isEmpty());
}

}  // namespace
