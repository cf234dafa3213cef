#include <QCoreApplication>
#include <QFileInfo>
#include <QByteArray>
#include <gtest/gtest.h>
#include <set>

#include "comm/Vantiro2014CommunicationJson.h"
#include "platform/SyntheticKeys.h"
#include "platform/TopLevelWindows.h"
#include "scripts/ScreenpopAddress.h"
#include "scripts/ScreenpopExecuter2014.h"
#include "scripts/ScreenpopKeystrokes.h"
#include "scripts/ScreenpopMacro.h"
#include "scripts/ScreenpopWindows.h"
#include "scripts/keyboard/KeystrokeEncoding.h"
#include "scripts/keyboard/VirtualKeyboardKeyDefinition.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

template <typename TCase>
std::string CaseName(const ::testing::TestParamInfo<TCase>& aInfo) {
  return std::string(aInfo.param.Name);
}

// ---- the ".csd" rule and plain names -------------------------------------------------

struct TMacroNameCase {
  const char* Name;
  QString Path;
  bool Valid;
};

class MacroExtensionTest : public ::testing::TestWithParam<TMacroNameCase> {};

TEST_P(MacroExtensionTest, OnlyAFinalLowerCaseExtensionCounts) {
  EXPECT_EQ(HasMacroExtension(GetParam().Path), GetParam().Valid);
}

INSTANTIATE_TEST_SUITE_P(Paths, MacroExtensionTest,
                         ::testing::Values(TMacroNameCase{"Lower", "/d/scripts/crm.csd", true},
                                           TMacroNameCase{"Upper", "/d/scripts/crm.CSD", false},
                                           TMacroNameCase{"FolderHoldsCsd", "/d/old.csd/scripts/crm.csd", false},
                                           TMacroNameCase{"Twice", "/d/scripts/crm.csd.csd", false},
                                           TMacroNameCase{"Other", "/d/scripts/crm.dll", false}),
                         CaseName<TMacroNameCase>);

class MacroFileNameTest : public ::testing::TestWithParam<TMacroNameCase> {};

TEST_P(MacroFileNameTest, NoFolderPartIsAccepted) { EXPECT_EQ(IsPlainMacroFileName(GetParam().Path), GetParam().Valid); }

INSTANTIATE_TEST_SUITE_P(Names, MacroFileNameTest,
                         ::testing::Values(TMacroNameCase{"Plain", "crm.csd", true},
                                           TMacroNameCase{"Parent", "../crm.csd", false},
                                           TMacroNameCase{"Absolute", "/tmp/crm.csd", false},
                                           TMacroNameCase{"Backslash", "..\\crm.csd", false},
                                           TMacroNameCase{"Dots", "..", false}),
                         CaseName<TMacroNameCase>);

TEST(MacroFolder, IsProductWordAndScriptsUnderTheDataFolder) {
  EXPECT_EQ(MacroFolderIn("/home/u/.local/share", "Zandel"), "/home/u/.local/share/Zandel/scripts/");
}

// ---- pauses and keys ------------------------------------------------------------------

struct TPauseCase {
  const char* Name;
  QString ExtraValue;
  int Milliseconds;
};

class PauseTest : public ::testing::TestWithParam<TPauseCase> {};

TEST_P(PauseTest, ReadsMilliseconds) { EXPECT_EQ(PauseMilliseconds(GetParam().ExtraValue), GetParam().Milliseconds); }

INSTANTIATE_TEST_SUITE_P(Values, PauseTest,
                         ::testing::Values(TPauseCase{"WithUnit", "250ms", 250}, TPauseCase{"Bare", "75", 75},
                                           TPauseCase{"NotANumber", "x", 50}, TPauseCase{"Empty", "", 50},
                                           TPauseCase{"UpperUnit", "250MS", 50},
                                           TPauseCase{"Negative", "-5ms", 0}),
                         CaseName<TPauseCase>);

// Writes down what would have been pressed.
class TRecordingKeys : public TSyntheticKeys {
 public:
  bool Key(quint32 aVirtualKey, bool aDown) override {
    Events.push_back((aDown ? "down " : "up ") + std::to_string(aVirtualKey));
    return true;
  }
  bool Type(const QString& aText, int aPauseMs) override {
    Events.push_back("type " + aText.toStdString() + " " + std::to_string(aPauseMs));
    return true;
  }
  std::vector<std::string> Events;
};

