#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "comm/pipe/PipeClientServer.h"
#include "comm/pipe/PipeNames.h"
#include "comm/pipe/PipeSocket.h"
#include "tests/pipe/PipeTestSupport.h"

namespace {

constexpr uid_t kStranger = 12345;
const QString kWriterPipe = QStringLiteral("\\\\.\\pipe\\SocketPlacesWriter");

bool SetMode(const QString& aPath, mode_t aMode) { return ::chmod(QFile::encodeName(aPath).constData(), aMode) == 0; }

// The pipe folder as an older version set it up: every user may create sockets.
class PipeSocketPlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(UserPipeFolder()));
    ASSERT_TRUE(SetMode(QString::fromUtf8(mEnvironment.Path("")), 0755));
    ASSERT_TRUE(SetMode(mEnvironment.PipeFolder(), 01777));
    ASSERT_TRUE(SetMode(UserPipeFolder(), 01777));
  }

  // A live socket another user made at aPath (made here, then given away).
  void Plant(const QString& aPath) {
    mPlanted.push_back(TPipeSocket::Listen(aPath, 4));
    ASSERT_EQ(::lchown(QFile::encodeName(aPath).constData(), kStranger, kStranger), 0);
  }

  TPipeTestEnvironment mEnvironment;
  std::vector<TPipeSocket> mPlanted;
};

TEST_F(PipeSocketPlacesTest, TheToolsPipeIsTheUsersOwnUnderANameNobodyGuesses) {
  ASSERT_TRUE(SetMode(mEnvironment.PipeFolder(), 0755));
  TPipeClientServer tool(kPiloPipeName, QStringConverter::Utf16LE);
  ASSERT_TRUE(tool.HasServer()) << tool.ServerError().toStdString();
  const QFileInfo socket(PipeSocketPath(kPiloPipeName));
  EXPECT_EQ(socket.absolutePath(), UserPipeFolder());
  EXPECT_TRUE(socket.fileName().startsWith(QStringLiteral("Pilo20151029-%1-").arg(::geteuid())))
      << socket.fileName().toStdString();
  EXPECT_EQ(socket.fileName().size(), QStringLiteral("Pilo20151029-%1-").arg(::geteuid()).size() + 16);
  EXPECT_EQ(socket.ownerId(), ::geteuid());
  EXPECT_EQ(UserPipeSockets(kPiloPipeName, ::geteuid()), QStringList{socket.filePath()});
  EXPECT_TRUE(UserPipeSockets(kPiloPipeName, ::geteuid() + 1).isEmpty());
  EXPECT_EQ(PipeSocketPath(kRUCSPipeName), mEnvironment.PipeFolder() + QStringLiteral("/RUCS20151029"));
}

// Another user binds the names the tool would use first: the tool serves its
// pipe all the same and writers reach the tool, not the planted sockets.
TEST_F(PipeSocketPlacesTest, SocketsPlantedByAnotherUserChangeNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give sockets to another user";
  Plant(mEnvironment.PipeFolder() + QStringLiteral("/Pilo20151029"));
  const QString prefix = UserPipeFolder() + QStringLiteral("/Pilo20151029-%1-").arg(::geteuid());
  Plant(prefix);
  Plant(prefix + QStringLiteral("ffffffffffffffff"));

  TPipeClientServer tool(kPiloPipeName, QStringConverter::Utf16LE);
  ASSERT_TRUE(tool.HasServer()) << tool.ServerError().toStdString();
  QStringList received;
  tool.SetOnReceivedData([&](const QString& aMessage) { received.append(aMessage); });
  TPipeClientServer service(kWriterPipe, QStringConverter::Utf16LE);
  EXPECT_EQ(service.PostMessage(kPiloPipeName, QStringLiteral("{\"Event\":\"authme\"}")), "");
  EXPECT_TRUE(ProcessEventsUntil([&] { return !received.isEmpty(); }));
  EXPECT_EQ(received, QStringList{"{\"Event\":\"authme\"}"});
}

// The service's socket has a fixed name, so its folder must keep everyone
// else out: one that others can write is refused by the service.
TEST_F(PipeSocketPlacesTest, TheServiceServesOnlyInAFolderNobodyElseWrites) {
  TPipeClientServer service(kRUCSPipeName, QStringConverter::Utf16LE);
  EXPECT_FALSE(service.HasServer());
  EXPECT_EQ(service.ServerError(),
            QStringLiteral("Other users can change what is in the folder %1").arg(mEnvironment.PipeFolder()));
  EXPECT_FALSE(QFileInfo::exists(PipeSocketPath(kRUCSPipeName)));
}

// A writer does not follow a socket into a folder another user owns.
TEST_F(PipeSocketPlacesTest, AWriterRefusesASocketInAFolderOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder to another user";
  ASSERT_TRUE(SetMode(mEnvironment.PipeFolder(), 0755));
  TPipeClientServer service(kRUCSPipeName, QStringConverter::Utf16LE);
  ASSERT_TRUE(service.HasServer()) << service.ServerError().toStdString();
  ASSERT_EQ(::chown(QFile::encodeName(mEnvironment.PipeFolder()).constData(), kStranger, kStranger), 0);
  TPipeClientServer tool(kWriterPipe, QStringConverter::Utf16LE);
  EXPECT_EQ(
      tool.PostMessage(kRUCSPipeName, QStringLiteral("x")),
      QStringLiteral("The folder %1 belongs to another user (uid %2)").arg(mEnvironment.PipeFolder()).arg(kStranger));
}

}  // namespace
