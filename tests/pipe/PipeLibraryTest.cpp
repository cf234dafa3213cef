#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <thread>

#include "comm/pipe/PipeClientServer.h"
#include "comm/pipe/PipeNames.h"
#include "comm/pipe/PipeReaderRules.h"
#include "comm/pipe/PipeServer.h"
#include "comm/pipe/PipeSocket.h"
#include "tests/pipe/PipeTestSupport.h"

namespace {

const QString kTestPipe = QStringLiteral("\\\\.\\pipe\\PipeLibraryTest");

QByteArray Utf16(const QString& aText) {
  QStringEncoder encoder(QStringConverter::Utf16LE);
  return encoder(aText);
}

// A listener the test controls itself: it takes connections only when told.
class TRawListener {
 public:
  TRawListener(const QString& aPath, int aBacklog) : mSocket(TPipeSocket::Listen(aPath, aBacklog)) {}
  TPipeSocket Accept() const { return TPipeSocket(::accept(mSocket.Handle(), nullptr, nullptr)); }

  // Takes the next writer's message whole and acknowledges it.
  QByteArray ReadMessage() const {
    const TPipeSocket client = Accept();
    QByteArray message;
    char buffer[4096];
    qint64 count = 0;
    while ((count = client.Read(buffer, sizeof buffer, -1, 10000)) > 0) message.append(buffer, count);
    client.WriteAcknowledgement();
    return message;
  }

 private:
  TPipeSocket mSocket;
};

ino_t InodeOf(const QString& aPath) {
  struct stat status {};
  return ::lstat(QFile::encodeName(aPath).constData(), &status) == 0 ? status.st_ino : 0;
}

class PipeLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mLink.SetOnReceivedData([this](const QString& aMessage) { mReceived.append(aMessage); });
    mLink.SetOnLog([this](const QString& aLine) { mLog.append(aLine); });
    mLink.SetOnVerifyPipeServerPartner([this](qint64 aProcessId, const QString& aExecutablePath) {
      mWriters.append(aProcessId);
      mWriterFiles.append(aExecutablePath);
      return true;
    });
  }

  TPipeTestEnvironment mEnvironment;
  TPipeClientServer mLink{kPiloPipeName, QStringConverter::Utf16LE};
  QStringList mReceived;
  QStringList mLog;
  QList<qint64> mWriters;
  QStringList mWriterFiles;
};

TEST_F(PipeLibraryTest, AMessageArrivesOnTheUserInterfaceThreadWithItsWriter) {
  ASSERT_TRUE(mLink.HasServer()) << mLink.ServerError().toStdString();
  EXPECT_EQ(mLink.PostMessageCheckCertCompany(kPiloPipeName, QStringLiteral("{\"Event\":\"ShowLogs\"}")), "");
  ASSERT_TRUE(ProcessEventsUntil([this] { return !mReceived.isEmpty(); }));
  EXPECT_EQ(mReceived, QStringList{"{\"Event\":\"ShowLogs\"}"});
  EXPECT_EQ(mWriters, QList<qint64>{QCoreApplication::applicationPid()});
  EXPECT_EQ(mWriterFiles, QStringList{QCoreApplication::applicationFilePath()});
  EXPECT_TRUE(mLog.contains(QStringLiteral("Total bytes sent: 40"))) << mLog.join('\n').toStdString();
}

TEST_F(PipeLibraryTest, TheBytesSentAreARunningTotal) {
  EXPECT_EQ(mLink.PostMessage(kPiloPipeName, QStringLiteral("abc")), "");
  EXPECT_EQ(mLink.PostMessage(kPiloPipeName, QStringLiteral("de")), "");
  EXPECT_EQ(mLink.BytesSent(), 10u);
  EXPECT_EQ(mLog.filter(QStringLiteral("Total bytes sent: ")),
            (QStringList{"Total bytes sent: 6", "Total bytes sent: 10"}));
  ASSERT_TRUE(ProcessEventsUntil([this] { return mReceived.size() == 2; }));
  EXPECT_EQ(mReceived, (QStringList{"abc", "de"}));
}

TEST_F(PipeLibraryTest, ALargeMessageArrivesWholeOverManyReads) {
  // Over 6 MB, far more than one read takes; characters of two and four bytes
  // make sure no character is split where a read ends.
  QString message;
  const QString piece = QStringLiteral("{\"Name\":\"Zo\u00EB \u20AC \U0001F600\"},");
  while (message.size() < 3'300'000) message += piece;
  EXPECT_EQ(mLink.PostMessageCheckCertCompany(kPiloPipeName, message), "");
  ASSERT_TRUE(ProcessEventsUntil([this] { return !mReceived.isEmpty(); }, 60000));
  ASSERT_EQ(mReceived.size(), 1);
  EXPECT_EQ(mReceived.first().size(), message.size());
  EXPECT_TRUE(mReceived.first() == message);
}

