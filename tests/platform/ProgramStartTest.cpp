#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ProgramStart.h"
#include "tests/platform/StandInRecords.h"

namespace {

// A program folder with the stand-in, and a folder first on PATH that may hold a recording pkexec.
class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mFolder.isValid());
    ASSERT_TRUE(QDir().mkpath(Path("bin")));
    ASSERT_TRUE(StandIn::Install(mProgram));
    mOldPath = qgetenv("PATH");
    // The old PATH stays behind the test's folder, so scripts still find the system's commands.
    qputenv("PATH", Path("bin").toUtf8() + ':' + mOldPath);
  }
  void TearDown() override { qputenv("PATH", mOldPath); }
  QString Path(const QString& aName) const { return mFolder.filePath(aName); }

  QTemporaryDir mFolder;
  // Built from mFolder, so it must be declared after it. The blanks in the name check that the
  // program's path is not split either.
  const QString mProgram = Path("Companion With Space");
  QByteArray mOldPath;
};

// Whatever a text holds, it reaches the program as one argument: nothing reads it as a shell would.
const QStringList kHostileArguments = {
    QStringLiteral("/downloadurl=https://example.com/files/a b.zip"),
    QStringLiteral("quote\"d 'and' single"),
    QStringLiteral("x; touch owned-by-semicolon"),
    QStringLiteral("$(touch owned-by-substitution)"),
    QStringLiteral("`touch owned-by-backquote`"),
    QStringLiteral("--help"),
    QString(),
    QStringLiteral("line\nbreak & | > owned-by-redirect"),
    QStringLiteral("ünïcödé"),
};

TEST_F(ProgramStartTest, ArgumentsArriveOneByOneInTheWorkingFolder) {
  ASSERT_EQ(StartProgram(mProgram, kHostileArguments, mFolder.path()), "");
  ASSERT_TRUE(StandIn::WaitForCalls(mProgram, 1));
  const QJsonObject call = StandIn::Calls(mProgram).first();
  EXPECT_EQ(StandIn::Arguments(call), kHostileArguments);
  EXPECT_EQ(call["WorkingFolder"].toString(), mFolder.path());
  EXPECT_FALSE(call["Elevated"].toBool());
  // The working folder is mFolder, so a shell running one of the embedded commands would leave its
  // file right here.
  for (const char* name : {"owned-by-semicolon", "owned-by-substitution", "owned-by-backquote", "owned-by-redirect"})
    EXPECT_FALSE(QFileInfo::exists(Path(name))) << name;
}

TEST_F(ProgramStartTest, ElevatedStartsGoThroughPkexecWithTheAbsolutePath) {
  // Has to be written before the start, which looks pkexec up on PATH; the script sets the mark
  // that is read back as "Elevated".
  ASSERT_TRUE(StandIn::WriteRecordingPkexec(Path("bin")));
  ASSERT_EQ(StartProgramElevated(mProgram, kHostileArguments, mFolder.path()), "");
  ASSERT_TRUE(StandIn::WaitForCalls(mProgram, 1));
  const QJsonObject call = StandIn::Calls(mProgram).first();
  EXPECT_TRUE(call["Elevated"].toBool());
  EXPECT_EQ(call["Program"].toString(), mProgram);
  EXPECT_EQ(StandIn::Arguments(call), kHostileArguments);
}

TEST_F(ProgramStartTest, FailuresAreTold) {
  // Leaves out the old PATH, so a pkexec installed on the machine can't be found and the message
  // doesn't depend on it.
  qputenv("PATH", Path("bin").toUtf8());
  EXPECT_EQ(StartProgramElevated(mProgram, {}, mFolder.path()),
            "Companion With Space could not be started with administrator rights: pkexec is not installed");
  EXPECT_NE(StartProgram(Path("missing"), {}, mFolder.path()), "");
  EXPECT_TRUE(StandIn::Calls(mProgram).isEmpty());
}

}  // namespace
