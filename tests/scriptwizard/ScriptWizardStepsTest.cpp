/*
 * Drives the script wizard's step frames and the running-applications dialog directly, without the
 * wizard form around them, and checks what they show and which script record they give back.
 * Typically a builder creates a step and hands it a record, the test works its controls or calls
 * its handlers, and ScriptRecord or the controls are read afterwards. The order differs between
 * builders: the parameter step is initialized before it gets its record, the other steps after.
 * Callbacks replace the window list, the modal run of the dialog and the opening of files, so the
 * tests need neither other programs nor a person. An empty field list makes a script unlinked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "scripts/keyboard/KeystrokeEncoding.h"
#include "scripts/keyboard/VirtualKeyboardKey.h"
#include "scriptwizard/RunningApplicationsForm.h"
#include "scriptwizard/ScriptWizardRules.h"
#include "scriptwizard/WizardStepScriptCSDParamsFrame.h"
#include "scriptwizard/WizardStepScriptFindApplicationFrame.h"
#include "scriptwizard/WizardStepScriptKeystrokesFrame.h"
#include "scriptwizard/WizardStepScriptOpenApplicationFrame.h"
#include "scriptwizard/WizardStepScriptOpenWebpageFrame.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

using TScript = TVantiro2014CommunicationReplicatorScriptRecord;
using TFields = TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray;
using TDefinition = TVantiro2014CommunicationScriptCSDFieldRecord;

// Only the labels are filled in. Their order counts, because tests pick recognition fields by row:
// row 1 is Company.
TFields Fields() {
  TFields fields;
  for (const char* label : {"Phone", "Company"}) {
    TVantiro2014CommunicationReplicatorDatasourceFieldRecord field;
    field.FieldLabel = QString::fromLatin1(label);
    fields.append(field);
  }
  return fields;
}

// The record goes in before Initialize, so the step starts out from it. The folder does not exist,
// which keeps script files on the machine out of the test. Showing the step matters for the
// visibility checks, since Qt reports a child of a hidden window as not visible. There is no
// parent, so the returned pointer is the sole owner.
template <typename TStep>
std::unique_ptr<TStep> MakeStep(const TFields& aFields, const TScript& aScript = {}) {
  auto step = std::make_unique<TStep>(nullptr, aFields);
  step->SetScriptFolder(QStringLiteral("/nonexistent"));
  step->SetScriptRecord(aScript);
  step->Initialize();
  step->show();
  return step;
}

// ---- find-application step ----------------------------------------------------------------

TEST(FindApplicationStep, NeedsANameAndACheckedSearchWithText) {
  auto step = MakeStep<TWizardStepScriptFindApplicationFrame>({});
  EXPECT_FALSE(step->ReadyToProceed());
  EXPECT_FALSE(step->CheckBox_ApplicationCaption->isChecked());
  // Text in a search that is not checked does not count.
  step->Edit_ApplicationCaption->setText("Mail");
  EXPECT_FALSE(step->ReadyToProceed());
  step->CheckBox_ApplicationCaption->setChecked(true);
  // Blanks alone count as no text, even with the search checked.
  step->Edit_ApplicationCaption->setText("   ");
  EXPECT_FALSE(step->ReadyToProceed());
  step->Edit_ApplicationCaption->setText("Mail");
  EXPECT_TRUE(step->ReadyToProceed());
  // The caption text is still there, but unchecking takes it out of the decision and disables its
  // edit. The path search below is then enough by itself.
  step->CheckBox_ApplicationCaption->setChecked(false);
  EXPECT_FALSE(step->ReadyToProceed());
  EXPECT_FALSE(step->Edit_ApplicationCaption->isEnabled());
  step->CheckBox_ApplicationExePath->setChecked(true);
  step->Edit_ApplicationExePath->setText("/usr/bin/mail");
  EXPECT_TRUE(step->ReadyToProceed());
  // Nothing in this test sets a name, yet the step was ready a moment ago, so the step supplies
  // one itself. Clearing it blocks the step although the path search is still valid.
  step->Edit_ScriptName->clear();
  EXPECT_FALSE(step->ReadyToProceed());
}

// The start box keeps its check mark while it is disabled, so its state alone does not decide the
// result. ScriptRecord gives false for the start and an empty path as long as the path search is
// unchecked.
TEST(FindApplicationStep, AnUncheckedPathGivesNoPathAndNoStart) {
  TScript script;
  script.ApplicationExePath = "/usr/bin/mail";
  script.ApplicationStartWhenNotActive = true;
  auto step = MakeStep<TWizardStepScriptFindApplicationFrame>({}, script);
  EXPECT_TRUE(step->CheckBox_ApplicationExePath->isChecked());
  EXPECT_FALSE(step->CheckBox_ApplicationCaption->isChecked());
  step->CheckBox_ApplicationExePath->setChecked(false);
  EXPECT_FALSE(step->CheckBox_StartWhenNotActive->isEnabled());
  EXPECT_TRUE(step->CheckBox_StartWhenNotActive->isChecked());
  const TScript read = step->ScriptRecord();
  EXPECT_EQ(read.ApplicationExePath, "");
  EXPECT_FALSE(read.ApplicationStartWhenNotActive);
}

// The script begins with only a caption search. Choosing a window must therefore check the path
// search as well and replace the old caption, not just fill empty edits.
TEST(FindApplicationStep, ChoosingFromTheListChecksBothSearchesAndFillsBoth) {
  TScript script;
  script.ApplicationCaption = "Old";
  auto step = MakeStep<TWizardStepScriptFindApplicationFrame>({}, script);
  ASSERT_FALSE(step->CheckBox_ApplicationExePath->isChecked());
  step->SetWindowSource([] {
    // The process ids lie far above the largest one Linux hands out, so neither window can be
    // mistaken for the test's own and left out of the list.
    return QList<TRunningWindow>{{1, "Terminal", 99999999, "/usr/bin/xterm", {}, false},
                                 {2, "Editor - notes.txt", 99999998, "/usr/bin/gedit", {}, false}};
  });
  // Runs in place of the modal loop, on a form whose list is already filled. Selecting a row is
  // what enables OK, and the returned result tells the step whether to take over the selection.
  step->SetExecDialog([](TRunningApplicationsForm& aForm) {
    EXPECT_EQ(aForm.ListView_Applications->topLevelItemCount(), 2);
    aForm.ListView_Applications->setCurrentItem(aForm.ListView_Applications->topLevelItem(1));
    EXPECT_TRUE(aForm.Button_OK->isEnabled());
    aForm.Button_OK->click();
    return aForm.result();
  });
  step->Button_ChooseFromAListOfActiveApplications->click();
  EXPECT_TRUE(step->CheckBox_ApplicationExePath->isChecked());
  EXPECT_TRUE(step->CheckBox_ApplicationCaption->isChecked());
  EXPECT_EQ(step->Edit_ApplicationCaption->text(), "Editor - notes.txt");
  EXPECT_EQ(step->Edit_ApplicationExePath->text(), "/usr/bin/gedit");
}

TEST(FindApplicationStep, SaysWhatAWaylandSessionCanReachOnlyThere) {
  auto step = MakeStep<TWizardStepScriptFindApplicationFrame>({}, TScript());
  step->resize(758, 497);
  step->show();
  // Wayland sits in the middle on purpose of the check: the label must appear on the second call
  // and disappear again on the third, so it has to follow each change of session kind.
  for (const auto kind : {TDesktopSessionKind::X11, TDesktopSessionKind::Wayland, TDesktopSessionKind::None}) {
    step->SetDesktopSessionKind(kind);
    EXPECT_EQ(step->Label_WaylandReach->isVisible(), kind == TDesktopSessionKind::Wayland);
  }
  EXPECT_TRUE(step->Label_WaylandReach->text().contains("only X11 and XWayland programs"));
}

// The dialog's result is the only difference from a successful choice, so this guards against the
// step copying a window before it has looked at that result.
TEST(FindApplicationStep, CancellingTheListChangesNothing) {
  TScript script;
  script.ApplicationCaption = "Old";
  auto step = MakeStep<TWizardStepScriptFindApplicationFrame>({}, script);
  step->SetWindowSource([] { return QList<TRunningWindow>{{1, "Terminal", 99999999, "/usr/bin/xterm", {}, false}}; });
  step->SetExecDialog([](TRunningApplicationsForm& aForm) {
    aForm.Button_Cancel->click();
    return aForm.result();
  });
  step->Button_ChooseFromAListOfActiveApplications->click();
  EXPECT_EQ(step->Edit_ApplicationCaption->text(), "Old");
  EXPECT_FALSE(step->CheckBox_ApplicationExePath->isChecked());
}

// ---- running-applications dialog ----------------------------------------------------------

struct TListedCase {
  // Becomes part of the test's name through the generator below, so it must be unique and may hold
  // only letters, digits and underscores.
  const char* Name;
  TRunningWindow Window;
  bool Listed;
};

class RunningApplicationsListedTest : public ::testing::TestWithParam<TListedCase> {};

// 4242 plays the part of the tool's own process id; a window that carries it is left out.
TEST_P(RunningApplicationsListedTest, LeavesOutTheDesktopTheToolAndUntitledWindows) {
  EXPECT_EQ(TRunningApplicationsForm::Listed(GetParam().Window, 4242), GetParam().Listed);
}

// UnknownProcess shows that process id 0 and an empty path do not exclude a window. It follows
// that ProgramManager is left out for its title, not for its empty path. DesktopOrDock depends on
// the last flag, and OwnWindow on the process id.
INSTANTIATE_TEST_SUITE_P(
    Windows, RunningApplicationsListedTest,
    ::testing::Values(TListedCase{"Application", {1, "Mail", 7, "/usr/bin/mail", {}, false}, true},
                      TListedCase{"UnknownProcess", {1, "Mail", 0, "", {}, false}, true},
                      TListedCase{"Untitled", {1, "", 7, "/usr/bin/mail", {}, false}, false},
                      TListedCase{"ProgramManager", {1, "Program Manager", 7, "", {}, false}, false},
                      TListedCase{"DesktopOrDock", {1, "Desktop", 7, "/usr/bin/pcmanfm", {}, true}, false},
                      TListedCase{"OwnWindow", {1, "Configuration", 4242, "/opt/tool", {}, false}, false}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Three windows go in and two come out: the one with this process's id is dropped, so "/b" moves
// up to index 1. The title of 200 characters is cut to the maximal length. With no row selected,
// OK stays disabled and the selected caption is empty.
TEST(RunningApplicationsForm, ListsInOrderWithShortenedTitlesAndIcons) {
  QImage icon(48, 48, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  TRunningApplicationsForm form;
  form.SetWindowSource([&icon] {
    return QList<TRunningWindow>{{1, QString(200, QLatin1Char('x')), 7, "/a", icon, false},
                                 {2, "Own", QCoreApplication::applicationPid(), "/self", {}, false},
                                 {3, "B", 8, "/b", {}, false}};
  });
  form.Initialize();
  ASSERT_EQ(form.ActiveApplications().size(), 2);
  EXPECT_EQ(form.ActiveApplications().at(0).Caption.size(), TRunningApplicationsForm::kMaximalCaptionLength);
  EXPECT_FALSE(form.ActiveApplications().at(0).Icon.isNull());
  EXPECT_EQ(form.ActiveApplications().at(1).ExePath, "/b");
  EXPECT_FALSE(form.Button_OK->isEnabled());
  EXPECT_EQ(form.SelectedApplicationCaption(), "");
}

// ---- open-application and web page steps ----------------------------------------------------

TEST(OpenApplicationStep, StartsWithTheDefaultProgramAndSelectsABracketedHint) {
  // A record without a path makes the step fall back to the default program.
  auto empty = MakeStep<TWizardStepScriptOpenApplicationFrame>({});
  EXPECT_EQ(empty->Edit_Link->text(), DefaultScriptProgram());
  TScript script;
  script.ApplicationExePath = "/opt/[program folder]/crm";
  // The selection covers the brackets too, so whatever is typed first replaces the whole hint.
  auto hinted = MakeStep<TWizardStepScriptOpenApplicationFrame>({}, script);
  hinted->activateWindow();
  EXPECT_EQ(hinted->Edit_Link->selectedText(), "[program folder]");
}

// "--number " is 9 characters long, so the selection from 9 over 6 characters is exactly NUMBER.
// The placeholder that replaces it has 16 characters, which puts the caret at 9 + 16 = 25. The
// second click finds no selection and inserts at that caret, directly behind the first
// placeholder.
TEST(OpenApplicationStep, ACallFieldReplacesTheSelectedArgumentsAndLeavesTheCaretAfterIt) {
  TScript script;
  script.ApplicationArguments = "--number NUMBER --x";
  auto step = MakeStep<TWizardStepScriptOpenApplicationFrame>(Fields(), script);
  step->Edit_Arguments->setSelection(9, 6);
  step->FieldItemClicked(step->ListBox_CallFields, 0);
  EXPECT_EQ(step->Edit_Arguments->text(), "--number #(Caller number) --x");
  EXPECT_EQ(step->Edit_Arguments->cursorPosition(), 25);
  step->FieldItemClicked(step->ListBox_RecognitionFields, 1);
  EXPECT_EQ(step->Edit_Arguments->text(), "--number #(Caller number)$(Company) --x");
  EXPECT_EQ(step->ScriptRecord().ApplicationArguments, "--number #(Caller number)$(Company) --x");
}

TEST(WebpageStep, StartsWithTheDefaultSearchAndTakesPlaceholdersIntoTheAddress) {
  auto step = MakeStep<TWizardStepScriptOpenWebpageFrame>(Fields());
  EXPECT_EQ(step->Edit_Link->text(), DefaultSearchAddress());
  step->Edit_Link->setCursorPosition(int(step->Edit_Link->text().size()));
  // Row 9 is the tenth call field and exists only with recognition fields; an unlinked script has
  // nine, rows 0 to 8. The placeholder must arrive in the address unencoded.
  step->FieldItemClicked(step->ListBox_CallFields, 9);
  EXPECT_EQ(step->Edit_Link->text(), DefaultSearchAddress() + "#(Application name)");
  EXPECT_TRUE(step->CheckBox_AutoExecute->text().contains("single match in this CRM"));
}

// Without recognition fields their list is hidden and the call fields line up with the left edge
// of the link label. The automatic execution text also loses its condition about a single match.
TEST(WebpageStep, AnUnlinkedScriptOffersOnlyCallFields) {
  auto step = MakeStep<TWizardStepScriptOpenWebpageFrame>({});
  EXPECT_FALSE(step->ListBox_RecognitionFields->isVisible());
  EXPECT_EQ(step->ListBox_CallFields->count(), 9);
  EXPECT_EQ(step->ListBox_CallFields->x(), step->Label_Link->x());
  EXPECT_EQ(step->CheckBox_AutoExecute->text(), "Automatically execute this action");
}

// ---- CSD parameter step ----------------------------------------------------------------

TDefinition Definition(const QString& aIdentifier, TVantiro2014CommunicationCSDParamValueTypeEnum aType,
                       TVantiro2014CommunicationCSDParamPresentationTypeEnum aPresentation,
                       const TVantiro2014CommunicationValue& aDefault, const QStringList& aOptions = {}) {
  // The record takes the default value second, ahead of both types, while this helper takes it
  // after them.
  return {aIdentifier, aDefault, aType, aPresentation, aOptions};
}

constexpr auto cString = eVantiro2014CommunicationCSDParamValueTypeString;

// Tests address the controls by position, so the order here is fixed: 0 Log, 1 Mode, 2 Fixed, 3
// Key, 4 Host, 5 Secret, 6 Count. Insert a new definition at the end, or every later index shifts.
// Host and Secret hold placeholders that are resolved from the settings in MakeParameterStep.
TScript ParameterScript() {
  TScript script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeCSD;
  script.CSDParamDefinitions = {
      Definition("Log", eVantiro2014CommunicationCSDParamValueTypeBoolean,
                 eVantiro2014CommunicationCSDParamPresentationTypeCheckbox, true),
      Definition("Mode", cString, eVantiro2014CommunicationCSDParamPresentationTypeListbox, QStringLiteral("fast"),
                 {"fast", "slow"}),
      Definition("Fixed", cString, eVantiro2014CommunicationCSDParamPresentationTypeListboxFixed,
                 QStringLiteral("b"), {"a", "b"}),
      Definition("Key", cString, eVantiro2014CommunicationCSDParamPresentationTypeHidden, QStringLiteral("k1")),
      Definition("Host", cString, eVantiro2014CommunicationCSDParamPresentationTypeEdit, QStringLiteral("@(Domain)")),
      Definition("Secret", cString, eVantiro2014CommunicationCSDParamPresentationTypeEditPassword,
                 QStringLiteral("^(Sandbox)")),
      Definition("Count", eVantiro2014CommunicationCSDParamValueTypeInteger,
                 eVantiro2014CommunicationCSDParamPresentationTypeEdit, 12)};
  return script;
}

// Initialize comes before SetScriptRecord here, so the parameter controls must be built for a
// record that reaches a step already initialized. Domain is a text and Sandbox a boolean, which
// covers both kinds of placeholder in ParameterScript.
std::unique_ptr<TWizardStepScriptCSDParamsFrame> MakeParameterStep(const TScript& aScript, const TFields& aFields) {
  auto step = std::make_unique<TWizardStepScriptCSDParamsFrame>(
      nullptr, aFields,
      TVantiro2014CommunicationIdentifierValueRecordArray{
          {"Domain", TVantiro2014CommunicationValue(QStringLiteral("crm.example"))},
          {"Sandbox", TVantiro2014CommunicationValue(true)}});
  step->SetScriptFolder(QStringLiteral("/nonexistent"));
  step->Initialize();
  step->SetScriptRecord(aScript);
  step->show();
  return step;
}

TEST(CSDParamsStep, OneControlPerPresentationWithSettingsFilledIn) {
  auto step = MakeParameterStep(ParameterScript(), Fields());
  const QList<QWidget*>& controls = step->ParameterControls();
  ASSERT_EQ(controls.size(), 7);
  EXPECT_TRUE(qobject_cast<QCheckBox*>(controls.at(0))->isChecked());
  EXPECT_TRUE(qobject_cast<QComboBox*>(controls.at(1))->isEditable());
  EXPECT_EQ(qobject_cast<QComboBox*>(controls.at(2))->currentText(), "b");
  // A hidden parameter still gets a control, which keeps control positions equal to definition
  // positions.
  EXPECT_FALSE(controls.at(3)->isVisible());
  EXPECT_EQ(qobject_cast<QLineEdit*>(controls.at(4))->text(), "crm.example");
  EXPECT_EQ(qobject_cast<QLineEdit*>(controls.at(5))->echoMode(), QLineEdit::Password);
  // The boolean setting true is written as -1 when ^(Sandbox) is filled in.
  EXPECT_EQ(qobject_cast<QLineEdit*>(controls.at(5))->text(), "-1");
  // The hidden one takes no row: the edit after it sits one row below the fixed list.
  EXPECT_EQ(controls.at(4)->y() - controls.at(2)->y(), 26);
  EXPECT_TRUE(step->CheckBox_AutoExecute->isVisible());
}

// Each value comes back in the type of its definition: Log as a boolean and Count as the integer
// 41, although it was entered as text. "custom" is not among the options of Mode and is still
// accepted. The hidden Key returns its default, and Host returns the filled-in text, not the
// placeholder.
TEST(CSDParamsStep, ReadsBackInControlOrderWithTypedValues) {
  auto step = MakeParameterStep(ParameterScript(), Fields());
  const QList<QWidget*>& controls = step->ParameterControls();
  qobject_cast<QCheckBox*>(controls.at(0))->setChecked(false);
  qobject_cast<QComboBox*>(controls.at(1))->setEditText("custom");
  qobject_cast<QLineEdit*>(controls.at(6))->setText("41");
  const TScript read = step->ScriptRecord();
  ASSERT_EQ(read.CSDParams.size(), 7);
  EXPECT_EQ(read.CSDParams.at(0).Identifier, "Log");
  EXPECT_EQ(read.CSDParams.at(0).Value, TVantiro2014CommunicationValue(false));
  EXPECT_EQ(read.CSDParams.at(1).Value.Text(), "custom");
  EXPECT_EQ(read.CSDParams.at(2).Value.Text(), "b");
  EXPECT_EQ(read.CSDParams.at(3).Value.Text(), "k1");
  EXPECT_EQ(read.CSDParams.at(4).Value.Text(), "crm.example");
  EXPECT_EQ(read.CSDParams.at(6).Value, TVantiro2014CommunicationValue(41));
}

TEST(CSDParamsStep, StoredValuesWinOverDefaultsAndAnIntegerWithLettersIsZero) {
  TScript script = ParameterScript();
  // Stored as text although Count is defined as an integer. The whole text has to be a number, so
  // the result is 0 and not the leading 12.
  script.CSDParams = {{"Count", TVantiro2014CommunicationValue(QStringLiteral("12abc"))}};
  auto step = MakeParameterStep(script, Fields());
  auto* count = qobject_cast<QLineEdit*>(step->ParameterControls().at(6));
  EXPECT_EQ(step->ScriptRecord().CSDParams.at(6).Value, TVantiro2014CommunicationValue(0));
  // Typing letters into a whole-number edit is refused.
  count->clear();
  // Real key events are needed here, because QLineEdit applies its input checks to typing but not
  // to setText.
  QTest::keyClicks(count, "7x");
  EXPECT_EQ(count->text(), "7");
  // Absent from the stored values: the default.
  EXPECT_EQ(qobject_cast<QComboBox*>(step->ParameterControls().at(2))->currentText(), "b");
}

// The keys arrive one at a time, so the placeholder is complete only with the closing parenthesis,
// and the text before it must survive the replacement. DOMAIN finds the setting Domain, so the
// case of the name does not matter.
TEST(CSDParamsStep, SettingsAreFilledInWhileTyping) {
  auto step = MakeParameterStep(ParameterScript(), Fields());
  auto* host = qobject_cast<QLineEdit*>(step->ParameterControls().at(4));
  host->clear();
  QTest::keyClicks(host, "https://@(DOMAIN)");
  EXPECT_EQ(host->text(), "https://crm.example");
}

// With no definitions there is nothing to fill in, so a name alone makes the step ready. findChild
// gives null when the label is absent, which is what the first check relies on.
TEST(CSDParamsStep, WithoutDefinitionsSaysSoAndServerScriptsHaveNoAutoExecute) {
  TScript script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeServerCSD;
  auto step = MakeParameterStep(script, {});
  EXPECT_TRUE(step->findChild<QLabel*>("Label_NoParameters"));
  EXPECT_FALSE(step->CheckBox_AutoExecute->isVisible());
  EXPECT_TRUE(step->ReadyToProceed());
  step->Edit_ScriptName->clear();
  EXPECT_FALSE(step->ReadyToProceed());
}

// The button names what a click will do and the label names the present state, so the two always
// show opposite words. The record takes Enabled from this toggle.
TEST(CSDParamsStep, TheToggleInvertsEnabled) {
  auto step = MakeParameterStep(ParameterScript(), Fields());
  EXPECT_EQ(step->Button_Disable->text(), "Disable");
  EXPECT_EQ(step->Label_Disable->text(), "This action is currently enabled");
  step->Button_Disable->click();
  EXPECT_EQ(step->Button_Disable->text(), "Enable");
  EXPECT_EQ(step->Label_Disable->text(), "This action is currently disabled");
  EXPECT_FALSE(step->ScriptRecord().Enabled);
}

// ---- keystroke step -----------------------------------------------------------------------

std::unique_ptr<TWizardStepScriptKeystrokesFrame> MakeKeystrokeStep(const TFields& aFields, const TScript& aScript) {
  // No script folder is set for this step. Its size is fixed because the width of the key image
  // decides where rows of keys wrap.
  auto step = std::make_unique<TWizardStepScriptKeystrokesFrame>(nullptr, aFields);
  step->SetScriptRecord(aScript);
  step->Initialize();
  step->resize(758, 498);
  step->show();
  return step;
}

// Compares the whole caption and returns null when there is no such item. Callers trigger the
// result at once, so a wrong caption ends the test run instead of failing a check.
QAction* MenuItem(QMenu* aMenu, const QString& aCaption) {
  for (QAction* action : aMenu->actions())
    if (action->text() == aCaption) return action;
  return nullptr;
}

TEST(KeystrokeStep, ExtraKeysInsertAtTheCursor) {
  TScript script;
  script.KeyStrokes = {{0, 65, {}}, {0, 66, {}}};
  auto step = MakeKeystrokeStep(Fields(), script);
  ASSERT_EQ(step->ExtraKeys().size(), 3);
  // Strip positions are converted to the image's own coordinates by subtracting its left edge.
  // Position 1 is the gap between the two keys, so the mouse puts the cursor there.
  step->Image_PressedKeysMouseUp(step->Strip().Positions().at(1).x() - step->Image_PressedKeys->x(), 10);
  ASSERT_EQ(step->CursorIndex(), 1);
  step->ExtraKeys().at(0)->Click();
  EXPECT_FALSE(step->ExtraKeys().at(0)->Clicked());
  MenuItem(step->PopupMenu_Sleep, "250ms")->trigger();
  step->PopupMenu_Sleep->hide();
  MenuItem(step->PopupMenu_CallFields, "Caller name")->trigger();
  MenuItem(step->PopupMenu_RecognitionFields, "Company")->trigger();
  // Should ScriptRecord return by value, binding this reference to its member keeps the temporary
  // alive until the end of the test.
  const auto& keys = step->ScriptRecord().KeyStrokes;
  ASSERT_EQ(keys.size(), 5);
  EXPECT_EQ(keys.at(1).VirtualKey, kVirtualKeyPause);
  EXPECT_EQ(keys.at(1).ExtraValue, "250ms");
  EXPECT_EQ(keys.at(2).VirtualKey, kVirtualKeyCallField);
  EXPECT_EQ(keys.at(2).ExtraValue, "#(Caller name)");
  EXPECT_EQ(keys.at(3).VirtualKey, kVirtualKeyRecognitionField);
  EXPECT_EQ(keys.at(3).ExtraValue, "$(Company)");
  // Every insertion moves the cursor on by one, so the three new keys land at 1, 2 and 3 in the
  // order they were chosen. Key 66 is pushed from 1 to 4, and the cursor stops right before it.
  EXPECT_EQ(keys.at(4).VirtualKey, 66u);
  EXPECT_EQ(step->CursorIndex(), 4);
}

// An empty field list removes one of the three extra keys and leaves nine call fields, the same
// number as in the web page step.
TEST(KeystrokeStep, UnlinkedScriptHasNoRecognitionKeyAndNoApplicationName) {
  auto step = MakeKeystrokeStep({}, {});
  EXPECT_EQ(step->ExtraKeys().size(), 2);
  EXPECT_EQ(step->PopupMenu_CallFields->actions().size(), 9);
}

TEST(KeystrokeStep, KeyboardCommandsCarryModifiersAndFocusTheKeys) {
  auto step = MakeKeystrokeStep({}, {});
  // The command carries the modifier above the low eight bits and the key within them: 162 * 256 +
  // 67 = 41539 must come apart as 162 and 67.
  step->KeyCommand((quint64(162) << 8) | 67);
  ASSERT_EQ(step->ScriptRecord().KeyStrokes.size(), 1);
  EXPECT_EQ(step->ScriptRecord().KeyStrokes.at(0).Modifiers, 162u);
  EXPECT_EQ(step->ScriptRecord().KeyStrokes.at(0).VirtualKey, 67u);
}

TEST(KeystrokeStep, EditingKeysOnlyWhileTheKeysHaveTheFocus) {
  TScript script;
  script.KeyStrokes = {{0, 65, {}}, {0, 66, {}}};
  auto step = MakeKeystrokeStep({}, script);
  // Without the focus the key is reported as not handled, so it stays available to the rest of the
  // form.
  EXPECT_FALSE(step->FormKeyUp(Qt::Key_Delete));
  step->activateWindow();
  step->Panel_ActionFocus->setFocus();
  // Focus arrives through the event loop after the window is activated, so it has to be waited
  // for. The checks below mean nothing without it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return step->Panel_ActionFocus->hasFocus(); }));
  // The cursor starts at 0, where Backspace has nothing to remove. The key still counts as
  // handled, and the same holds for Delete at the end of the keys further down.
  EXPECT_TRUE(step->FormKeyUp(Qt::Key_Backspace));
  EXPECT_EQ(step->ScriptRecord().KeyStrokes.size(), 2);
  // Delete takes the key behind the cursor, so 65 goes and 66 remains.
  EXPECT_TRUE(step->FormKeyUp(Qt::Key_Delete));
  ASSERT_EQ(step->ScriptRecord().KeyStrokes.size(), 1);
  EXPECT_EQ(step->ScriptRecord().KeyStrokes.at(0).VirtualKey, 66u);
  EXPECT_TRUE(step->FormKeyUp(Qt::Key_Right));
  EXPECT_EQ(step->CursorIndex(), 1);
  EXPECT_TRUE(step->FormKeyUp(Qt::Key_Delete));
  EXPECT_EQ(step->ScriptRecord().KeyStrokes.size(), 1);
  EXPECT_TRUE(step->FormKeyUp(Qt::Key_Left));
  EXPECT_EQ(step->CursorIndex(), 0);
}

// The limits are loose enough to include softened edges of red text, while black, white and grey
// never pass. A label without a pixmap gives 0.
int RedPixels(const QLabel& aImage) {
  const QImage image = aImage.pixmap().toImage();
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      if (colour.red() > 200 && colour.green() < 80 && colour.blue() < 80) ++red;
    }
  return red;
}

// "$(company)" matches the label Company, so case is ignored when a field is looked up. The second
// half also proves that the keys were drawn at all, which a count of 0 alone could not show.
TEST(KeystrokeStep, ARecognitionFieldTheRecognitionLacksIsDrawnInRed) {
  TScript known;
  known.KeyStrokes = {{0, kVirtualKeyRecognitionField, "$(company)"}};
  EXPECT_EQ(RedPixels(*MakeKeystrokeStep(Fields(), known)->Image_PressedKeys), 0);
  TScript unknown;
  unknown.KeyStrokes = {{0, kVirtualKeyRecognitionField, "$(Gone)"}};
  EXPECT_GT(RedPixels(*MakeKeystrokeStep(Fields(), unknown)->Image_PressedKeys), 0);
}

TEST(KeystrokeStep, ManyKeysWrapOntoRows) {
  TScript script;
  // Forty keys run from 65 to 90 and then start again at 65. The modifier makes each cell wider,
  // which forces the wrap.
  for (int i = 0; i < 40; ++i) script.KeyStrokes.append({162, quint32(65 + i % 26), {}});
  auto step = MakeKeystrokeStep({}, script);
  const auto& cells = step->Strip().Cells();
  ASSERT_EQ(cells.size(), 40);
  EXPECT_GT(cells.last().Y, 7);
  // Checked for every cell, because a key has to move to the next row before it would cross the
  // right edge, not after.
  for (const auto& cell : cells) EXPECT_LE(cell.X + cell.TextWidth + 14, step->Image_PressedKeys->width());
}

TEST(KeystrokeStep, SaveScriptWritesTheScriptAndOpensIt) {
  QTemporaryDir home;
  // QStandardPaths takes the data folder from this variable on Linux, so it must be set before the
  // script is saved; the file then lands in the temporary folder and not in the user's own data.
  qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
  TScript script;
  script.Name = "Saved";
  auto step = MakeKeystrokeStep({}, script);
  QString opened;
  step->SetOpenFile([&opened](const QString& aPath) {
    opened = aPath;
    return QString();
  });
  const QString path = step->Label_SaveScriptClick();
  EXPECT_TRUE(path.startsWith(home.path() + "/Vantiro/SavedScripts/Script"));
  EXPECT_TRUE(path.endsWith(".txt"));
  // The file handed to the opener has to be the one that was written, not another copy.
  EXPECT_EQ(opened, path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("\"Name\":\"Saved\""));
  // The script is written as one line of JSON, without a line break even at the end.
  EXPECT_FALSE(text.contains('\n'));
  // The mask leaves just the read bits of group and others, and comparing with an empty set
  // demands that both are off.
  EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

// A leading dash or slash is required and the case of the word is ignored. The bare word is an
// ordinary argument and does not count.
TEST(KeystrokeStep, SaveScriptIsOfferedOnlyWithItsSwitch) {
  EXPECT_TRUE(TWizardStepScriptKeystrokesFrame::SaveScriptRequested({"tool", "-SaveScript"}));
  EXPECT_TRUE(TWizardStepScriptKeystrokesFrame::SaveScriptRequested({"tool", "/savescript"}));
  EXPECT_FALSE(TWizardStepScriptKeystrokesFrame::SaveScriptRequested({"tool", "SaveScript"}));
}

}  // namespace
