// Runs on a real X display (xvfb-run), without and with a window manager.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>
#include <vector>
#include <signal.h>

#include "platform/SyntheticKeys.h"
#include "platform/TopLevelWindows.h"
#include "scripts/ScreenpopExecuter2014.h"
#include "scripts/ScreenpopWindows.h"
#include "scripts/ScriptTestRun.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

using TScript = TVantiro2014CommunicationReplicatorScriptRecord;
// An upper limit, not a pause: WaitUntil returns as soon as its condition holds.
constexpr int kWaitMs = 15000;

// Asks every 20 ms and handles this thread's events in between, so callbacks and process signals
// still get through. The condition is asked at least twice even on success, so it must bear
// repeating and must stay true once it is.
bool WaitUntil(const std::function<bool()>& aDone, int aMs = kWaitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!aDone() && timer.elapsed() < aMs) QTest::qWait(20);
  // Asked once more after the limit, so a condition that came true during the last pause still
  // counts.
  return aDone();
}

QString TargetProgram() { return qEnvironmentVariable("RCT_TEST_TARGET"); }

// A window of the test program: what it was sent arrives in its record file.
class TTarget {
 public:
  // The variables go into the child's environment alone and leave this process as it is. Starting
  // does not wait for the window; WaitReady does that.
  TTarget(const QString& aRecord, const QString& aProgram, const QStringList& aArguments) : mRecord(aRecord) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("RCT_TARGET_RECORD"), aRecord);
    mProcess.setProcessEnvironment(environment);
    mProcess.start(aProgram, aArguments);
  }
  ~TTarget() {
    // Read before the kill, because QProcess forgets the process id once the process has ended,
    // and the wait for its windows still needs it.
    const qint64 processId = mProcess.processId();
    // Lets a target run again that a test has halted with SIGSTOP.
    kill(pid_t(processId), SIGCONT);
    mProcess.kill();
    mProcess.waitForFinished(5000);
    // Without this wait the next test could still find the old window in the list. It also has to
    // come before the slot is taken, which is not free until the display server has dropped the
    // program.
    WaitUntil([processId] { return WindowOf(processId) == 0; });
    HoldFreedConnectionSlot();
  }

  // The display server gives the next program the freed connection slot, and
  // with it the very window ids of the program that just ended; a window
  // manager still busy with the old windows then mistakes the new ones for
  // them. A connection kept open here takes the slot, so every program's
  // windows have ids of their own.
  static void HoldFreedConnectionSlot() {
    struct THeld {
      std::vector<Display*> Connections;
      ~THeld() {
        for (Display* display : Connections) XCloseDisplay(display);
      }
    };
    // Static, so the connections add up over the tests, one for each ended target, and are closed
    // when the test program exits.
    static THeld held;
    if (Display* display = XOpenDisplay(nullptr)) held.Connections.push_back(display);
  }

  bool WaitReady() {
    // Both are needed: the target writes "ready" from its own event loop, while the window may
    // take longer to appear in the list, above all under a window manager.
    return WaitUntil([this] { return Lines().contains("ready") && Window() != 0; });
  }
  qint64 ProcessId() const { return mProcess.processId(); }
  quint64 Window() const { return WindowOf(ProcessId()); }
  // Gives the topmost window of the process, since the list runs from top to bottom, or 0 when it
  // has none.
  static quint64 WindowOf(qint64 aProcessId) {
    for (const TTopLevelWindow& window : TTopLevelWindows::List())
      if (window.ProcessId == aProcessId) return window.Handle;
    return 0;
  }

  QStringList Lines() const { return ReadLines(mRecord); }
  static QStringList ReadLines(const QString& aRecord) {
    QFile file(aRecord);
    // The target creates the file with its first line, so a missing file means that nothing has
    // been received yet. The callers ask again.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  // The target writes the whole content of its input box at every change, so the last text line is
  // the current one. Typing "ab" leaves "text 61" and "text 6162", and the result is "ab".
  static QString TextIn(const QString& aRecord) {
    QString text;
    for (const QString& line : ReadLines(aRecord))
      if (line.startsWith("text ")) text = QString::fromUtf8(QByteArray::fromHex(line.mid(5).toLatin1()));
    return text;
  }
  QString Text() const { return TextIn(mRecord); }
  bool WaitForText(const QString& aText) const {
    return WaitUntil([&] { return Text() == aText; });
  }

 private:
  QString mRecord;
  QProcess mProcess;
};