TEST_F(PipeLibraryTest, TheReaderAcknowledgesEveryMessageWithOne) {
  int error = 0;
  const TPipeSocket writer = TPipeSocket::Connect(PipeSocketPath(kPiloPipeName), error);
  ASSERT_TRUE(writer.IsValid()) << error;
  const QByteArray message = Utf16(QStringLiteral("{\"Event\":\"authme\"}"));
  ASSERT_EQ(::write(writer.Handle(), message.constData(), std::size_t(message.size())), message.size());
  writer.ShutdownSending();
  ASSERT_TRUE(ProcessEventsUntil([this] { return !mReceived.isEmpty(); }));
  quint32 acknowledgement = 0;
  ASSERT_EQ(::read(writer.Handle(), &acknowledgement, sizeof acknowledgement), qint64(sizeof acknowledgement));
  EXPECT_EQ(acknowledgement, 1u);
  EXPECT_EQ(mReceived, QStringList{"{\"Event\":\"authme\"}"});
}

struct TBusyCase {
  const char* Name;
  bool Freed;  // the reader takes the waiting client while the writer waits
  const char* Error;
};

class BusyPipeTest : public ::testing::TestWithParam<TBusyCase> {};

// A full queue is the busy pipe: the writer waits a second and tries once more.
// The reader frees the pipe only once the writer is seen in its wait, so a
// message that arrives came by the second try.
TEST_P(BusyPipeTest, IsRetriedOnceAfterASecond) {
  TPipeTestEnvironment environment;
  TPipeClientServer link(kPiloPipeName, QStringConverter::Utf16LE);
  const QString path = PipeSocketPath(kTestPipe);
  TRawListener listener(path, 0);
  int error = 0;
  const TPipeSocket waiting = TPipeSocket::Connect(path, error);  // fills the queue
  ASSERT_TRUE(waiting.IsValid()) << error;
  const TPipeSocket refused = TPipeSocket::Connect(path, error);
  ASSERT_FALSE(refused.IsValid());
  ASSERT_EQ(error, EAGAIN) << "the queue of this kernel is not full with one waiting client";

  const qint64 writerThread = ::gettid();
  bool writerWaited = false;
  QByteArray arrived;
  std::thread reader([&] {
    writerWaited = WaitUntilThreadPolls(writerThread);
    if (!GetParam().Freed) return;
    listener.Accept();  // the waiting client goes; the queue has room again
    arrived = listener.ReadMessage();
  });
  EXPECT_EQ(link.PostMessage(kTestPipe, QStringLiteral("x")), GetParam().Error);
  reader.join();
  EXPECT_TRUE(writerWaited) << "the writer never waited for the busy pipe";
  EXPECT_EQ(arrived, GetParam().Freed ? Utf16(QStringLiteral("x")) : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BusyPipeTest,
    ::testing::Values(TBusyCase{"FreedWithinTheSecond", true, ""},
                      TBusyCase{"StillBusy", false,
                                "Unable to open pipe. Error 0x0000000B: Resource temporarily unavailable"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(PipeLibraryTest, WritingFailsWithTheOpenErrorWhenNobodyServesThePipe) {
  const QString open = QStringLiteral("Unable to open pipe. Error 0x00000002: No such file or directory");
  EXPECT_EQ(mLink.PostMessageCheckCertCompany(kTestPipe, QStringLiteral("x")), QStringLiteral("Pipe error: ") + open);
  EXPECT_EQ(mLink.PostMessage(kTestPipe, QStringLiteral("x")), open);
  EXPECT_EQ(mLink.PostMessageCheckCertCompany(kPiloPipeName, QString()), "empty message");
  EXPECT_TRUE(mLog.filter(QStringLiteral("Total bytes sent")).isEmpty());
}

TEST_F(PipeLibraryTest, ThePipeIsASocketAnyoneMayWriteTo) {
  const QFileInfo socket(PipeSocketPath(kPiloPipeName));
  EXPECT_TRUE(socket.fileName().startsWith(QStringLiteral("Pilo20151029-%1-").arg(::geteuid())));
  EXPECT_EQ(socket.absolutePath(), mEnvironment.PipeFolder() + QStringLiteral("/users"));
  EXPECT_TRUE(socket.permissions().testFlag(QFileDevice::WriteOther));
  EXPECT_TRUE(socket.permissions().testFlag(QFileDevice::ReadOther));
}

TEST_F(PipeLibraryTest, ALivePipeIsNotTakenOverAndAStaleOneIs) {
  TPipeClientServer second(kPiloPipeName, QStringConverter::Utf16LE);
  EXPECT_FALSE(second.HasServer());
  EXPECT_EQ(second.ServerError(), "Error 0x00000062: Address already in use");

  const QString stale = PipeSocketPath(kTestPipe);
  { TPipeSocket::Listen(stale, 1); }  // closed, its file left behind as by a crash
  ASSERT_TRUE(QFileInfo::exists(stale));
  TPipeClientServer third(kTestPipe, QStringConverter::Utf16LE);
  EXPECT_TRUE(third.HasServer()) << third.ServerError().toStdString();
}

TEST(PipeServerLifetime, TheSocketGoesWithTheServer) {
  TPipeTestEnvironment environment;
  const QString path = PipeSocketPath(kTestPipe);
  {
    TPipeServer server(path, QStringConverter::Utf16LE);
    EXPECT_TRUE(QFileInfo::exists(path));
  }
  EXPECT_FALSE(QFileInfo::exists(path));
}

struct TBadWriterCase {
  const char* Name;
  int Bytes;  // what the writer sends before it falls silent (without ending its message)
  const char* LogLine;
};

class PipeBadWriterTest : public ::testing::TestWithParam<TBadWriterCase> {};

// A writer that is too slow or too long loses its connection; the pipe itself
// stays as it is, so the writers queued behind it are heard.
TEST_P(PipeBadWriterTest, IsDroppedAndThePipeServesTheNextWriter) {
  TPipeTestEnvironment environment;
  environment.WriteSetting("PipeMessageSizeLimit", "1000");
  const QString path = PipeSocketPath(kTestPipe);
  TPipeReaderRules rules;
  rules.ReadTimeoutMs = 300;
  TPipeServer server(path, QStringConverter::Utf16LE, rules);
  QStringList log;
  QStringList exceptions;
  QStringList received;
  server.SetOnLog([&](const QString& aLine) { log.append(aLine); });
  server.SetOnException([&](const QString& aText) { exceptions.append(aText); });
  server.SetOnReceivedMessage([&](const QString& aMessage, qint64, const QString&) { received.append(aMessage); });
  const ino_t before = InodeOf(path);
  ASSERT_NE(before, 0u);

  int error = 0;
  const TPipeSocket bad = TPipeSocket::Connect(path, error);
  ASSERT_TRUE(bad.IsValid()) << error;
  const QByteArray sent(GetParam().Bytes, 'x');
  ASSERT_EQ(bad.WriteAll(sent.constData(), sent.size(), error), sent.size());
  TPipeClientServer writer(QStringLiteral("\\\\.\\pipe\\Writer"), QStringConverter::Utf16LE);
  EXPECT_EQ(writer.PostMessage(kTestPipe, QStringLiteral("after")), "");

  ASSERT_TRUE(ProcessEventsUntil([&] { return !received.isEmpty(); })) << log.join('\n').toStdString();
  EXPECT_EQ(received, QStringList{"after"});
  EXPECT_TRUE(log.contains(QString::fromUtf8(GetParam().LogLine))) << log.join('\n').toStdString();
  EXPECT_TRUE(exceptions.isEmpty()) << exceptions.join('\n').toStdString();
  EXPECT_EQ(InodeOf(path), before) << "the pipe was made anew";
  EXPECT_TRUE(server.Serving());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PipeBadWriterTest,
    ::testing::Values(TBadWriterCase{"Silent", 0, "Read failed. Error 0x0000006E: Connection timed out"},
                      TBadWriterCase{"TooLong", 4000, "Incoming message dropped. It is longer than 1000 bytes"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A message of exactly the limit is whole; one byte more is not.
TEST(PipeMessageSizeLimit, IsTheLargestMessageTaken) {
  TPipeTestEnvironment environment;
  environment.WriteSetting("PipeMessageSizeLimit", "20");
  TPipeServer server(PipeSocketPath(kTestPipe), QStringConverter::Utf16LE);
  QStringList log;
  QStringList received;
  server.SetOnLog([&](const QString& aLine) { log.append(aLine); });
  server.SetOnReceivedMessage([&](const QString& aMessage, qint64, const QString&) { received.append(aMessage); });
  TPipeClientServer writer(QStringLiteral("\\\\.\\pipe\\Writer"), QStringConverter::Utf16LE);
  writer.PostMessage(kTestPipe, QStringLiteral("elevenchars"));  // 22 bytes
  EXPECT_EQ(writer.PostMessage(kTestPipe, QStringLiteral("tenchars!!")), "");  // 20 bytes
  ASSERT_TRUE(ProcessEventsUntil([&] { return !received.isEmpty(); }));
  EXPECT_EQ(received, QStringList{"tenchars!!"});
  EXPECT_TRUE(log.contains("Incoming message dropped. It is longer than 20 bytes")) << log.join('\n').toStdString();
}

}  // namespace
