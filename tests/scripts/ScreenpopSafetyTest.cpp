// What a screen pop must never do, and what it must say when it cannot do its work.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/SyntheticKeys.h"
#include "scripts/ScreenpopArguments.h"
#include "scripts/ScreenpopExecuter2014.h"
#include "scripts/ScreenpopKeystrokes.h"
#include "scripts/ScriptTestRun.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

using TScript = TVantiro2014CommunicationReplicatorScriptRecord;

// GoogleTest takes only letters, digits and underscores in a case name and wants it unique within
// its suite, so the Name of a case struct holds no blanks.
template <typename TCase>
std::string CaseName(const ::testing::TestParamInfo<TCase>& aInfo) {
  return std::string(aInfo.param.Name);
}

// ---- arguments ------------------------------------------------------------------------------

struct TSplitCase {
  const char* Name;
  QString Text;
  QStringList Arguments;
};

class SplitArgumentsTest : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(SplitArgumentsTest, ReadsQuotingRules) { EXPECT_EQ(SplitArguments(GetParam().Text), GetParam().Arguments); }

// In TripleQuoteIsAQuote the first quote opens the argument, three quotes in a row inside it stand
// for one quote character, and the last one closes it, which gives say "hi" as a single argument.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitArgumentsTest,
    ::testing::Values(TSplitCase{"Blanks", "  -a   b ", {"-a", "b"}},
                      TSplitCase{"QuotedBlank", "--name \"Jan & Co\"", {"--name", "Jan & Co"}},
                      TSplitCase{"TripleQuoteIsAQuote", "\"say \"\"\"hi\"\"\"\"", {"say \"hi\""}},
                      TSplitCase{"EmptyQuotesAreAnArgument", "a \"\" b", {"a", "", "b"}},
                      TSplitCase{"QuotesJoinParts", "x\"y z\"w", {"xy zw"}}, TSplitCase{"Nothing", "", {}}),
    CaseName<TSplitCase>);

// With true as second argument a blank inside $(...) or #(...) does not end the argument, and text
// right behind the bracket stays attached, as in $(A b)x. Without it the same placeholder falls
// apart at its blank.
TEST(SplitArguments, ATemplateKeepsEachPlaceholderWhole) {
  EXPECT_EQ(SplitArguments("--name #(Caller name) \"$(Company name)\" $(A b)x", true),
            QStringList({"--name", "#(Caller name)", "$(Company name)", "$(A b)x"}));
  EXPECT_EQ(SplitArguments("--name #(Caller name)"), QStringList({"--name", "#(Caller", "name)"}));
}

// Values a caller could choose for a name, to break out of their argument.
const QStringList kHostileValues = {
    "a\" --load=evil.so \"",
    "\" \"",
    "\"\"\" --x \"\"\"",
    "",
    "   ",
    "tab\there",
    "new\nline",
    "\\\" --y",
    QString::fromUtf8("Zoë \"Z\" 你好"),
};

// JoinArguments has to be the inverse of SplitArguments for any content, including empty strings,
// line breaks and quotes next to each other.
TEST(JoinArguments, ReadsBackAsTheSameArgumentsWhateverTheyHold) {
  for (const QString& value : kHostileValues) {
    // Doubling the value puts its last quote against its first one, and "--end" behind it shows
    // whether an unclosed quote would swallow the next argument.
    const QStringList arguments{"--name", value, value + value, "--end"};
    EXPECT_EQ(SplitArguments(JoinArguments(arguments)), arguments) << value.toStdString();
  }
}

TEST(PreparedArguments, ACallersValueStaysInsideItsOwnArgument) {
  for (const QString& value : kHostileValues) {
    SCOPED_TRACE(value.toStdString());
    // A fresh script for each value is needed because PrepareScriptRecord writes the filled-in
    // arguments back into the record, after which no placeholder is left to fill.
    TScript script;
    script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenApplication;
    script.ApplicationArguments = QStringLiteral("--name #(Caller name) --company \"$(Company) Ltd\" --missing $(Nope) --end");
    // The first list answers $(...) and the second #(...). With an empty value the result still
    // has seven arguments: the name becomes "", the company " Ltd", and $(Nope), which has no
    // field, becomes "" instead of vanishing.
    TScreenpopExecuter2014().PrepareScriptRecord(script, {{"Company", value}}, {{"Caller name", value}});
    EXPECT_EQ(SplitArguments(script.ApplicationArguments),
              QStringList({"--name", value, "--company", value + " Ltd", "--missing", "", "--end"}));
  }
}