struct TKeystrokeCase {
  const char* Name;
  TVantiro2014CommunicationReplicatorScriptKeystrokeRecordArray Keystrokes;
  QString Program;
  std::vector<std::string> Events;
  std::vector<int> Waits;
};

class KeystrokeOrderTest : public ::testing::TestWithParam<TKeystrokeCase> {};

TEST_P(KeystrokeOrderTest, PressesAndWaitsInOrder) {
  TRecordingKeys keys;
  std::vector<int> waits;
  TScreenpopKeystrokes(keys, [&waits](int aMs) { waits.push_back(aMs); }).Send(GetParam().Keystrokes, GetParam().Program);
  EXPECT_EQ(keys.Events, GetParam().Events);
  EXPECT_EQ(waits, GetParam().Waits);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, KeystrokeOrderTest,
    ::testing::Values(
        TKeystrokeCase{"ModifiersFromLowestByteUp",
                       {{162 | (160 << 8) | (18 << 16), 'S', {}}},
                       "/usr/bin/editor",
                       {"down 162", "down 160", "down 18", "down 83", "up 83", "up 162", "up 160", "up 18"},
                       {10}},
        TKeystrokeCase{"RightAltKey", {{0, 194, {}}}, "", {"down 194", "up 194"}, {10}},
        TKeystrokeCase{"PauseThenTypedFields",
                       {{0, 184, "250ms"}, {0, 185, "Jan"}, {0, 193, "0123"}, {0, 184, "x"}},
                       "",
                       {"type Jan 0", "type 0123 0"},
                       {250, 50, 10}},
        TKeystrokeCase{"NotepadPaced",
                       {{0, 'A', {}}, {0, 185, "ab"}, {0, 'B', {}}},
                       "C:/Windows/NOTEPAD.EXE",
                       {"down 65", "up 65", "type ab 30", "down 66", "up 66"},
                       {30, 30, 10}},
        TKeystrokeCase{"NothingToSend", {}, "", {}, {}}),
    CaseName<TKeystrokeCase>);

TEST(VirtualKeyTable, EveryCodeEitherKeyboardRecordsHasAKey) {
  std::set<quint32> codes{kVirtualKeyAltGr};
  for (const auto type : {eVirtualKeyboardTypeUnitedStates, eVirtualKeyboardTypeGermanT2})
    for (const TVirtualKeyboardKeyDefinition& key : VirtualKeyboardKeyDefinitions(type)) {
      if (key.VirtualKey != 0) codes.insert(key.VirtualKey);
      if (key.Modifier != 0) codes.insert(key.Modifier);
    }
  for (const quint32 special : {kVirtualKeyPause, kVirtualKeyRecognitionField, kVirtualKeyCallField}) codes.erase(special);
  ASSERT_GT(codes.size(), 60U);
  for (const quint32 code : codes) EXPECT_NE(VirtualKeyToKeysym(code), 0U) << "virtual key " << code;
}

// ---- window choice ----------------------------------------------------------------------

TTopLevelWindow Window(quint64 aHandle, const char* aTitle, const char* aPath) {
  return TTopLevelWindow{aHandle, QString::fromUtf8(aTitle), 100, QString::fromUtf8(aPath), false};
}

struct TSearchCase {
  const char* Name;
  QString Caption;
  QString Path;
  quint64 Found;
};

class WindowSearchTest : public ::testing::TestWithParam<TSearchCase> {};

