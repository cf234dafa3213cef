/*
 * Tests how targets turn into URLs, how files and addresses are opened with the user's programs,
 * and which text editor is picked. The URL test is a plain table; the rest run on ShellOpenTest,
 * which builds a small desktop in a temporary folder and points the XDG variables and PATH at it.
 * A test then adds desktop entries, a mimeapps.list and shell scripts as handlers, which leave
 * files behind as proof that they ran. TearDown restores the saved environment, as it is shared by
 * the whole process.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/Shell.h"

namespace {

TEST(Shell, TargetsNameAddressesFilesOrWebAddresses) {
  struct TCase {
    const char* Target;
    const char* Url;
  };
  const TCase cases[] = {
      {"https://www.example.com/help", "https://www.example.com/help"},
      {"http://intranet/x", "http://intranet/x"},
      {"www.example.com", "https://www.example.com"},
      {"  example.com/support?topic=1 ", "https://example.com/support?topic=1"},
      {"mailto:help@example.com", "mailto:help@example.com"},
      {"/opt/tool/Manual.pdf", "file:///opt/tool/Manual.pdf"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Target);
    EXPECT_EQ(ShellTargetUrl(QString::fromUtf8(c.Target)).toString(), QString::fromUtf8(c.Url));
  }
}

// The user's desktop as the opener sees it: its folders, nothing of the machine's.
class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared as well as saved, because a desktop name or session variable left over from the
    // machine could send the opener to that desktop's own tools.
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                             "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "DISPLAY", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                             "BROWSER", "PATH"}) {
      mSaved.emplace_back(name, qgetenv(name));
      qunsetenv(name);
    }
    qputenv("XDG_DATA_HOME", Path("data").toUtf8());
    // Still needed for the opener and for the commands the handler scripts call, such as touch.
    qputenv("PATH", "/usr/bin:/bin");
    qputenv("BROWSER", "false");  // no browser of the machine's answers for the user's desktop
    // The machine's file types, but none of its programs.
    ASSERT_TRUE(QDir().mkpath(Path("share")));
    // Linked so that Manual.pdf is recognised as application/pdf. The applications folder next to
    // it is left out on purpose, or an installed viewer would open the file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/mime"), Path("share/mime")));
    qputenv("XDG_DATA_DIRS", Path("share").toUtf8());
    qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", Path("none").toUtf8());
    QFile manual(Path("Manual.pdf"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    // Enough of a PDF to be recognised by its content as well as by its name.
    manual.write("%PDF-1.4\n%%EOF\n");
  }
  void TearDown() override {
    // A null value means the variable was not set before, so it is removed again; setting it to an
    // empty text would not be the same for every reader.
    for (const auto& [name, value] : mSaved) value.isNull() ? qunsetenv(name) : qputenv(name, value);
  }
  QString Path(const QString& aName) const { return mFolder.filePath(aName); }
  // True only if the file took the whole text, so a half-written script or entry stops the test at
  // its ASSERT.
  static bool Write(const QString& aPath, const QByteArray& aText) {
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aText) == aText.size();
  }

  QTemporaryDir mFolder;
  std::vector<std::pair<const char*, QByteArray>> mSaved;
};

TEST_F(ShellOpenTest, AFileNoProgramOpensIsReported) {
  // No desktop entry exists at this point, so nothing claims the file type. The message names the
  // file without its folder.
  const QString error = ShellOpen(Path("Manual.pdf"));
  EXPECT_TRUE(error.startsWith("No program on this computer opens \"Manual.pdf\"")) << error.toStdString();
}

TEST_F(ShellOpenTest, AFileIsOpenedWithTheUsersProgramForIt) {
  ASSERT_TRUE(QDir().mkpath(Path("data/applications")) && QDir().mkpath(Path("config")));
  // The script leaves "Manual.pdf.opened" beside the file it is given, which shows both that it
  // ran and that it got the right path.
  ASSERT_TRUE(Write(Path("opener.sh"), "#!/bin/sh\ntouch \"$1.opened\"\n"));
  QFile::setPermissions(Path("opener.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_TRUE(Write(Path("data/applications/test-viewer.desktop"),
                    "[Desktop Entry]\nType=Application\nName=Viewer\nMimeType=application/pdf;\nExec=" +
                        Path("opener.sh").toUtf8() + " %f\n"));
  // The entry says what the viewer can open; this list makes it the user's default for the type.
  ASSERT_TRUE(Write(Path("config/mimeapps.list"), "[Default Applications]\napplication/pdf=test-viewer.desktop\n"));

  qputenv("DISPLAY", ":99");  // the opener asks the desktop only when there is a display
  EXPECT_EQ(ShellOpen(Path("Manual.pdf")), "");
  QElapsedTimer timer;
  // ShellOpen may return before the viewer has run, so the mark is waited for, up to 10 s.
  timer.start();
  while (!QFile::exists(Path("Manual.pdf.opened")) && timer.elapsed() < 10000) QThread::msleep(20);
  EXPECT_TRUE(QFile::exists(Path("Manual.pdf.opened")));
}

// A desktop entry for aMimeType that runs aProgram, made the user's default.
void MakeDefaultEntry(const QString& aFolder, const QString& aMimeType, const QString& aProgram) {
  // Both folders are the ones SetUp has put into XDG_DATA_HOME and XDG_CONFIG_HOME. The entry's
  // name is fixed, so a second call in one test would replace the first handler.
  QDir().mkpath(aFolder + "/data/applications");
  QDir().mkpath(aFolder + "/config");
  QFile entry(aFolder + "/data/applications/test-handler.desktop");
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  // Uses %u, which hands the program an address as it is, where the PDF viewer's entry takes a
  // local file with %f.
  entry.write("[Desktop Entry]\nType=Application\nName=Handler\nMimeType=" + aMimeType.toUtf8() + ";\nExec=" +
              aProgram.toUtf8() + " %u\n");
  QFile list(aFolder + "/config/mimeapps.list");
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write("[Default Applications]\n" + aMimeType.toUtf8() + "=test-handler.desktop\n");
}

// Writes a script and makes it executable for its owner. The ASSERT leaves only this helper, so a
// caller goes on after a failure, though the test is marked as failed.
void MakeProgram(const QString& aPath, const QByteArray& aScript) {
  QFile file(aPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(aScript);
  // Closed before anyone runs it: the text must be on disk, and Linux refuses to execute a file
  // that is still open for writing.
  file.close();
  QFile::setPermissions(aPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ShellOpenTest, AnAddressNothingOpensIsReportedOnceTheOpenerGivesUp) {
  const QString error = ShellOpenAndWait(QStringLiteral("https://crm.example/contact?id=7"), 30000, {});
  EXPECT_TRUE(error.startsWith("No program on this computer opens")) << error.toStdString();
}

TEST_F(ShellOpenTest, AnAddressIsOpenedByTheUsersHandlerBeforeTheWaitEnds) {
  // printf '%s' writes the address without a line break, so the file can be compared with it byte
  // for byte.
  MakeProgram(Path("handler.sh"), "#!/bin/sh\nprintf '%s' \"$1\" > \"" + Path("handled").toUtf8() + "\"\n");
  MakeDefaultEntry(mFolder.path(), QStringLiteral("x-scheme-handler/https"), Path("handler.sh"));
  qputenv("DISPLAY", ":99");
  EXPECT_EQ(ShellOpenAndWait(QStringLiteral("https://crm.example/contact?id=7"), 30000, {}), "");
  QFile handled(Path("handled"));
  // Read at once, without polling: ShellOpenAndWait is expected to return success only after the
  // handler has finished.
  ASSERT_TRUE(handled.open(QIODevice::ReadOnly));
  EXPECT_EQ(handled.readAll(), "https://crm.example/contact?id=7");
}

TEST_F(ShellOpenTest, TheTextEditorIsTheDesktopsDefaultForPlainText) {
  // Never run, just looked up, so an empty script will do.
  MakeProgram(Path("my-editor"), "#!/bin/sh\n");
  MakeDefaultEntry(mFolder.path(), QStringLiteral("text/plain"), Path("my-editor"));
  EXPECT_EQ(DefaultTextEditor(), Path("my-editor"));
}

TEST_F(ShellOpenTest, WithoutADefaultTheFirstCommonEditorInstalledIsTaken) {
  ASSERT_TRUE(QDir().mkpath(Path("bin")));
  // Both editors are installed and no default is set, so the result depends on the order of the
  // built-in list, where mousepad comes before geany.
  MakeProgram(Path("bin/mousepad"), "#!/bin/sh\n");
  MakeProgram(Path("bin/geany"), "#!/bin/sh\n");
  // The test's folder leads, so its mousepad is found before one in /usr/bin.
  qputenv("PATH", (Path("bin") + ":/usr/bin:/bin").toUtf8());
  const QString editor = DefaultTextEditor();
  // The machine's own editors come first only when they are earlier in the list.
  for (const char* earlier : {"gedit", "gnome-text-editor", "kate", "kwrite"})
    if (!QStandardPaths::findExecutable(QString::fromLatin1(earlier)).isEmpty()) GTEST_SKIP() << earlier << " is installed";
  // Reached only if none of the editors earlier in the list is installed; otherwise that one would
  // rightly be the answer and the test is skipped.
  EXPECT_EQ(editor, Path("bin/mousepad"));
}

}  // namespace