// A window of this test program standing in for the tool: it counts the keys it is sent.
class TToolStandIn {
 public:
  // Made with plain Xlib on a connection of its own, so it does not depend on the platform Qt runs
  // on in this process.
  TToolStandIn() : mDisplay(XOpenDisplay(nullptr)) {
    mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 40, 40, 320, 120, 0, 0, 0xFFFFFF);
    XStoreName(mDisplay, mWindow, "Tool Stand-In");
    // Xlib expects properties of format 32 as an array of long, even where long has 64 bits.
    const long processId = getpid();
    // This property ties the window to this process. XCreateSimpleWindow does not set it, and
    // without it the window would not be known as the tool's own.
    XChangeProperty(mDisplay, mWindow, XInternAtom(mDisplay, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&processId), 1);
    XSelectInput(mDisplay, mWindow, KeyPressMask | KeyReleaseMask);
    XMapRaised(mDisplay, mWindow);
    // Waits until the server has handled the requests, so the window exists before anyone looks
    // for it over another connection.
    XSync(mDisplay, False);
  }
  ~TToolStandIn() {
    XDestroyWindow(mDisplay, mWindow);
    XCloseDisplay(mDisplay);
  }
  quint64 Window() const { return mWindow; }
  bool TakeFocus() const {
    // A focus change is a request that may take effect late or be overruled by a window manager,
    // so it is repeated until the window really is the active one.
    return WaitUntil([this] { return TTopLevelWindows::Focus(mWindow) && OwnWindowActive(); });
  }
  // Keys that reached it so far; the round trip makes sure every key sent before has arrived.
  int KeyPresses() {
    XSync(mDisplay, False);
    XEvent event;
    // Does not block, and takes the events off the queue, so the count has to add up over several
    // calls. Releases are removed as well but not counted.
    while (XCheckWindowEvent(mDisplay, mWindow, KeyPressMask | KeyReleaseMask, &event))
      if (event.type == KeyPress) ++mKeyPresses;
    return mKeyPresses;
  }

 private:
  Display* mDisplay;
  ::Window mWindow = 0;
  int mKeyPresses = 0;
};

class ScreenpopDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body, so no test needs its own check for a display.
    if (!TTopLevelWindows::Available()) GTEST_SKIP() << "no X display";
    // A window manager started along with the tests may need a moment. Without this variable the
    // tests run at once, with or without one.
    if (qEnvironmentVariableIsSet("RCT_EXPECT_WINDOW_MANAGER")) {
      ASSERT_TRUE(WaitUntil([] { return TTopLevelWindows::WindowManagerRunning(); }));
    }
  }

  std::unique_ptr<TTarget> Start(const QString& aTitle, const QStringList& aExtra = {},
                                 const QString& aProgram = TargetProgram()) {
    // The record is named after the title, so two targets in one test need different titles or
    // they would write to the same file.
    auto target = std::make_unique<TTarget>(mFolder.filePath(aTitle + ".record"), aProgram,
                                            QStringList{aTitle} + aExtra);
    // ASSERT cannot be used in a function that returns a value, so a target that never got ready
    // is reported and still handed back.
    EXPECT_TRUE(target->WaitReady()) << aTitle.toStdString();
    return target;
  }
  // The test program under another name, so a path criterion can tell them apart.
  QString Copy(const QString& aName) {
    const QString copy = mFolder.filePath(aName);
    QFile::copy(TargetProgram(), copy);
    QFile(copy).setPermissions(QFile(TargetProgram()).permissions());
    return copy;
  }
  // Names the file as Start does, which lets a test read what a program received that was started
  // by the executer and has no TTarget.
  QString Record(const QString& aTitle) { return mFolder.filePath(aTitle + ".record"); }

 public:
  // Public and static because RunWithAPause, which is not part of the fixture, builds its script
  // with it.
  static TScript FindScript(const QString& aCaption, const QString& aPath, const QString& aTyped) {
    TScript script;
    script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeFindApplication;
    script.ApplicationCaption = aCaption;
    script.ApplicationExePath = aPath;
    script.KeyStrokes.append({0, 185, aTyped});
    return script;
  }

 protected:
  QTemporaryDir mFolder;
  TScreenpopExecuter2014 mExecuter;
};