TEST_P(WindowSearchTest, ChoosesTheWindow) {
  const QList<TTopLevelWindow> windows{Window(1, "Invoice - Ledger", "/usr/bin/ledger"),
                                       Window(2, "Notes", "/opt/crm/bin/crm"),
                                       Window(3, "Customer Notes - CRM", "/opt/crm/bin/crm"),
                                       Window(4, "Customer list", "/usr/bin/other")};
  EXPECT_EQ(FindApplicationWindow(windows, SearchCriterion(GetParam().Caption), SearchCriterion(GetParam().Path)),
            GetParam().Found);
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, WindowSearchTest,
    ::testing::Values(TSearchCase{"CaptionOnlyFirstContaining", "NOTES", "", 2},
                      TSearchCase{"PathOnlyBackslashesMatchSlashes", "", "crm\\BIN", 2},
                      TSearchCase{"BothPreferWindowMatchingBoth", "customer", "crm", 3},
                      TSearchCase{"BothHalfMatchWhenNoneMatchesBoth", "invoice", "crm", 1},
                      TSearchCase{"NoMatch", "mail", "", 0}, TSearchCase{"NoCriteria", "", "", 0}),
    CaseName<TSearchCase>);

// A window listed without its program has it read when the search compares it.
TEST(WindowSearchPathTest, ReadsTheProgramOfAWindowListedWithoutIt) {
  const qint64 self = QCoreApplication::applicationPid();
  const QList<TTopLevelWindow> windows{{1, "Other", self, QString(), false, false},
                                       {2, "Ours", self, QString(), false, false}};
  const QString program = SearchCriterion(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  EXPECT_EQ(FindApplicationWindow(windows, SearchCriterion("ours"), program), 2U);
  EXPECT_EQ(FindApplicationWindow(windows, QString(), program), 1U);
  EXPECT_EQ(FindApplicationWindow(windows, SearchCriterion("mail"), program), 1U);
  EXPECT_EQ(FindApplicationWindow(windows, SearchCriterion("ours"), SearchCriterion("no-such-program")), 2U);
}

// ---- screen-pop addresses -----------------------------------------------------------------

QString Encoded(const TVantiro2014CommunicationReplicatorScriptRecord& aScript) {
  return QString::fromLatin1(ScriptRecordToJson(aScript).toUtf8().toBase64());
}

struct TAddressCase {
  const char* Name;
  QString Prefix;
  QString Suffix;
};

class ScreenpopAddressTest : public ::testing::TestWithParam<TAddressCase> {};

TEST_P(ScreenpopAddressTest, ReadsTheScript) {
  TVantiro2014CommunicationReplicatorScriptRecord script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage;
  script.WebPage = QString::fromUtf8("https://crm.example/?q=Zoë");
  const auto read = ScriptFromScreenpopAddress(GetParam().Prefix + Encoded(script) + GetParam().Suffix);
  EXPECT_EQ(read.ScriptType, script.ScriptType);
  EXPECT_EQ(read.WebPage, script.WebPage);
}

INSTANTIATE_TEST_SUITE_P(Forms, ScreenpopAddressTest,
                         ::testing::Values(TAddressCase{"SchemeSlashesTrailingSlash", "screenpop://", "/"},
                                           TAddressCase{"TrailingBackslashes", "screenpop:", "\\/\\"},
                                           TAddressCase{"Bare", "", ""}),
                         CaseName<TAddressCase>);

struct TRejectedCase {
  const char* Name;
  TVantiro2014CommunicationReplicatorScriptTypeEnum Type;
  QString Address;
};

class IllegalScriptTest : public ::testing::TestWithParam<TRejectedCase> {};

TEST_P(IllegalScriptTest, IsNotRun) {
  TScreenpopExecuter2014 executer;
  TVantiro2014CommunicationReplicatorScriptRecord script;
  script.ScriptType = GetParam().Type;
  EXPECT_EQ(GetParam().Address.isNull() ? executer.ExecutePopup(script)
                                        : executer.ExecutePopupFromScreenpopUrl(GetParam().Address, "a@b.example"),
            "Illegal script type");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, IllegalScriptTest,
    ::testing::Values(TRejectedCase{"ServerCsd", eVantiro2014CommunicationReplicatorScriptTypeServerCSD, QString()},
                      TRejectedCase{"None", eVantiro2014CommunicationReplicatorScriptTypeNone, QString()},
                      TRejectedCase{"AddressThatDoesNotDecode", eVantiro2014CommunicationReplicatorScriptTypeNone,
                                    "screenpop://@@not-base64@@/"}),
    CaseName<TRejectedCase>);

}  // namespace
