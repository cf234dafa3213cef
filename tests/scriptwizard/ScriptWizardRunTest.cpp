/*
 * Runs the wizard form from its opening step to the script record it hands back, pressing buttons
 * and filling edits through the harness. Create starts at the type step, where a type or a
 * predefined definition decides what follows; Update starts at the step that fits an existing
 * script. The tests follow the record through Next, Back and Finish, and count the step frames to
 * see which steps were kept or dropped. Others cover the script test, whose answer may come at
 * once, later, or after the wizard is gone.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>

#include "comm/DateTimeText.h"
#include "ui/config/KeyPressPanel.h"
#include "scripts/keyboard/VirtualKeyboardFrame.h"
#include "scripts/keyboard/VirtualKeyboardKey.h"
#include "scriptwizard/WizardStepScriptKeystrokesFrame.h"
#include "tests/scripts/QStringPrinting.h"
#include "tests/scriptwizard/ScriptWizardHarness.h"

namespace {

using TScript = TVantiro2014CommunicationReplicatorScriptRecord;

// Short names for the steps, as Shown() reports them.
constexpr auto cTypeStep = eVantiro2014ConfigurationStepScriptType;
constexpr auto cFindStep = eVantiro2014ConfigurationStepScriptFindApplication;
constexpr auto cOpenStep = eVantiro2014ConfigurationStepScriptOpenApplication;
constexpr auto cWebStep = eVantiro2014ConfigurationStepScriptOpenWebpage;
constexpr auto cKeysStep = eVantiro2014ConfigurationStepScriptKeystrokes;
constexpr auto cParamsStep = eVantiro2014ConfigurationStepScriptCSDParams;

// Has no availability part, so it is offered only when the wizard gets recognition fields. Its
// caption holds a field type placeholder and it brings one keystroke, so a run through it has
// three steps.
const QByteArray cCompanySearch =
    "<script><type>FindApplication</type><header><default>Find company</default></header>"
    "<searchcaption>CRM - %(Organization)</searchcaption><searchexe>/opt/crm/bin/crm</searchexe>"
    "<help><default>Finds the company.</default></help>"
    "<key><virtualkey>13</virtualkey></key></script>";
// Marked as unlinked, so it is offered without any fields, and its skipstep entry leaves out the
// keystroke step.
const QByteArray cSkipKeys =
    "<script><type>FindApplication</type><header><default>Just find</default></header>"
    "<searchcaption>Mail</searchcaption><skipstep>keys</skipstep>"
    "<availability><unlinkedscript>yes</unlinkedscript></availability></script>";
// One default needs a field type and the other a setting, so both kinds of replacement are seen in
// one run.
const QByteArray cLibrary =
    "<script><type>CSD</type><header><default>Library</default></header><csdfilename>lib.csd</csdfilename>"
    "<csdparameter><identifier>Company</identifier><type>string</type><default>%(Organization)</default>"
    "</csdparameter>"
    "<csdparameter><identifier>Host</identifier><type>string</type><default>@(Domain)</default></csdparameter>"
    "</script>";
// Names no type, so there is no step the wizard could go on to.
const QByteArray cTypeless =
    "<script><header><default>Typeless</default></header>"
    "<availability><unlinkedscript>yes</unlinkedscript></availability></script>";

TScriptWizardHarness::TForm::TFields RecognitionFields() {
  return {TScriptWizardHarness::Field("Phone", "Phone number"), TScriptWizardHarness::Field("Company", "Organization")};
}

TEST(ScriptWizardRun, FindApplicationFromScratchThroughTheKeysToFinish) {
  TScriptWizardHarness wizard;
  wizard.Create();
  EXPECT_EQ(wizard.Shown(), cTypeStep);
  // The type step has no Next, because choosing a type or definition already moves on.
  EXPECT_FALSE(wizard.Form.Button_Next->isVisible());
  EXPECT_FALSE(wizard.Form.Button_TestScript->isVisible());
  wizard.Click("Button_FindApplication");
  ASSERT_EQ(wizard.Shown(), cFindStep);
  EXPECT_TRUE(wizard.Form.Button_Back->isVisible());
  EXPECT_EQ(wizard.Form.Button_Next->text(), "Next");
  wizard.Type("Edit_ScriptName", "Mail");
  // A new script searches for nothing yet.
  EXPECT_FALSE(wizard.Find<QCheckBox>("CheckBox_ApplicationCaption")->isChecked());
  // Without a caption or program to search for the step is not complete, so Next stays disabled
  // until the box is ticked and a caption typed.
  EXPECT_FALSE(wizard.Form.Button_Next->isEnabled());
  wizard.Click("CheckBox_ApplicationCaption");
  wizard.Type("Edit_ApplicationCaption", "Inbox");
  EXPECT_TRUE(wizard.Form.Button_Next->isEnabled());
  wizard.Type("Edit_ApplicationExePath", "");
  wizard.Next();
  ASSERT_EQ(wizard.Shown(), cKeysStep);
  EXPECT_EQ(wizard.Form.Button_Next->text(), "Finish");
  auto* keys = static_cast<TWizardStepScriptKeystrokesFrame*>(wizard.Form.VisibleStep());
  keys->VirtualKeyboard()->Keys().at(0)->Click();  // Esc
  // The times just before and after the last Next enclose the stamp that finishing sets. Both are
  // taken in UTC, as the stamp is compared with them directly.
  const double before = DateTimeFromQDateTime(QDateTime::currentDateTimeUtc());
  wizard.Next();
  const double after = DateTimeFromQDateTime(QDateTime::currentDateTimeUtc());
  ASSERT_TRUE(wizard.Finished());
  const TScript script = wizard.Form.ScriptRecord();
  EXPECT_EQ(script.ScriptType, eVantiro2014CommunicationReplicatorScriptTypeFindApplication);
  EXPECT_EQ(script.Name, "Mail");
  EXPECT_EQ(script.ApplicationCaption, "Inbox");
  EXPECT_EQ(script.ApplicationExePath, "");
  ASSERT_EQ(script.KeyStrokes.size(), 1);
  // 27 is the virtual key code of Esc, the key clicked above.
  EXPECT_EQ(script.KeyStrokes.at(0).VirtualKey, 27u);
  EXPECT_FALSE(script.IncludeCallFields);
  EXPECT_GE(script.LastModified, before);
  EXPECT_LE(script.LastModified, after);
}

TEST(ScriptWizardRun, OpenApplicationFromScratchTakesProgramAndArguments) {
  TScriptWizardHarness wizard;
  wizard.Create(RecognitionFields());
  wizard.Click("Button_OpenApplication");
  ASSERT_EQ(wizard.Shown(), cOpenStep);
  wizard.Type("Edit_Link", "/usr/bin/crm");
  wizard.Type("Edit_Arguments", "--open $(Company)");
  wizard.Next();
  ASSERT_EQ(wizard.Shown(), cKeysStep);
  // Finishes without a single keystroke; the list of keys may be empty.
  wizard.Next();
  ASSERT_TRUE(wizard.Finished());
  const TScript script = wizard.Form.ScriptRecord();
  EXPECT_EQ(script.ScriptType, eVantiro2014CommunicationReplicatorScriptTypeOpenApplication);
  EXPECT_EQ(script.ApplicationExePath, "/usr/bin/crm");
  EXPECT_EQ(script.ApplicationArguments, "--open $(Company)");
  // The name was not touched, so the record keeps the default name of a new script.
  EXPECT_EQ(script.Name, "My Custom Script");
}

TEST(ScriptWizardRun, WebPageFinishesOnItsOwnStep) {
  TScriptWizardHarness wizard;
  wizard.Create();
  wizard.Click("Button_OpenWebpage");
  ASSERT_EQ(wizard.Shown(), cWebStep);
  EXPECT_EQ(wizard.Form.Button_Next->text(), "Finish");
  wizard.Type("Edit_Link", "https://crm.example/?q=#(Caller number)");
  wizard.Next();
  ASSERT_TRUE(wizard.Finished());
  EXPECT_EQ(wizard.Form.ScriptRecord().WebPage, "https://crm.example/?q=#(Caller number)");
  EXPECT_EQ(wizard.Form.ScriptRecord().ScriptType, eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage);
}

TEST(ScriptWizardRun, PredefinedLibraryTakesParametersConvertedAndIncludesCallFields) {
  TScriptWizardHarness wizard;
  wizard.AddDefinition("Library.xml", cLibrary);
  // The fields serve the "%(Organization)" default and the settings the "@(Domain)" default.
  wizard.Create(RecognitionFields(), {{"Domain", TVantiro2014CommunicationValue(QStringLiteral("crm.example"))}});
  ASSERT_TRUE(wizard.ChooseDefinition("Library"));
  ASSERT_EQ(wizard.Shown(), cParamsStep);
  EXPECT_EQ(wizard.Form.Button_Next->text(), "Finish");
  wizard.Next();
  ASSERT_TRUE(wizard.Finished());
  const TScript script = wizard.Form.ScriptRecord();
  EXPECT_EQ(script.XmlFile, "Library.xml");
  EXPECT_EQ(script.CSDFileName, "lib.csd");
  // Set for a script taken from a library definition; the find application script made from
  // scratch above has it off.
  EXPECT_TRUE(script.IncludeCallFields);
  // A "%(" never reaches the library; a setting is filled in.
  EXPECT_EQ(GetIdentifierValue(script.CSDParams, "Company").Text(), "$(Company)");
  EXPECT_EQ(GetIdentifierValue(script.CSDParams, "Host").Text(), "crm.example");
}

TEST(ScriptWizardRun, DefinitionSkippingKeysFinishesOnTheFindStep) {
  TScriptWizardHarness wizard;
  wizard.AddDefinition("Skip.xml", cSkipKeys);
  wizard.Create();
  ASSERT_TRUE(wizard.ChooseDefinition("Just find"));
  ASSERT_EQ(wizard.Shown(), cFindStep);
  EXPECT_EQ(wizard.Form.Button_Next->text(), "Finish");
  wizard.Next();
  EXPECT_TRUE(wizard.Finished());
  // Two frames, the type step and the find step: the keystroke step was never created.
  EXPECT_EQ(wizard.Form.StepFrames().size(), 2);
}

TEST(ScriptWizardRun, TakenOverDefinitionConvertsFieldTypesAndOffersTheRestoreLink) {
  TScriptWizardHarness wizard;
  wizard.AddDefinition("Company.xml", cCompanySearch);
  wizard.Create(RecognitionFields());
  ASSERT_TRUE(wizard.ChooseDefinition("Find company"));
  ASSERT_EQ(wizard.Shown(), cFindStep);
  // Organization is the type of the field Company, so "%(Organization)" arrives in the edit as
  // "$(Company)".
  EXPECT_EQ(wizard.Find<QLineEdit>("Edit_ApplicationCaption")->text(), "CRM - $(Company)");
  EXPECT_TRUE(wizard.Find<QLabel>("Label_SubHeaderHelp")->isVisible());
  EXPECT_EQ(wizard.Find<QLabel>("Label_SubHeaderHelp")->text(), "Finds the company.");
  auto* link = wizard.Find<QWidget>("Link_ResetDefaults");
  ASSERT_TRUE(link);
  EXPECT_TRUE(link->isVisible());
  wizard.Type("Edit_ApplicationCaption", "changed");
  // The link puts back the defaults of the definition itself, without the conversion made on
  // take-over, so the edit now shows the field type again.
  static_cast<TKeyPressPanel*>(link)->Click();
  // The definition's text as written.
  EXPECT_EQ(wizard.Find<QLineEdit>("Edit_ApplicationCaption")->text(), "CRM - %(Organization)");
}

TEST(ScriptWizardRun, BackAndTheSameChoiceKeepEntriesAnotherStartsAgain) {
  TScriptWizardHarness wizard;
  wizard.AddDefinition("Company.xml", cCompanySearch);
  wizard.AddDefinition("Skip.xml", cSkipKeys);
  wizard.Create(RecognitionFields());
  ASSERT_TRUE(wizard.ChooseDefinition("Find company"));
  wizard.Type("Edit_ScriptName", "Mine");
  wizard.Next();
  ASSERT_EQ(wizard.Shown(), cKeysStep);
  wizard.Back();
  EXPECT_EQ(wizard.Shown(), cFindStep);
  // Type, find and keystroke step: going back hides a step but keeps its frame and entries.
  EXPECT_EQ(wizard.Form.StepFrames().size(), 3);
  wizard.Back();
  // The same definition as before counts as no change, so the typed name "Mine" and all three
  // frames survive.
  ASSERT_TRUE(wizard.ChooseDefinition("Find company"));
  EXPECT_EQ(wizard.Find<QLineEdit>("Edit_ScriptName")->text(), "Mine");
  EXPECT_EQ(wizard.Form.StepFrames().size(), 3);
  wizard.Back();
  ASSERT_TRUE(wizard.ChooseDefinition("Just find"));
  EXPECT_EQ(wizard.Find<QLineEdit>("Edit_ScriptName")->text(), "Just find");
  // Another definition starts again: the old find and keystroke frames are dropped, and the type
  // step and a new find step remain.
  EXPECT_EQ(wizard.Form.StepFrames().size(), 2);
  wizard.Back();
  // The type is the same as that of "Just find", but a bare type was chosen, so the record is
  // reset and no longer names a definition file.
  wizard.Click("Button_FindApplication");
  EXPECT_EQ(wizard.Find<QLineEdit>("Edit_ScriptName")->text(), "My Custom Script");
  EXPECT_TRUE(wizard.Form.ScriptRecord().XmlFile.isEmpty());
}

// The keystroke frame was created while the caption was "First" and is kept on Back. It has to
// take the changed record when shown again, or finishing there would bring the old caption back.
TEST(ScriptWizardRun, ChangesOnTheFindStepAfterBackReachTheKeptKeystrokeStep) {
  TScriptWizardHarness wizard;
  wizard.Create();
  wizard.Click("Button_FindApplication");
  wizard.Click("CheckBox_ApplicationCaption");
  wizard.Type("Edit_ApplicationCaption", "First");
  wizard.Next();
  wizard.Back();
  wizard.Type("Edit_ApplicationCaption", "Second");
  wizard.Next();
  wizard.Next();
  ASSERT_TRUE(wizard.Finished());
  EXPECT_EQ(wizard.Form.ScriptRecord().ApplicationCaption, "Second");
}

TEST(ScriptWizardRun, CancelClosesWithoutAResult) {
  TScriptWizardHarness wizard;
  wizard.Create();
  wizard.Click("Button_OpenWebpage");
  wizard.Form.Button_Cancel->click();
  EXPECT_EQ(wizard.Form.result(), QDialog::Rejected);
  // A dialog's result is Rejected before it ends as well, so the form must also be seen to have
  // closed.
  EXPECT_FALSE(wizard.Form.isVisible());
}

// The setting changes just the caption of the button. NextMode still says finish, and code must go
// by that and not by the text.
TEST(ScriptWizardRun, AlwaysNextReadsNextButStillFinishes) {
  TScriptWizardHarness wizard;
  wizard.Form.SetAlwaysNext(true);
  TScript script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage;
  script.WebPage = "https://x.example/";
  wizard.Update(script);
  ASSERT_EQ(wizard.Shown(), cWebStep);
  EXPECT_EQ(wizard.Form.Button_Next->text(), "Next");
  EXPECT_EQ(wizard.Form.NextMode(), TScriptWizardHarness::TForm::eNextModeFinish);
  wizard.Next();
  EXPECT_TRUE(wizard.Finished());
}

struct TUpdateCase {
  const char* Name;
  TVantiro2014CommunicationReplicatorScriptTypeEnum Type;
  const char* SubType;
  // Passed on as aSkipToKeys, to open the keystrokes of a script directly.
  bool SkipToKeys;
  TVantiro2014ConfigurationStepEnum Step;
};

class ScriptWizardUpdateTest : public ::testing::TestWithParam<TUpdateCase> {};

TEST_P(ScriptWizardUpdateTest, OpensOnTheStepOfTheScript) {
  TScriptWizardHarness wizard;
  TScript script;
  script.ScriptType = GetParam().Type;
  script.ScriptSubType = GetParam().SubType;
  wizard.Update(script, {}, GetParam().SkipToKeys);
  EXPECT_EQ(wizard.Shown(), GetParam().Step);
  // The wizard opens straight on the one step, with no type step in front to go back to.
  EXPECT_EQ(wizard.Form.StepFrames().size(), 1);
}

// Find opens on the find step, or on the keystrokes when SkipToKeys is set. The
// StaticWithCSDParams row has the web page type but opens on the parameters, as the sub type goes
// first. A script without a type falls back to the type step.
INSTANTIATE_TEST_SUITE_P(
    Types, ScriptWizardUpdateTest,
    ::testing::Values(
        TUpdateCase{"ServerCSD", eVantiro2014CommunicationReplicatorScriptTypeServerCSD, "", false, cParamsStep},
        TUpdateCase{"CSD", eVantiro2014CommunicationReplicatorScriptTypeCSD, "", false, cParamsStep},
        TUpdateCase{"Find", eVantiro2014CommunicationReplicatorScriptTypeFindApplication, "", false, cFindStep},
        TUpdateCase{"FindToKeys", eVantiro2014CommunicationReplicatorScriptTypeFindApplication, "", true, cKeysStep},
        TUpdateCase{"Open", eVantiro2014CommunicationReplicatorScriptTypeOpenApplication, "", false, cOpenStep},
        TUpdateCase{"Web", eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage, "", false, cWebStep},
        TUpdateCase{"StaticWithCSDParams", eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage,
                    "StaticWithCSDParams", false, cParamsStep},
        TUpdateCase{"NoneOpensTheTypeStep", eVantiro2014CommunicationReplicatorScriptTypeNone, "", false, cTypeStep}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(ScriptWizardRun, EditingKeepsFieldsTheStepsDoNotShow) {
  TScriptWizardHarness wizard;
  TScript script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage;
  script.WebPage = "https://a.example/";
  // Primary and XmlApplication have no edit on the web page step. They must come back unchanged,
  // so the wizard has to edit a copy of the record and not build a new one.
  script.Primary = true;
  script.XmlApplication = "Crm";
  script.Enabled = false;
  wizard.Update(script);
  // The button names what a click will do, so a disabled script shows "Enable".
  EXPECT_EQ(wizard.Find<QPushButton>("Button_Disable")->text(), "Enable");
  wizard.Click("Button_Disable");
  wizard.Next();
  const TScript edited = wizard.Form.ScriptRecord();
  EXPECT_TRUE(edited.Primary);
  EXPECT_EQ(edited.XmlApplication, "Crm");
  EXPECT_TRUE(edited.Enabled);
}

TEST(ScriptWizardRun, TypelessDefinitionStaysOnTheTypeStep) {
  TScriptWizardHarness wizard;
  wizard.AddDefinition("Typeless.xml", cTypeless);
  wizard.Create();
  // The choice itself succeeds, as the definition is offered, but without a type no first step is
  // found and no frame is added.
  ASSERT_TRUE(wizard.ChooseDefinition("Typeless"));
  EXPECT_EQ(wizard.Shown(), cTypeStep);
  EXPECT_EQ(wizard.Form.StepFrames().size(), 1);
}

TEST(ScriptWizardRun, TestScriptRunsTheShownStepsRecordAndShowsTheOutcome) {
  TScriptWizardHarness wizard;
  wizard.Create(RecognitionFields());
  wizard.Click("Button_OpenWebpage");
  wizard.Type("Edit_Link", "https://t.example/");
  // The test is started without pressing Next, so the form must first collect the entries of the
  // visible step.
  wizard.Form.Button_TestScript->click();
  ASSERT_EQ(wizard.Tested.size(), 1);
  EXPECT_EQ(wizard.Tested.at(0).WebPage, "https://t.example/");
  EXPECT_EQ(wizard.TestedFields.size(), 2);
  EXPECT_EQ(wizard.Form.Label_TestScriptResult->text(), "Script executed successfully");
  wizard.TestAnswer = false;
  wizard.Form.Button_TestScript->click();
  // With an empty reason the message ends here, without a colon.
  EXPECT_EQ(wizard.Form.Label_TestScriptResult->text(), "Failed to execute script");
}

TEST(ScriptWizardRun, AFailedTestShowsWhy) {
  TScriptWizardHarness wizard;
  wizard.Create();
  wizard.Click("Button_OpenWebpage");
  wizard.TestAnswer = false;
  wizard.TestReason = "Unable to open the url";
  wizard.Form.Button_TestScript->click();
  // A reason is added behind the plain message after a colon.
  EXPECT_EQ(wizard.Form.Label_TestScriptResult->text(), "Failed to execute script: Unable to open the url");
  EXPECT_EQ(wizard.Form.Button_TestScript->text(), "Test script");
}

TEST(ScriptWizardRun, ARunningTestShowsItselfAndStopsOnRequest) {
  TScriptWizardHarness wizard;
  // The harness now holds the answer back, which leaves the form in its running state.
  wizard.AnswerAtOnce = false;
  wizard.Create();
  wizard.Click("Button_OpenWebpage");
  wizard.Form.Button_TestScript->click();
  EXPECT_TRUE(wizard.Form.TestRunning());
  EXPECT_EQ(wizard.Form.Label_TestScriptResult->text(), "The script test is running");
  EXPECT_EQ(wizard.Form.Button_TestScript->text(), "Stop test");
  // The same button starts and stops a test, depending on whether one is running.
  wizard.Form.Button_TestScript->click();
  // The click just raises the flag that the running test has to look at. The test is over when
  // Finished is called, and that call also restores the button.
  EXPECT_TRUE(wizard.TestCall.Stop->load());
  EXPECT_EQ(wizard.Form.Label_TestScriptResult->text(), "The script test is being stopped");
  wizard.TestCall.Finished(false, "The script test was stopped");
  EXPECT_FALSE(wizard.Form.TestRunning());
  EXPECT_EQ(wizard.Form.Label_TestScriptResult->text(), "Failed to execute script: The script test was stopped");
  EXPECT_EQ(wizard.Form.Button_TestScript->text(), "Test script");
}

TEST(ScriptWizardRun, ClosingTheWizardStopsItsTestAndIgnoresTheLateAnswer) {
  // Closes in two ways: by Cancel before the form is destroyed, and by destroying it while it is
  // still open.
  for (const bool cancel : {true, false}) {
    auto wizard = std::make_unique<TScriptWizardHarness>();
    wizard->AnswerAtOnce = false;
    wizard->Create();
    wizard->Click("Button_OpenWebpage");
    wizard->Form.Button_TestScript->click();
    // A copy, since the harness with its TestCall is destroyed below. The Stop flag is read
    // through this copy afterwards, so it must outlive the form.
    const TScriptTestCall call = wizard->TestCall;
    if (cancel) wizard->Form.Button_Cancel->click();
    wizard.reset();
    EXPECT_TRUE(call.Stop->load());
    call.Finished(true, {});  // finds no wizard, and must not touch the one that was
  }
}

TEST(ScriptWizardRun, EditingKeysReachTheKeystrokeStepOnlyWhileItHasTheFocus) {
  TScriptWizardHarness wizard;
  TScript script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeFindApplication;
  // Two keys with the codes 65 and 66, so the one that is left tells which was deleted.
  script.KeyStrokes = {{0, 65, {}}, {0, 66, {}}};
  wizard.Update(script, {}, true);
  wizard.Form.activateWindow();
  auto* keys = static_cast<TWizardStepScriptKeystrokesFrame*>(wizard.Form.VisibleStep());
  keys->Panel_ActionFocus->setFocus();
  // Focus arrives through the event loop and not at once, so the test waits for it before sending
  // keys.
  ASSERT_TRUE(QTest::qWaitFor([&] { return keys->Panel_ActionFocus->hasFocus(); }));
  // The caret starts in front of the first key. Right moves it behind 65, and Backspace then
  // removes the key before the caret, which leaves 66.
  QTest::keyClick(keys->Panel_ActionFocus, Qt::Key_Right);
  QTest::keyClick(keys->Panel_ActionFocus, Qt::Key_Backspace);
  wizard.Next();
  ASSERT_TRUE(wizard.Finished());
  ASSERT_EQ(wizard.Form.ScriptRecord().KeyStrokes.size(), 1);
  EXPECT_EQ(wizard.Form.ScriptRecord().KeyStrokes.at(0).VirtualKey, 66u);
}

// Every shipped definition runs from the type step to Finish with the buttons alone.
TEST(ScriptWizardRun, EveryShippedDefinitionRunsToFinish) {
  TScriptWizardHarness wizard(QStringLiteral(RCT_SOURCE_DIR "/data/scripts"));
  wizard.ReadDefinitions();
  // Without this check an empty or wrong folder would pass, as the loop would have nothing to run.
  ASSERT_GT(wizard.Manager.ScriptCount(), 0);
  for (int i = 0; i < wizard.Manager.ScriptCount(); ++i) {
    const QString key = wizard.Manager.GetScriptFilename(i);
    const TScriptAvailabilityRecord availability = wizard.Manager.GetScriptAvailabilityRecord(key);
    TScriptWizardHarness::TForm::TFields fields = RecognitionFields();
    // Adds a field for each label and type the definition requires, since it would not be offered
    // otherwise and could not be chosen.
    for (const QString& label : availability.RequiredRecognitionFields)
      fields.append(TScriptWizardHarness::Field(label, "Custom field"));
    for (const auto type : availability.RequiredRecognitionTypes)
      fields.append(TScriptWizardHarness::Field(DatasourceFieldTypeToText(type), DatasourceFieldTypeToText(type)));
    wizard.Create(fields);
    // A definition without a caption is listed under its key, the file name without ".xml".
    ASSERT_TRUE(wizard.ChooseDefinition(availability.Caption.isEmpty() ? key : availability.Caption))
        << key.toStdString();
    // At most four presses, so a definition that gets stuck fails the check below instead of
    // looping forever.
    for (int guard = 0; guard < 4 && !wizard.Finished(); ++guard) wizard.Next();
    EXPECT_TRUE(wizard.Finished()) << key.toStdString();
    EXPECT_EQ(wizard.Form.ScriptRecord().XmlFile, key + ".xml");
    // A field type placeholder left in the record would mean that the conversion on take-over
    // missed it.
    EXPECT_FALSE(wizard.Form.ScriptRecord().ApplicationCaption.contains("%(")) << key.toStdString();
    EXPECT_FALSE(wizard.Form.ScriptRecord().WebPage.contains("%(")) << key.toStdString();
    // The same form serves the next definition. An Accepted left over from this one would make
    // Finished true at once and skip its steps.
    wizard.Form.setResult(QDialog::Rejected);
  }
}

}  // namespace
