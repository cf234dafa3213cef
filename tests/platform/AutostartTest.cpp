/*
 * Exercises writing, locating and deleting autostart desktop entries inside a configuration folder
 * made for the test. Each test creates its TIsolatedUserEnvironment before the first autostart
 * call, because the entry's path is derived from that environment. What was written is read back
 * as raw bytes, so the escaping is checked as it stands on disk.
 */
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include "platform/Autostart.h"
#include "tests/IsolatedUserEnvironment.h"

namespace {

// A file that cannot be opened reads as empty, so a missing entry shows up as failed expectations
// in the caller.
QByteArray ReadAll(const QString& aPath) {
  QFile file(aPath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Autostart, EntriesLieInTheUsersAutostartFolder) {
  TIsolatedUserEnvironment user;
  EXPECT_EQ(AutostartEntryFile("Pelmora Outlook Exporter"),
            QString::fromUtf8(user.Path("config")) + "/autostart/Pelmora Outlook Exporter.desktop");
}

// Exec quotes the program so that blanks, quotes, '$', '`', '\' and '%' stay part of its path.
TEST(Autostart, ExecQuotesTheProgram) {
  struct TCase {
    const char* Program;
    const char* Exec;
  };
  // Two layers of escaping add up. Quoting for Exec puts a backslash before a quote, '$', '`' or
  // '\', and the rules for string values then double each backslash. So c\d becomes c\\d and then
  // c\\\\d, while a"b becomes a\"b and then a\\"b. A percent sign is only doubled, as a single one
  // would start a field code.
  const TCase cases[] = {
      {"/usr/lib/tool/OutlookExporter", R"(Exec="/usr/lib/tool/OutlookExporter")"},
      {"/opt/My Tools/OutlookExporter", R"(Exec="/opt/My Tools/OutlookExporter")"},
      {R"(/opt/a"b/$(x)/`y`/100%/c\d/OutlookExporter)",
       R"(Exec="/opt/a\\"b/\\$(x)/\\`y\\`/100%%/c\\\\d/OutlookExporter")"},
  };
  TIsolatedUserEnvironment user;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Program);
    ASSERT_TRUE(WriteAutostartEntry("Pelmora Outlook Exporter", QString::fromUtf8(c.Program)));
    const QByteArray entry = ReadAll(AutostartEntryFile("Pelmora Outlook Exporter"));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\nType=Application\nName=Pelmora Outlook Exporter\n")) << entry.data();
    // Comparing whole lines also catches anything left before or after the quoted program.
    EXPECT_TRUE(entry.split('\n').contains(QByteArray(c.Exec))) << entry.data();
  }
}

TEST(Autostart, DeletingRemovesTheEntryAndAMissingOneIsNoFailure) {
  TIsolatedUserEnvironment user;
  ASSERT_TRUE(WriteAutostartEntry("Pelmora Outlook Exporter", "/opt/tool/OutlookExporter"));
  ASSERT_TRUE(QFileInfo::exists(AutostartEntryFile("Pelmora Outlook Exporter")));
  EXPECT_TRUE(DeleteAutostartEntry("Pelmora Outlook Exporter"));
  EXPECT_FALSE(QFileInfo::exists(AutostartEntryFile("Pelmora Outlook Exporter")));
  EXPECT_TRUE(DeleteAutostartEntry("Pelmora Outlook Exporter"));
}

}  // namespace
