#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

TEST(CommandLine, SwitchForms) {
  struct TCase {
    QStringList Arguments;
    const char* Name;
    QString Expected;
  };
  const TCase cases[] = {
      {{"username=X"}, "username", "X"},
      {{"-username=X"}, "username", "X"},
      {{"/USERNAME=X"}, "username", "X"},
      {{"-Username=X", "/password=Y"}, "password", "Y"},
      {{"username=a=b"}, "username", "a=b"},  // only the first "=" separates
      {{"username="}, "username", ""},
      {{"username"}, "username", ""},
      {{"--username=X"}, "username", ""},
      {{"usernames=X"}, "username", ""},
      {{"username=first", "username=second"}, "username", "first"},
      {{"password=p"}, "username", ""},
      {{}, "username", ""},
      {{"-password=p w d"}, "password", "p w d"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Arguments.join(' ').toStdString());
    EXPECT_EQ(CommandLineSwitch(c.Arguments, c.Name), c.Expected);
  }
}

// A pipe whose read end holds aText, as a starter hands a password over.
int PipeHolding(const QByteArray& aText) {
  int ends[2] = {-1, -1};
  if (pipe(ends) != 0) return -1;
  if (write(ends[1], aText.constData(), size_t(aText.size())) != aText.size()) return -1;
  close(ends[1]);
  return ends[0];
}

TEST(StartCredentials, ThePasswordComesFromTheDescriptorAndIsNotOnTheCommandLine) {
  const int fd = PipeHolding("s3cret pass\nnext line");
  ASSERT_GE(fd, 0);
  const QStringList arguments = {"username=demo@example.com", QStringLiteral("--password-fd=%1").arg(fd)};
  const TStartCredentials credentials = StartCredentials(arguments);
  EXPECT_EQ(credentials.Username, "demo@example.com");
  EXPECT_EQ(credentials.Password, "s3cret pass");
  EXPECT_FALSE(credentials.PasswordOnCommandLine);
  EXPECT_FALSE(arguments.join(u' ').contains("s3cret"));
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);  // read once, then closed
}

TEST(StartCredentials, ADescriptorWinsOverThePasswordSwitch) {
  const int fd = PipeHolding("from-pipe\r\n");
  ASSERT_GE(fd, 0);
  const TStartCredentials credentials =
      StartCredentials({"username=u", "password=visible", QStringLiteral("-Password-Fd=%1").arg(fd)});
  EXPECT_EQ(credentials.Password, "from-pipe");
  EXPECT_FALSE(credentials.PasswordOnCommandLine);
}

TEST(StartCredentials, ThePasswordSwitchStillWorksAndIsFlagged) {
  const TStartCredentials credentials = StartCredentials({"-Username=X", "/password=Y"});
  EXPECT_EQ(credentials.Username, "X");
  EXPECT_EQ(credentials.Password, "Y");
  EXPECT_TRUE(credentials.PasswordOnCommandLine);
  EXPECT_FALSE(StartCredentials({"username=X"}).PasswordOnCommandLine);
}

TEST(StartCredentials, ADescriptorThatIsNotOpenGivesNoPassword) {
  EXPECT_EQ(StartCredentials({"username=u", "--password-fd=987"}).Password, "");
  EXPECT_EQ(StartCredentials({"username=u", "--password-fd=x", "password=p"}).Password, "");
}

}  // namespace