// ---- web pages ------------------------------------------------------------------------------

// A program on the path whose name could be mistaken for a web page.
class WebPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"PATH", "BROWSER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP"})
      mSaved.emplace_back(name, qgetenv(name));
    const QString bait = mFolder.filePath("popbait");
    QFile file(bait);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // When run, the script leaves a file named after itself with ".ran" added, which is what
    // BaitRan looks for.
    file.write("#!/bin/sh\ntouch \"$0.ran\"\n");
    // Closing writes out the buffered text, and Linux refuses to execute a file that is still open
    // for writing.
    file.close();
    QFile::setPermissions(bait, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The bait's folder comes first so that a lookup of the bare name would find it. The system
    // folders stay because the bait itself needs touch.
    qputenv("PATH", (mFolder.path() + ":/usr/bin:/bin").toUtf8());
    qputenv("BROWSER", "false");  // no real browser starts, whatever the machine has
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP"}) qunsetenv(name);
  }
  void TearDown() override {
    // A null value means the variable was not set before, so it is removed again; one that was set
    // but empty is put back as empty.
    for (const auto& [name, value] : mSaved) value.isNull() ? qunsetenv(name) : qputenv(name, value);
  }
  bool BaitRan() const { return QFile::exists(mFolder.filePath("popbait.ran")); }

  QTemporaryDir mFolder;
  std::vector<std::pair<const char*, QByteArray>> mSaved;
};

// Both checks are needed: the error text alone would not show that no program was started along
// the way.
TEST_F(WebPageTest, ABareNameIsAnAddressNeverAProgramOnThePath) {
  TScript script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage;
  script.WebPage = QStringLiteral("popbait");
  TScreenpopExecuter2014 executer;
  // Nothing on this machine opens https://popbait, and the opener says so.
  EXPECT_EQ(executer.ExecutePopup(script), "Unable to open the url");
  // A program started by mistake runs on its own time: give it a while to show itself.
  EXPECT_FALSE(QTest::qWaitFor([this] { return BaitRan(); }, 1500));
}

// ---- keystrokes -----------------------------------------------------------------------------

// Presses keys until the given one, which does not take.
class TFailingKeys : public TSyntheticKeys {
 public:
  explicit TFailingKeys(quint32 aFailing) : mFailing(aFailing) {}
  // The event is recorded before the answer is decided, so the failing press shows up in Events
  // too. The failing key answers false on release as well.
  bool Key(quint32 aVirtualKey, bool aDown) override {
    Events.push_back((aDown ? "down " : "up ") + std::to_string(aVirtualKey));
    return aVirtualKey != mFailing;
  }
  // Zero is never sent as a key by these cases, so it is free to mean that typing text fails.
  bool Type(const QString& aText, int) override {
    Events.push_back("type " + aText.toStdString());
    return mFailing != 0;
  }
  std::vector<std::string> Events;

 private:
  quint32 mFailing;
};

struct TKeyFailureCase {
  const char* Name;
  quint32 Failing;     // 0: typing fails
  int GuardStopsAt;    // the guard's answer turns to "stop" at this keystroke; -1 never
  QString Result;
  std::vector<std::string> Events;
};

class KeystrokeFailureTest : public ::testing::TestWithParam<TKeyFailureCase> {};