TEST_F(ScreenpopDesktop, ListsWindowsTopFirstWithTitleProgramAndIcon) {
  const auto lower = Start("Lower Window");
  // The title has 13 + 140 = 153 characters, more than the list keeps: the 129 expected below are
  // the first 13 and 116 times x.
  const auto upper = Start(QString::fromUtf8("Upper Wïndow ") + QString(140, u'x'));
  ASSERT_TRUE(TTopLevelWindows::Focus(upper->Window()));
  const QList<TTopLevelWindow> windows = TTopLevelWindows::List();
  qsizetype lowerAt = -1;
  qsizetype upperAt = -1;
  for (qsizetype i = 0; i < windows.size(); ++i) {
    if (windows[i].Handle == lower->Window()) lowerAt = i;
    if (windows[i].Handle == upper->Window()) upperAt = i;
  }
  ASSERT_GE(lowerAt, 0);
  ASSERT_GE(upperAt, 0);
  EXPECT_LT(upperAt, lowerAt);
  const TTopLevelWindow& window = windows[upperAt];
  EXPECT_EQ(window.Title, (QString::fromUtf8("Upper Wïndow ") + QString(140, u'x')).left(129));
  EXPECT_EQ(window.ProcessId, upper->ProcessId());
  // The canonical path is compared because the listed one has its symbolic links resolved.
  EXPECT_EQ(window.ExecutablePath, QFileInfo(TargetProgram()).canonicalFilePath());
  // The entries are compared by position, which holds as long as no window opens, closes or
  // changes its place between the two calls.
  const QList<TTopLevelWindow> withoutPaths = TTopLevelWindows::ListWithoutPaths();
  ASSERT_EQ(withoutPaths.size(), windows.size());
  for (qsizetype i = 0; i < windows.size(); ++i) {
    EXPECT_EQ(withoutPaths[i].Handle, windows[i].Handle);
    EXPECT_EQ(withoutPaths[i].Title, windows[i].Title);
    EXPECT_EQ(withoutPaths[i].ProcessId, windows[i].ProcessId);
    EXPECT_EQ(withoutPaths[i].Minimised, windows[i].Minimised);
    EXPECT_TRUE(withoutPaths[i].ExecutablePath.isEmpty());
  }
  const QImage icon = TTopLevelWindows::Icon(window.Handle, 16);
  ASSERT_FALSE(icon.isNull());
  // The target fills its 16 by 16 icon with red, so the pixel in the middle must be red whatever
  // happens at the edges.
  EXPECT_EQ(icon.pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(TTopLevelWindows::ActiveWindow(), window.Handle);
}

struct TChoiceCase {
  const char* Name;
  QString Caption;
  QString Path;
  QString Chosen;  // title of the window that receives the typed text
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in ::testing::Test a
// second time, next to the one from ScreenpopDesktop.
class WindowChoice : public ScreenpopDesktop, public ::testing::WithParamInterface<TChoiceCase> {};

TEST_P(WindowChoice, TypesIntoTheChosenWindow) {
  const auto ledger = Start("Alpha Ledger");
  const auto notes = Start("Beta Notes");
  // Last started, so on top: it matches the caption "notes" but not the path.
  const auto other = Start("Gamma Notes", {}, Copy("other_program"));
  const QString typed = QString::fromLatin1(GetParam().Name);
  EXPECT_EQ(mExecuter.ExecutePopup(FindScript(GetParam().Caption, GetParam().Path, typed)), "");
  EXPECT_TRUE(WaitUntil([&] { return TTarget::TextIn(Record(GetParam().Chosen)) == typed; }))
      << TTarget::TextIn(Record(GetParam().Chosen)).toStdString();
}

// "LEDGER" finds "Alpha Ledger" whatever the case of its letters. "notes" fits both Beta and
// Gamma, but Gamma runs from other_program, so the path leaves Beta. The last case relies on the
// test program's file name containing screenpop_test_target.
INSTANTIATE_TEST_SUITE_P(
    Criteria, WindowChoice,
    ::testing::Values(TChoiceCase{"CaptionOnly", "LEDGER", "", "Alpha Ledger"},
                      TChoiceCase{"PathOnly", "", "/other_program", "Gamma Notes"},
                      TChoiceCase{"BothCriteriaPreferTheWindowMatchingBoth", "notes", "screenpop_test_target",
                                  "Beta Notes"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(ScreenpopDesktop, MinimisedTargetIsRestoredAndTypedInto) {
  if (!TTopLevelWindows::WindowManagerRunning()) GTEST_SKIP() << "minimising needs a window manager";
  const auto other = Start("Other Window");
  const auto target = Start("Minimised Target", {"--minimised"});
  // The window manager minimises in its own time. Started too early, the script would meet an
  // ordinary window and restoring would go untested.
  ASSERT_TRUE(WaitUntil([&] {
    for (const TTopLevelWindow& window : TTopLevelWindows::List())
      if (window.Handle == target->Window()) return window.Minimised;
    return false;
  }));
  EXPECT_EQ(mExecuter.ExecutePopup(FindScript("minimised target", "", "restored")), "");
  EXPECT_TRUE(target->WaitForText("restored"));
  EXPECT_EQ(TTopLevelWindows::ActiveWindow(), target->Window());
}

TEST_F(ScreenpopDesktop, StartsTheProgramWhenNoWindowMatches) {
  // A copy under its own name, so that no open window fits the path and the started program can be
  // recognised afterwards.
  const QString program = Copy("started_program");
  // What the started program inherits from this process.
  qputenv("RCT_TARGET_RECORD", Record("started").toUtf8());
  // Qt chose this process's platform when it started, so the change reaches only programs started
  // from here. It is set back right after the popup.
  qputenv("QT_QPA_PLATFORM", "xcb");
  TScript script = FindScript("no such window", program, "started");
  script.ApplicationStartWhenNotActive = true;
  EXPECT_EQ(mExecuter.ExecutePopup(script), "");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  EXPECT_TRUE(WaitUntil([&] { return TTarget::TextIn(Record("started")) == "started"; }))
      << TTarget::ReadLines(Record("started")).join(u' ').toStdString();
  // No TTarget owns the started program, so the test has to find it by its path and end it.
  for (const TTopLevelWindow& window : TTopLevelWindows::List())
    if (window.ExecutablePath == program) kill(pid_t(window.ProcessId), SIGTERM);
  script.ApplicationStartWhenNotActive = false;
  EXPECT_EQ(mExecuter.ExecutePopup(FindScript("no such window", "/nowhere/program", "x")),
            "Unable to find the application");
}

TEST_F(ScreenpopDesktop, EveryUsKeyTypesItsCharacter) {
  const auto target = Start("Key Target");
  ASSERT_TRUE(TTopLevelWindows::Focus(target->Window()));
  // The window being active is not enough: a key sent before the input box has the focus would not
  // be typed into it.
  ASSERT_TRUE(WaitUntil([&] { return target->Lines().contains("focus"); }));
  const std::unique_ptr<TSyntheticKeys> keys = CreateSyntheticKeys();
  ASSERT_TRUE(keys);
  QString expected;
  const auto press = [&](quint32 aVirtualKey, QChar aCharacter) {
    ASSERT_TRUE(keys->Key(aVirtualKey, true)) << aVirtualKey;
    ASSERT_TRUE(keys->Key(aVirtualKey, false)) << aVirtualKey;
    expected += aCharacter;
  };
  // The codes of letters are their capitals in ASCII, and without Shift they type small letters:
  // 'C' is 67, and 67 - 65 + 97 = 99 is 'c'.
  for (quint32 code = 'A'; code <= 'Z'; ++code) press(code, QChar(char16_t(code - 'A' + 'a')));
  for (quint32 code = '0'; code <= '9'; ++code) press(code, QChar(char16_t(code)));
  // Minus and slash appear twice because 106 to 111 are keys of the number pad, which must type
  // the same characters as the main keys.
  const std::pair<quint32, char> punctuation[] = {{32, ' '},  {186, ';'}, {187, '='}, {188, ','},  {189, '-'},
                                                  {190, '.'}, {191, '/'}, {192, '`'}, {219, '['},  {220, '\\'},
                                                  {221, ']'}, {222, '\''}, {106, '*'}, {107, '+'}, {109, '-'},
                                                  {111, '/'}};
  for (const auto& [code, character] : punctuation) press(code, QLatin1Char(character));
  EXPECT_TRUE(target->WaitForText(expected)) << target->Text().toStdString();
}

TEST_F(ScreenpopDesktop, KeysWithoutCharactersArrive) {
  const auto target = Start("Named Keys");
  ASSERT_TRUE(TTopLevelWindows::Focus(target->Window()));
  const std::pair<quint32, int> named[] = {
      {8, Qt::Key_Backspace}, {13, Qt::Key_Return}, {27, Qt::Key_Escape}, {33, Qt::Key_PageUp},
      {34, Qt::Key_PageDown}, {35, Qt::Key_End},    {36, Qt::Key_Home},   {37, Qt::Key_Left},
      {38, Qt::Key_Up},       {39, Qt::Key_Right},  {40, Qt::Key_Down},   {45, Qt::Key_Insert},
      {46, Qt::Key_Delete},   {112, Qt::Key_F1},    {123, Qt::Key_F12},   {19, Qt::Key_Pause}};
  TScript script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeFindApplication;
  script.ApplicationCaption = QStringLiteral("Named Keys");
  QStringList expected;
  // Everything goes out in one script and is compared as a whole list, so a key that is lost,
  // doubled or out of order fails the test.
  for (const auto& [code, qtKey] : named) {
    script.KeyStrokes.append({0, code, {}});
    expected.append(QString::number(qtKey));
  }
  EXPECT_EQ(mExecuter.ExecutePopup(script), "");
  const auto received = [&] {
    QStringList keys;
    for (const QString& line : target->Lines())
      if (line.startsWith("key ")) keys.append(line.split(u' ').value(1));
    return keys;
  };
  EXPECT_TRUE(WaitUntil([&] { return received() == expected; })) << received().join(u' ').toStdString();
}

struct TChordCase {
  const char* Name;
  quint32 Modifiers;
  quint32 VirtualKey;
  QString Line;  // "key <qt key> <modifiers>" or, with a keysym, the whole line
};

class Chords : public ScreenpopDesktop, public ::testing::WithParamInterface<TChordCase> {};

TEST_P(Chords, ArriveWithTheirModifiers) {
  const auto target = Start("Chord Target");
  TScript script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeFindApplication;
  script.ApplicationCaption = QStringLiteral("Chord Target");
  script.KeyStrokes.append({GetParam().Modifiers, GetParam().VirtualKey, {}});
  EXPECT_EQ(mExecuter.ExecutePopup(script), "");
  // Looks for one matching line among several, because pressing the modifiers writes key lines of
  // their own.
  EXPECT_TRUE(WaitUntil([&] {
    for (const QString& line : target->Lines())
      if (line.startsWith(GetParam().Line)) return true;
    return false;
  })) << target->Lines().join(u'\n').toStdString();
}

// Qt's modifier values add up: Shift is 33554432 and Control 67108864, together 100663296. Two
// modifiers share one number, a byte each, so 162 | (160 << 8) is 41122. The blank at the end of a
// line keeps a longer number from matching.
INSTANTIATE_TEST_SUITE_P(
    Keys, Chords,
    ::testing::Values(TChordCase{"ShiftA", 160, 'A', "key 65 33554432 "},
                      TChordCase{"ControlShiftB", 162 | (160 << 8), 'B', "key 66 100663296 "},
                      TChordCase{"AltX", 18, 'X', "key 88 134217728 "},
                      TChordCase{"RightAlt", 0, 194, "key 16777251 134217728 65514"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(ScreenpopDesktop, TypedCallFieldsArriveExactly) {
  const auto target = Start("Typing Target");
  const QString value = QString::fromUtf8("Zoë \"Z\", 你好 😀 ÆØÅ ß €");
  TScript script = FindScript("typing target", "", "#(Caller name)");
  // Fills the placeholder in the text to type, so it has to run before ExecutePopup. Unlike in
  // program arguments, the quotes in the value must arrive as they are.
  mExecuter.PrepareScriptRecord(script, {}, {{"Caller name", value}});
  EXPECT_EQ(mExecuter.ExecutePopup(script), "");
  EXPECT_TRUE(target->WaitForText(value)) << target->Text().toStdString();
}

TEST_F(ScreenpopDesktop, StoppedProgramDoesNotHoldUpTheSearch) {
  const auto stopped = Start("Stopped Window");
  const quint64 window = stopped->Window();
  // A halted process answers no messages, but its window and title stay with the display server,
  // so the search must manage with those. The target's destructor wakes it again.
  ASSERT_EQ(kill(pid_t(stopped->ProcessId()), SIGSTOP), 0);
  EXPECT_EQ(FindApplicationWindow(TTopLevelWindows::List(), SearchCriterion("stopped window"), QString()), window);
}

// ---- the right window, and never the tool itself ---------------------------------------------

TScript StartScript(const QString& aProgram, const QString& aTyped) {
  TScript script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenApplication;
  script.ApplicationExePath = aProgram;
  // Text first and then a Return, so a stray run would show in the tool's key count even if the
  // text did not get through.
  script.KeyStrokes = {{0, 185, aTyped}, {0, 13, {}}};
  return script;
}

TEST_F(ScreenpopDesktop, AStartedProgramThatEndsAtOnceGetsNoKeysAndNeitherDoesTheTool) {
  TToolStandIn tool;
  // The tool has to be active first. Otherwise keys sent blindly to the active window would go
  // elsewhere, and a count of zero would prove nothing.
  ASSERT_TRUE(tool.TakeFocus());
  // No window will ever come, so the wait for one is kept short.
  mExecuter.SetStartWaitMs(1500);
  EXPECT_EQ(mExecuter.ExecutePopup(StartScript("/bin/true", "typed")),
            "The window of the started application was not found");
  EXPECT_EQ(tool.KeyPresses(), 0);
}

TEST_F(ScreenpopDesktop, TheToolsOwnWindowIsNeverFound) {
  TToolStandIn tool;
  ASSERT_TRUE(tool.TakeFocus());
  EXPECT_EQ(mExecuter.ExecutePopup(FindScript("tool stand-in", "", "typed")), "Unable to find the application");
  EXPECT_EQ(tool.KeyPresses(), 0);
}

// A single-instance program hands the request on and ends; the window shows up in another process.
TEST_F(ScreenpopDesktop, KeysGoToTheWindowAHandedOverStartShows) {
  TToolStandIn tool;
  ASSERT_TRUE(tool.TakeFocus());
  const QString launcher = mFolder.filePath("launcher");
  {
    QFile file(launcher);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The & leaves the target running in the background while the shell exits at once, so the
    // window belongs to a process the executer did not start itself.
    file.write("#!/bin/sh\n\"$RCT_TEST_TARGET\" \"Handed Over\" >/dev/null 2>&1 &\nexit 0\n");
  }
  QFile::setPermissions(launcher, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("RCT_TARGET_RECORD", Record("handed").toUtf8());
  qputenv("QT_QPA_PLATFORM", "xcb");
  // Kept in a variable so that the platform is set back before the outcome is checked.
  const QString result = mExecuter.ExecutePopup(StartScript(launcher, "handed"));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  EXPECT_EQ(result, "");
  EXPECT_TRUE(WaitUntil([&] { return TTarget::TextIn(Record("handed")) == "handed"; }))
      << TTarget::ReadLines(Record("handed")).join(u' ').toStdString();
  EXPECT_EQ(tool.KeyPresses(), 0);
  // The process id is unknown here and the path is that of any other target, which leaves the
  // title to find the window by.
  for (const TTopLevelWindow& window : TTopLevelWindows::List())
    if (window.Title == "Handed Over") kill(pid_t(window.ProcessId), SIGTERM);
}

// Types "one", pauses three seconds and types "two" on a test run's own
// thread; aMeanwhile runs once "one" has arrived. Gives the run's result.
QString RunWithAPause(const TTarget& aTarget, const QString& aCaption, TScreenpopExecuter2014& aExecuter,
                      const std::function<bool()>& aMeanwhile) {
  TScript script = ScreenpopDesktop::FindScript(aCaption, "", "one");
  // This keystroke is the pause. Whatever aMeanwhile does has to take effect within these three
  // seconds, or "two" is typed before it.
  script.KeyStrokes.append({0, 184, "3000ms"});
  script.KeyStrokes.append({0, 185, "two"});
  TScriptTestRun run;
  QString result;
  bool finished = false;
  EXPECT_TRUE(run.Start(script, aExecuter, 9, nullptr, [&](const QString& aResult) {
    result = aResult;
    finished = true;
  }));
  const bool firstPartArrived = aTarget.WaitForText("one");
  EXPECT_TRUE(firstPartArrived);
  // Skipped when "one" never arrived, because the run would then not be in its pause and the
  // outcome would mean nothing.
  if (firstPartArrived) EXPECT_TRUE(aMeanwhile());
  // Waiting here handles events, which the run needs to deliver its answer to this thread.
  EXPECT_TRUE(WaitUntil([&] { return finished; }));
  return result;
}

// The user clicks into the tool while a test run pauses: the rest is not typed.
TEST_F(ScreenpopDesktop, KeysStopWhenAWindowOfTheToolBecomesActive) {
  const auto target = Start("Paused Target");
  TToolStandIn tool;
  // A window manager activates a new window when it gets round to it; that
  // must not be what the run sees first.
  ASSERT_TRUE(tool.TakeFocus());
  EXPECT_EQ(RunWithAPause(*target, "paused target", mExecuter, [&] { return tool.TakeFocus(); }),
            "The keystrokes were not sent: a window of this tool is active");
  // The run has ended by now, so "two" can no longer follow, and the first part shows that keys
  // did arrive before the tool became active.
  EXPECT_EQ(target->Text(), "one");
  EXPECT_EQ(tool.KeyPresses(), 0);
}

// Another program takes the focus while a run pauses (a window manager
// activating a window mapped a moment before does the same): the rest still
// goes to the window the script found.
TEST_F(ScreenpopDesktop, KeysReturnToTheTargetWhenAnotherProgramTakesTheFocus) {
  const auto target = Start("Returning Target");
  const auto thief = Start("Focus Thief");
  EXPECT_EQ(RunWithAPause(*target, "returning target", mExecuter,
                          [&] { return TTopLevelWindows::Focus(thief->Window()); }),
            "");
  // Both parts in one box show that the run brought its target back to the front before it went on
  // typing.
  EXPECT_TRUE(target->WaitForText("onetwo")) << target->Text().toStdString();
  EXPECT_EQ(thief->Text(), "");
}

// Registered to run once more on a display without the XTest extension.
TEST_F(ScreenpopDesktop, WithoutXTestNothingIsTypedAndTheRunSaysSo) {
  if (!qEnvironmentVariableIsSet("RCT_EXPECT_NO_XTEST")) GTEST_SKIP() << "for a display without XTest";
  // Confirms that the display really lacks the extension; with it the message below would never
  // come up.
  ASSERT_EQ(CreateSyntheticKeys(), nullptr);
  const auto target = Start("No Keys Target");
  EXPECT_EQ(mExecuter.ExecutePopup(FindScript("no keys target", "", "typed")),
            "No keystrokes can be sent on this desktop: it has no X display with the XTest extension");
  EXPECT_EQ(target->Text(), "");
}

}  // namespace
