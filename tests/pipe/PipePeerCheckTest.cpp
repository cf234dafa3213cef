/*
 * Checks which programs a pipe link exchanges messages with, judged by how the executable at the
 * other end is signed. Parameterised tests start copies of one peer program as a reader ("serve"),
 * a writer ("write") or a writer that changes program midway ("exec-write"). Each test waits for a
 * word the peer prints, then compares messages, log lines and refusal texts with its case. The
 * link reports through callbacks, so the tests run the event loop while they wait. The last two
 * tests call the partner check directly, without a pipe.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <map>
#include <memory>

#include "comm/pipe/PipeClientServer.h"
#include "comm/pipe/PipeNames.h"
#include "comm/pipe/PipePartnerCheck.h"
#include "comm/pipe/ProcessPathCache.h"
#include "tests/pipe/PipeTestSupport.h"

namespace {

const QString kPeerPipe = QStringLiteral("\\\\.\\pipe\\PeerServer");
// Compared with whole log lines, so it has to match the logged text exactly.
const QString kBlocked = QStringLiteral("Incoming message blocked. FireVerifyPipeServerPartnerEvent returned false");

struct TPeerCase {
  const char* Name;
  TSigning Signing;
  // The bare reason, as CheckPipePartner returns it; PostMessageCheckCertCompany puts "Pipe error:
  // " in front.
  const char* Refusal;  // empty: accepted
};

// A signature under an unknown authority gets the same text as no signature. The text about the
// right certificate appears only when the authority is trusted but the name is not accepted.
const TPeerCase kPeerCases[] = {
    {"Unsigned", TSigning::eUnsigned, "FileName was not codesigned"},
    {"SignedByAnotherSigner", TSigning::eOtherSigner, "FileName was not codesigned with the right certificate"},
    {"SignedUnderAnUnknownAuthority", TSigning::eOtherAuthority, "FileName was not codesigned"},
    {"SignedByTheDevelopmentSigner", TSigning::eDevelopment, ""},
};

// Copies of the test peer, signed in every way, made once.
class PipePeerCheckTest : public ::testing::TestWithParam<TPeerCase> {
 protected:
  // Signing runs an external tool, so the copies are shared by the tests of the suite. A copy that
  // could not be signed still lands in the map, which is why each test asserts Ready() first.
  static void SetUpTestSuite() {
    for (const TPeerCase& peerCase : kPeerCases)
      sCopies[peerCase.Signing] = std::make_unique<TSignedCopy>(QStringLiteral(RCT_PIPE_TEST_PEER), peerCase.Signing);
  }
  // Each copy owns a temporary folder; clearing the map here removes the folders before static
  // destruction.
  static void TearDownTestSuite() { sCopies.clear(); }

  const TSignedCopy& Peer() const { return *sCopies.at(GetParam().Signing); }
  QString Refusal() const { return QString::fromLatin1(GetParam().Refusal); }

  TPipeTestEnvironment mEnvironment;
  static std::map<TSigning, std::unique_ptr<TSignedCopy>> sCopies;
};

std::map<TSigning, std::unique_ptr<TSignedCopy>> PipePeerCheckTest::sCopies;

// The tool writes only to a pipe whose reading process is a program signed by
// an accepted signer.
TEST_P(PipePeerCheckTest, AServerIsWrittenToOnlyWhenSignedByAnAcceptedSigner) {
  ASSERT_TRUE(Peer().Ready());
  TRunningProgram server(Peer().File(), {QStringLiteral("serve"), kPeerPipe});
  // The peer prints "ready" once its server object exists. Posting earlier could fail because
  // there is no pipe yet, which would hide the signature result.
  ASSERT_TRUE(server.WaitForOutput(QStringLiteral("ready"))) << server.Output().toStdString();
  TPipeClientServer link(kPiloPipeName, QStringConverter::Utf16LE);
  // Called on the class, not on link: what it clears is not tied to one link, and a case must not
  // start with entries from the case before.
  TPipeClientServer::ClearProcessServicePaths();

  const QString error = link.PostMessageCheckCertCompany(kPeerPipe, QStringLiteral("{\"Command\":\"CheckScheduler\"}"));

  if (Refusal().isEmpty()) {
    EXPECT_EQ(error, "");
    EXPECT_TRUE(server.WaitForOutput(QStringLiteral("received {\"Command\":\"CheckScheduler\"}")));
  } else {
    EXPECT_EQ(error, QStringLiteral("Pipe error: ") + Refusal());
    // A message that must not arrive cannot be waited for, so the peer gets half a second to print
    // it before its output is searched.
    ProcessEventsFor(500);
    EXPECT_FALSE(server.Output().contains(QStringLiteral("received"))) << "a refused reader got the message";
  }
}

// The tool takes a message only from a writer signed by an accepted signer.
TEST_P(PipePeerCheckTest, AWriterIsHeardOnlyWhenSignedByAnAcceptedSigner) {
  ASSERT_TRUE(Peer().Ready());
  TPipeClientServer link(kPiloPipeName, QStringConverter::Utf16LE);
  TProcessPathCache writerPaths;
  QStringList received;
  QStringList log;
  // Differs from the refusals and from the empty text for "accepted", so a check that is not
  // called at all fails the comparison below.
  QString refusal = QStringLiteral("(not checked)");
  link.SetOnReceivedData([&](const QString& aMessage) { received.append(aMessage); });
  link.SetOnLog([&](const QString& aLine) { log.append(aLine); });
  // The link takes only a yes or no. The reason is fetched separately, so that the test can tell
  // one kind of refusal from another.
  link.SetOnVerifyPipeServerPartner([&](qint64 aProcessId, const QString& aExecutablePath) {
    refusal = CheckPipePartner(aProcessId, writerPaths, aExecutablePath);
    return IsAcceptedPipePartner(aProcessId, writerPaths, aExecutablePath);
  });

  TRunningProgram writer(Peer().File(), {QStringLiteral("write"), kPiloPipeName, QStringLiteral("{\"Event\":\"x\"}")});
  ASSERT_TRUE(writer.WaitForOutput(QStringLiteral("written"))) << writer.Output().toStdString();
  // The writer prints "written" in the refused cases too, so that word says nothing about
  // acceptance. Either outcome ends this wait, and the checks below tell which one it was.
  ASSERT_TRUE(ProcessEventsUntil([&] { return !received.isEmpty() || log.contains(kBlocked); }));

  EXPECT_EQ(refusal, Refusal());
  if (Refusal().isEmpty())
    EXPECT_EQ(received, QStringList{"{\"Event\":\"x\"}"});
  else
    EXPECT_TRUE(received.isEmpty());
  EXPECT_EQ(log.contains(kBlocked), !Refusal().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Peers, PipePeerCheckTest, ::testing::ValuesIn(kPeerCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// With StartsItself set, the Finishing copy is still made and must be ready, but it is not run.
struct TExecCase {
  const char* Name;
  TSigning Connecting;  // the program that connects and writes the first half
  TSigning Finishing;   // the program it starts to write the rest: another copy, signed so
  bool StartsItself;    // it starts its own program again instead
  bool Heard;
};

class PipeWriterExecTest : public ::testing::TestWithParam<TExecCase> {};

// A process keeps its id when it starts another program: a writer that
// connects as one program and finishes its message as another is not heard,
// whatever the second one is.
TEST_P(PipeWriterExecTest, AWriterMustRunOneProgramFromConnectToLastByte) {
  TPipeTestEnvironment environment;
  // Two objects mean two folders and so two paths, even when both are signed alike. That is what
  // makes them different programs in the second case.
  const TSignedCopy connecting(QStringLiteral(RCT_PIPE_TEST_PEER), GetParam().Connecting);
  const TSignedCopy finishing(QStringLiteral(RCT_PIPE_TEST_PEER), GetParam().Finishing);
  ASSERT_TRUE(connecting.Ready() && finishing.Ready());
  const QString program = GetParam().StartsItself ? connecting.File() : finishing.File();
  TPipeClientServer link(kPiloPipeName, QStringConverter::Utf16LE);
  TProcessPathCache writerPaths;
  QStringList received;
  QStringList log;
  link.SetOnReceivedData([&](const QString& aMessage) { received.append(aMessage); });
  link.SetOnLog([&](const QString& aLine) { log.append(aLine); });
  // Both programs of SignedStartsAnotherSignedProgram pass this check, so the refusal there has to
  // come from the change of program.
  link.SetOnVerifyPipeServerPartner([&](qint64 aProcessId, const QString& aExecutablePath) {
    return IsAcceptedPipePartner(aProcessId, writerPaths, aExecutablePath);
  });

  // 20 characters, which the peer halves at 10: the first program sends {"Event":" and the second
  // one ShowLogs"}.
  const QString message = QStringLiteral("{\"Event\":\"ShowLogs\"}");
  TRunningProgram writer(connecting.File(), {QStringLiteral("exec-write"), kPiloPipeName, message, program});
  // Printed by the second program: exec keeps the process and its standard output, so the same
  // TRunningProgram collects it.
  ASSERT_TRUE(writer.WaitForOutput(QStringLiteral("written"))) << writer.Output().toStdString();
  ASSERT_TRUE(ProcessEventsUntil([&] { return !received.isEmpty() || !log.filter("blocked").isEmpty(); }));

  if (GetParam().Heard) {
    EXPECT_EQ(received, QStringList{message});
  } else {
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(log.contains("Incoming message blocked. The writer started another program while it wrote"))
        << log.join('\n').toStdString();
  }
}

// The last case shows that exec alone is no reason to refuse: the file is the same before and
// after it.
INSTANTIATE_TEST_SUITE_P(
    Writers, PipeWriterExecTest,
    ::testing::Values(
        TExecCase{"UnsignedStartsASignedProgram", TSigning::eUnsigned, TSigning::eDevelopment, false, false},
        TExecCase{"SignedStartsAnotherSignedProgram", TSigning::eDevelopment, TSigning::eDevelopment, false, false},
        TExecCase{"SignedStartsItselfAgain", TSigning::eDevelopment, TSigning::eDevelopment, true, true}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(PipePartnerCheck, ProcessIdZeroAndVanishedProcessesAreRefused) {
  TPipeTestEnvironment environment;
  TProcessPathCache paths;
  EXPECT_FALSE(IsAcceptedPipePartner(0, paths));
  EXPECT_EQ(CheckPipePartner(0, paths), "Unable to get FileName from ProcessId for validation");
  const qint64 beyondAnyProcessId = 999999999;  // above the kernel's largest pid
  EXPECT_EQ(CheckPipePartner(beyondAnyProcessId, paths), "Unable to get FileName from ProcessId for validation");
  // Failed lookups must leave no entry, because the system reuses process ids and an entry could
  // be taken for a later process.
  EXPECT_EQ(paths.Count(), 0);
}

// Needs the test program itself to be signed by the accepted signer, since it is checked as its
// own partner.
TEST(PipePartnerCheck, TheSignedTestProgramIsAcceptedAndItsPathCached) {
  TPipeTestEnvironment environment;
  TProcessPathCache paths;
  const qint64 self = QCoreApplication::applicationPid();
  EXPECT_EQ(CheckPipePartner(self, paths), "");
  EXPECT_TRUE(IsAcceptedPipePartner(self, paths));
  EXPECT_EQ(paths.ExecutablePath(self), QCoreApplication::applicationFilePath());
  // Three lookups of one process id share a single entry.
  EXPECT_EQ(paths.Count(), 1);
  paths.Clear();
  EXPECT_EQ(paths.Count(), 0);
}

}  // namespace