TEST_P(KeystrokeFailureTest, EndsTheRunWithWhatFailed) {
  TFailingKeys keys(GetParam().Failing);
  int asked = 0;
  // An empty answer lets the run go on. The count is compared before it is raised, so 0 would stop
  // ahead of the first keystroke and 1 stops ahead of the second.
  const auto guard = [&]() -> QString { return asked++ == GetParam().GuardStopsAt ? "stopped here" : QString(); };
  const TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray keystrokes{
      {160, 'A', {}}, {0, 185, "Jan"}, {0, 'B', {}}};
  EXPECT_EQ(TScreenpopKeystrokes(keys, [](int) {}, guard).Send(keystrokes, ""), GetParam().Result);
  EXPECT_EQ(keys.Events, GetParam().Events);
}

// 'Z' is not among the keystrokes sent, so with it no key fails. In GuardStopsBeforeTheSecond the
// guard answers "" for the first keystroke, which goes out whole with its modifier released, and
// then stops the run before "Jan".
INSTANTIATE_TEST_SUITE_P(
    Cases, KeystrokeFailureTest,
    ::testing::Values(
        // The modifier is released although the key failed.
        TKeyFailureCase{"KeyPressFails", 'A', -1, "A keystroke could not be sent",
                        {"down 160", "down 65", "up 65", "up 160"}},
        TKeyFailureCase{"TypingFails", 0, -1, "A keystroke could not be sent",
                        {"down 160", "down 65", "up 65", "up 160", "type Jan"}},
        TKeyFailureCase{"GuardStopsBeforeTheSecond", 'Z', 1, "stopped here", {"down 160", "down 65", "up 65", "up 160"}},
        TKeyFailureCase{"AllSent", 'Z', -1, "",
                        {"down 160", "down 65", "up 65", "up 160", "type Jan", "down 66", "up 66"}}),
    CaseName<TKeyFailureCase>);

// ---- a test run on its own thread ---------------------------------------------------------------

// A program that runs without ever showing a window: the run waits for one.
TScript WaitingScript() {
  TScript script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenApplication;
  script.ApplicationExePath = QStringLiteral("/bin/sleep");
  // The program ends by itself after five seconds, so the tests need not clean it up.
  script.ApplicationArguments = QStringLiteral("5");
  script.KeyStrokes.append({0, 185, "never typed"});
  return script;
}

TEST(ScriptTestRun, TheUserInterfaceThreadHandlesEventsWhileItRunsAndStopEndsIt) {
  TScriptTestRun run;
  // The flag is shared with the run's thread, hence atomic, and held by a shared pointer so that
  // neither side can outlive it.
  auto stop = std::make_shared<std::atomic<bool>>(false);
  bool finished = false;
  QString result;
  ASSERT_TRUE(run.Start(WaitingScript(), TScreenpopExecuter2014(), 9, stop, [&](const QString& aResult) {
    finished = true;
    result = aResult;
  }));
  // A second start is refused while the first run is still under way.
  EXPECT_FALSE(run.Start(WaitingScript(), TScreenpopExecuter2014(), 9, stop, [](const QString&) {}));
  bool handled = false;
  // Starts as true so that the check below also fails if the timer never fires.
  bool finishedWhenHandled = true;
  // The timer can fire only once this thread's event loop turns, which happens in qWaitFor below.
  // Had Start blocked until the run ended, the stop would never have been given in time.
  QTimer::singleShot(0, [&] {
    handled = true;
    finishedWhenHandled = finished;
    stop->store(true);
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 60000));
  EXPECT_TRUE(handled);
  EXPECT_FALSE(finishedWhenHandled);
  EXPECT_EQ(result, "The script test was stopped");
  EXPECT_FALSE(run.Running());
}

TEST(ScriptTestRun, GoingAwayStopsTheRunWithoutAnAnswer) {
  // Declared outside the block so that it outlives the run and a late callback would still have
  // somewhere to write.
  bool answered = false;
  {
    TScriptTestRun run;
    ASSERT_TRUE(run.Start(WaitingScript(), TScreenpopExecuter2014(), 9, nullptr,
                          [&](const QString&) { answered = true; }));
  }
  // Handles whatever the run left in the event queue; without this an answer still waiting there
  // would go unnoticed.
  QCoreApplication::processEvents();
  EXPECT_FALSE(answered);
}

}  // namespace
