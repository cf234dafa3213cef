/*
 * Checks which users may be at the other end of a pipe. The rule is tested first with plain
 * numbers, then the lookup of the service account by name. After that a live server in this
 * process is approached by a client whose accepted users or socket file are altered, and the error
 * text shows which check stopped it. The last test turns this round: a server whose rules leave
 * out the current user must not take a message from it. Only the case that gives a file away needs
 * root.
 */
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
// These ids are only compared as numbers, so no such accounts have to exist. Where the real user
// is involved, kStranger must differ from the user running the tests.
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

// The set does not widen when the tool runs as root: in AnotherUserOfARootTool the peer 1000 is
// neither 0, which is both root and the tool's own user, nor the service's 998, so it is refused.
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
  // Id 0 is a real answer, namely root, so a failed lookup has to come back as no value and not as
  // a number.
  EXPECT_EQ(UserIdOfAccount(QStringLiteral("no-such-account-here")), std::nullopt);
  EXPECT_EQ(UserIdOfAccount(QString()), std::nullopt);

  TPipeTestEnvironment environment;
  // With a service account that does not exist, the current set must still hold the user and root,
  // and gain nobody else.
  environment.WriteSetting("ServiceAccountName", "no-such-account-here");
  EXPECT_TRUE(TPipePeerUsers::Current().Contains(::geteuid()));
  EXPECT_TRUE(TPipePeerUsers::Current().Contains(0));
  EXPECT_FALSE(TPipePeerUsers::Current().Contains(kStranger));
}

// What a test does to the socket file of a live listener of this process.
enum class TSocketFile {
  eAsMade,
  eLinkedTo,   // the writer is given a symbolic link to it
  eRemoved,    // the file is gone, the listener lives on
  eGivenAway,  // owned by kStranger (only root can do that)
};

struct TSocketFileCase {
  const char* Name;
  TSocketFile File;
  bool OnlyTheStranger;  // the writer accepts kStranger alone, else the current users
  const char* Error;     // %1: this process's user
};

class PipeSocketFileTest : public ::testing::TestWithParam<TSocketFileCase> {};

TEST_P(PipeSocketFileTest, IsWrittenToOnlyWhenASocketOfAnAcceptedUser) {
  TPipeTestEnvironment environment;
  const QString path = PipeSocketPath(kTestPipe);
  // Has to exist before the switch below, which alters the socket file it made. This process
  // serves the pipe, so the server's user is the user running the test.
  const TPipeServer server(path, QStringConverter::Utf16LE);
  QString target = path;
  switch (GetParam().File) {
    case TSocketFile::eAsMade:
      break;
    case TSocketFile::eLinkedTo:
      // The socket behind the link is live and belongs to an accepted user, so only the link
      // itself can be the reason for the refusal.
      target = PipeSocketPath(QStringLiteral("\\\\.\\pipe\\Link"));
      ASSERT_TRUE(QFile::link(path, target));
      break;
    case TSocketFile::eRemoved:
      ASSERT_TRUE(QFile::remove(path));
      break;
    case TSocketFile::eGivenAway:
      if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the socket file to another user";
      // Changes the owner of the file but not of the process listening on it. With {1001} as
      // accepted users the file's owner passes, and the serving process with uid 0 is what gets
      // refused. The expected text can name uid 0 outright because this case runs only as root.
      ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), kStranger, kStranger), 0);
      break;
  }
  // Stays empty when Open() does not throw, which is what the accepted case expects.
  QString error;
  try {
    TPipeClient client(target, GetParam().OnlyTheStranger ? TPipePeerUsers({kStranger}) : TPipePeerUsers::Current());
    client.Open();
  } catch (const EPipeError& aError) {
    error = aError.Text();
  }
  EXPECT_EQ(error, QString::fromUtf8(GetParam().Error).arg(::geteuid()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PipeSocketFileTest,
    ::testing::Values(
        TSocketFileCase{"OfTheUser", TSocketFile::eAsMade, false, ""},
        TSocketFileCase{"OfAUserOutsideTheSet", TSocketFile::eAsMade, true, "The pipe belongs to another user (uid %1)"},
        TSocketFileCase{"ALinkToALiveSocket", TSocketFile::eLinkedTo, false, "The pipe is a symbolic link"},
        TSocketFileCase{"Missing", TSocketFile::eRemoved, false,
                        "Unable to open pipe. Error 0x00000002: No such file or directory"},
        // The file's owner is accepted, the process serving it is not.
        TSocketFileCase{"ServedByAUserOutsideTheSet", TSocketFile::eGivenAway, true,
                        "The pipe is served by another user (uid 0)"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The reader takes nothing from a writer whose user is not one of its writers.
TEST(PipeWriterUser, AWriterOfAUserOutsideTheSetIsNotRead) {
  TPipeTestEnvironment environment;
  TPipeReaderRules rules;
  // Leaves out the user running the test, who is also the writer below, as both ends live in this
  // process.
  rules.Writers = TPipePeerUsers({kStranger});
  TPipeServer server(PipeSocketPath(kTestPipe), QStringConverter::Utf16LE, rules);
  QStringList log;
  QStringList received;
  server.SetOnLog([&](const QString& aLine) { log.append(aLine); });
  server.SetOnReceivedMessage([&](const QString& aMessage, qint64, const QString&) { received.append(aMessage); });

  TPipeClientServer writer(QStringLiteral("\\\\.\\pipe\\Writer"), QStringConverter::Utf16LE);
  // The result is not looked at: the refusal is the reader's, and its log is where it shows.
  writer.PostMessage(kTestPipe, QStringLiteral("{\"Event\":\"ShowLogs\"}"));
  const QString blocked = QStringLiteral("Incoming message blocked. The writer runs as another user (uid %1)")
                              .arg(::geteuid());
  ASSERT_TRUE(ProcessEventsUntil([&] { return log.contains(blocked); })) << log.join('\n').toStdString();
  // The log line alone does not prove that the message was dropped, so a late delivery gets 200 ms
  // to show up.
  ProcessEventsFor(200);
  EXPECT_TRUE(received.isEmpty());
}

}  // namespace
