/*
 * Runs the whole wizard form inside TWizardHarness by clicking through Act, and checks which step
 * is shown, which steps are kept or dropped and what record is handed over. New runs begin with
 * CreateReplicator and edits with UpdateReplicator; what the harness should do differently, such
 * as letting a save fail, is set before that. ShownAs gives access to the shown step, where tests
 * put in values as if the user had entered them. The harness gathers what comes out in lists:
 * Finished for records, Told for messages and Questions for what is asked on closing.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/scripts/QStringPrinting.h"
#include "tests/wizard/WizardDriver.h"
#include "wizard/steps/WizardStepDataSourceInformationFrame.h"

namespace {

using TRecord = TVantiro2014CommunicationCommandReplicatorInfoRecord;

QString Value(const TVantiro2014CommunicationIdentifierValueRecordArray& aList, const char* aIdentifier) {
  return GetIdentifierValue(aList, QString::fromLatin1(aIdentifier)).Text();
}

struct TRun {
  const char* Name;
  QStringList Actions;
  // The step shown after each action; "closed" once the wizard finished.
  QStringList Shown;
  const char* DatasourceType;
  const char* ApplicationName;
};

// GoogleTest finds this by the argument's type and prints the name in its reports instead of the
// raw bytes of the struct.
void PrintTo(const TRun& aRun, std::ostream* aStream) { *aStream << aRun.Name; }

class WizardRuns : public ::testing::TestWithParam<TRun> {};

TEST_P(WizardRuns, VisitTheirStepsAndHandOverTheRecord) {
  const TRun& run = GetParam();
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  // The loop reads both lists with one index, so a row with fewer steps than actions would run
  // past the end of Shown.
  ASSERT_EQ(run.Actions.size(), run.Shown.size());
  for (int i = 0; i < run.Actions.size(); ++i) {
    ASSERT_TRUE(Act(wizard, run.Actions.at(i))) << "action " << i << ": " << run.Actions.at(i).toStdString();
    // Visibility is asked first, because the last action of a run closes the form and is expected
    // to give "closed" instead of a step.
    const QString shown = wizard.Form.isVisible() ? StepTypeToText(wizard.ShownType()) : QStringLiteral("closed");
    ASSERT_EQ(shown, run.Shown.at(i)) << "after action " << i << ": " << run.Actions.at(i).toStdString();
  }
  ASSERT_EQ(wizard.Finished.size(), 1);
  const TRecord& record = wizard.Finished.first();
  EXPECT_EQ(record.DatasourceType, QString::fromLatin1(run.DatasourceType));
  EXPECT_EQ(record.ApplicationName, QString::fromLatin1(run.ApplicationName));
}

// Five clicks on Next starting from the fields step, matched one to one by kEndSteps: the first
// brings up the options step and the fifth closes the wizard.
const QStringList kToTheEnd = {"next", "next", "next", "next", "next"};
const QStringList kEndSteps = {"datasourceoptions", "clientnotification", "scripts", "finish", "closed"};

// A preset with one datasource goes straight to its settings, one with two asks which, and one
// without a list of datasources continues like a custom run but keeps its own name. In
// SkippedNotificationBothWays the Back from the scripts step lands on the options step, so the
// notification is passed over in that direction too. The live search run skips both the fields and
// the options step.
INSTANTIATE_TEST_SUITE_P(
    Wizard, WizardRuns,
    ::testing::Values(
        TRun{"Custom", QStringList{"custom", "type:Text file", "next"} + kToTheEnd,
             QStringList{"datasourcetype", "datasourcesettings", "datasourcefields"} + kEndSteps, "csv/text file",
             "Custom application"},
        TRun{"OneDatasource", QStringList{"app:Onesource", "next"} + kToTheEnd,
             QStringList{"datasourcesettings", "datasourcefields"} + kEndSteps, "Pipedrive2024", "Onesource"},
        TRun{"TwoDatasources", QStringList{"app:Twosources", "ds:Local", "next"} + kToTheEnd,
             QStringList{"applicationdatasource", "datasourcesettings", "datasourcefields"} + kEndSteps,
             "csv/text file", "Twosources"},
        TRun{"NoDatasource", {"app:Scriptsonly", "next", "next", "next"},
             {"datasourceinformation", "scripts", "finish", "closed"}, "none", "Scriptsonly"},
        TRun{"SkippedNotificationBothWays",
             {"app:Skipnotify", "next", "next", "next", "back", "next", "next", "next"},
             {"datasourcesettings", "datasourcefields", "datasourceoptions", "scripts", "datasourceoptions", "scripts",
              "finish", "closed"},
             "Pipedrive2024", "Skipnotify"},
        TRun{"LiveSearchSkipsFields", {"custom", "list:Live search", "next", "next", "next", "next"},
             {"datasourcetype", "datasourcesettings", "clientnotification", "scripts", "finish", "closed"},
             "live type", "Custom application"},
        TRun{"PresetWithoutDatasourcesIsCustom", QStringList{"app:Empty", "type:Excel file", "next"} + kToTheEnd,
             QStringList{"datasourcetype", "datasourcesettings", "datasourcefields"} + kEndSteps, "excel", "Empty"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(WizardForm, CustomRunHandsOverEverythingEntered) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  for (const char* action : {"custom", "type:Text file"}) ASSERT_TRUE(Act(wizard, action));
  // Written straight into the page. The form takes it over with the Next that follows.
  wizard.ShownAs<TTestSettingsPage>()->Settings = {{"filename", "/data/customers.csv"}};
  ASSERT_TRUE(Act(wizard, "next"));
  ASSERT_TRUE(Act(wizard, "next"));
  wizard.ShownAs<TTestOptionsStep>()->Schedule = "week";
  ASSERT_TRUE(Act(wizard, "next"));
  wizard.ShownAs<TTestNotificationStep>()->Template = {"$(Phone)", {"line"}};
  ASSERT_TRUE(Act(wizard, "next"));
  TVantiro2014CommunicationReplicatorScriptRecord script;
  script.Name = "Library";
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeCSD;
  script.RecognitionFields = {{"Phone", "1"}};
  wizard.ShownAs<TTestScriptsStep>()->ScriptList = {script};
  ASSERT_TRUE(Act(wizard, "next"));
  EXPECT_EQ(wizard.ShownAs<TTestSummaryStep>()->Shown, " | of csv/text file | 1");
  EXPECT_EQ(wizard.Form.Button_Next->text(), "Finish");
  ASSERT_TRUE(Act(wizard, "next"));

  ASSERT_EQ(wizard.Finished.size(), 1);
  const TRecord& record = wizard.Finished.first();
  EXPECT_EQ(Value(record.DatasourceSettings, "filename"), "/data/customers.csv");
  EXPECT_EQ(record.AutoUpdateFlags, "week");
  // Neither code was entered above, so the run itself has to supply them.
  EXPECT_EQ(Value(record.NumberSettings, "AreaCode"), "20");
  EXPECT_EQ(Value(record.NumberSettings, "CountryCode"), "31");
  EXPECT_EQ(record.NotificationTemplate.Header, "$(Phone)");
  ASSERT_EQ(record.Scripts.size(), 1);
  // The value "1" given to Phone above does not travel along: the script is handed over with the
  // flag set and its list emptied.
  EXPECT_TRUE(record.Scripts.first().IncludeRecognitionFields);
  EXPECT_TRUE(record.Scripts.first().RecognitionFields.isEmpty());
  // A custom run has no preset file to remember.
  EXPECT_EQ(Value(record.WizardSettings, "xmlfile"), "");
  EXPECT_EQ(wizard.Form.result(), QDialog::Accepted);
}

TEST(WizardForm, PresetDefaultsReachTheirSteps) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  ASSERT_TRUE(Act(wizard, "app:Onesource"));
  // Nobody entered a domain, so it can only have come from the preset.
  EXPECT_EQ(Value(wizard.ShownAs<TTestSettingsPage>()->Settings, "domain"), "acme");
  ASSERT_TRUE(Act(wizard, "next"));
  auto* fields = wizard.ShownAs<TTestFieldsStep>();
  ASSERT_NE(fields, nullptr);
  EXPECT_TRUE(fields->HadXmlFieldTypes);
  EXPECT_EQ(fields->CountryCode(), "");  // no number settings yet: the computer's own (none here)
  // Only the end is compared, since the folder in front of it depends on where the harness keeps
  // its presets.
  EXPECT_TRUE(Value(wizard.Form.CurrentSettings().WizardSettings, "xmlfile").endsWith("/Onesource.xml"));
}

TEST(WizardForm, PresetWithoutDatasourceUsesItsOwnTextsAndOpensItsScript) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  ASSERT_TRUE(Act(wizard, "app:Scriptsonly"));
  auto* information = wizard.ShownAs<TWizardStepDataSourceInformationFrame>();
  ASSERT_NE(information, nullptr);
  EXPECT_EQ(information->Label_Header->text(), "About it");
  EXPECT_EQ(information->Label_Subheader->text(), "Only scripts");
  ASSERT_TRUE(Act(wizard, "next"));
  auto* scripts = wizard.ShownAs<TTestScriptsStep>();
  ASSERT_NE(scripts, nullptr);
  // No action asked for this: the preset's script is opened as soon as the step appears.
  EXPECT_EQ(scripts->Opened, "OpenIt.xml");
  EXPECT_EQ(scripts->Arguments.EnabledScripts, QStringList{"OpenIt.xml"});
  EXPECT_EQ(scripts->Arguments.XmlApplication, "Scriptsonly");
}

TEST(WizardForm, ChangedSettingsDiscardLaterStepsAndUnchangedKeepThem) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  for (const char* action : {"custom", "type:Text file", "next", "next"}) ASSERT_TRUE(Act(wizard, action));
  ASSERT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceOptions);
  // Kept to compare by address later: the same frame means that the step survived, not that an
  // equal one was built.
  TWizardStepFrame* options = wizard.Shown();
  ASSERT_TRUE(Act(wizard, "back"));
  ASSERT_TRUE(Act(wizard, "back"));
  ASSERT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceSettings);
  ASSERT_TRUE(Act(wizard, "next"));
  ASSERT_TRUE(Act(wizard, "next"));
  EXPECT_EQ(wizard.Shown(), options) << "unchanged settings keep the later steps";
  // Application, type, settings, fields and options: going back removed nothing.
  EXPECT_EQ(wizard.Form.StepFrames().size(), 5);

  ASSERT_TRUE(Act(wizard, "back"));
  ASSERT_TRUE(Act(wizard, "back"));
  // The change counts only once Next is clicked. The form then compares the settings with those
  // the later steps were built on.
  wizard.ShownAs<TTestSettingsPage>()->Settings = {{"filename", "/other.csv"}};
  ASSERT_TRUE(Act(wizard, "next"));
  EXPECT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceFields);
  // Application, type, settings and a newly built fields step.
  EXPECT_EQ(wizard.Form.StepFrames().size(), 4) << "the old fields and options steps went";
  EXPECT_EQ(Value(wizard.Form.CurrentSettings().DatasourceSettings, "filename"), "/other.csv");
}

// A page whose test results went stale (a new sign-in, another file) takes the fields,
// notification and scripts built on them along, and the steps that showed them.
TEST(WizardForm, APageWhoseResultsWentStaleDropsWhatWasBuiltOnThem) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  for (const char* action : {"custom", "type:Text file"}) ASSERT_TRUE(Act(wizard, action));
  wizard.ShownAs<TTestSettingsPage>()->Settings = {{"filename", "/data/customers.csv"}};
  for (const char* action : {"next", "next", "next"}) ASSERT_TRUE(Act(wizard, action));
  wizard.ShownAs<TTestNotificationStep>()->Template = {"$(Phone)", {"line"}};
  ASSERT_TRUE(Act(wizard, "next"));
  TVantiro2014CommunicationReplicatorScriptRecord script;
  script.Name = "Open";
  wizard.ShownAs<TTestScriptsStep>()->ScriptList = {script};
  ASSERT_TRUE(Act(wizard, "next"));
  ASSERT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepFinish);
  ASSERT_EQ(wizard.Form.CurrentSettings().Scripts.size(), 1);
  // From the finish step back over scripts, notification, options and fields to the settings page.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Act(wizard, "back"));
  auto* page = wizard.ShownAs<TTestSettingsPage>();
  ASSERT_NE(page, nullptr);

  // Takes effect at once, without a click on Next, while the page is the shown step.
  page->Clear();
  // The index counts from 0, so this says that no step is left behind the shown one.
  EXPECT_EQ(wizard.Form.StepFrames().size(), wizard.Form.VisibleStepIndex() + 1);
  const TRecord& record = wizard.Form.CurrentSettings();
  EXPECT_TRUE(record.DatasourceFields.isEmpty());
  EXPECT_TRUE(record.DatasourceSettings.isEmpty());
  EXPECT_TRUE(record.Scripts.isEmpty());
  EXPECT_TRUE(NotificationTemplatesEqual(record.NotificationTemplate, {}));
  ASSERT_TRUE(Act(wizard, "next"));
  EXPECT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceFields) << "a new test builds the steps anew";
  // The three steps that stayed and a new fields step.
  EXPECT_EQ(wizard.Form.StepFrames().size(), 4);
}

// A preset's default notification is used only when the recognition has every field it needs.
TEST(WizardForm, APresetsDefaultNotificationNeedsEveryRequiredField) {
  struct TCase {
    const char* Name;
    const char* Required;
    bool Applied;
  };
  // The recognition has a Phone field and no Name. "PHONE" matches it because case is ignored, and
  // a single missing field is enough to reject the whole notification.
  for (const TCase& c : {TCase{"present", "<requiredfield>Phone</requiredfield>", true},
                         TCase{"other case", "<requiredfield>PHONE</requiredfield>", true},
                         TCase{"one missing", "<requiredfield>Phone</requiredfield><requiredfield>Name</requiredfield>",
                               false}}) {
    SCOPED_TRACE(c.Name);
    TWizardHarness wizard;
    // Written before the run is started, so that the application step can list it.
    wizard.WritePreset("Notify", QStringLiteral("<datasource><id>Main</id><type>Pipedrive2024</type><clientnotification>"
                                                "%1<line><text><default>Call</default></text></line><line>"
                                                "<recognitionfield>Phone</recognitionfield></line></clientnotification>"
                                                "</datasource>")
                                     .arg(QString::fromLatin1(c.Required)));
    wizard.Form.CreateReplicator();
    wizard.Form.show();
    for (const char* action : {"app:Notify", "next", "next", "next"}) ASSERT_TRUE(Act(wizard, action));
    auto* notification = wizard.ShownAs<TTestNotificationStep>();
    ASSERT_NE(notification, nullptr);
    // The first line of the preset becomes the header and the next one the body, with a
    // recognition field written as a placeholder: "Call" above "$(Phone)".
    const TVantiro2014CommunicationNotificationTemplateRecord preset{"Call", {"$(Phone)"}};
    // A rejected preset only has to leave a different template; the test does not say which.
    EXPECT_EQ(NotificationTemplatesEqual(notification->Template, preset), c.Applied);
  }
}

// Live search types never show their fields, so their fields are not checked; other types' are.
TEST(WizardForm, OnlyALiveSearchTypeLeavesFieldsThatWouldNotPass) {
  for (const bool live : {true, false}) {
    SCOPED_TRACE(live);
    TWizardHarness wizard;
    // Makes the check of the fields step fail, so that any run that performs it gets stuck there.
    wizard.Factory.FieldsOk = false;
    wizard.Form.CreateReplicator();
    wizard.Form.show();
    ASSERT_TRUE(Act(wizard, "custom"));
    ASSERT_TRUE(Act(wizard, live ? "list:Live search" : "type:Text file"));
    ASSERT_TRUE(Act(wizard, "next"));
    if (!live) {
      ASSERT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceFields);
      // Succeeds as an action, because the button can be clicked; the failed check then keeps the
      // wizard on this step.
      ASSERT_TRUE(Act(wizard, "next"));
    }
    EXPECT_EQ(wizard.ShownType(), live ? eVantiro2014ConfigurationStepClientNotification
                                       : eVantiro2014ConfigurationStepDatasourceFields);
  }
}

TEST(WizardForm, TheSameApplicationAgainKeepsItsChoicesAndLaterSteps) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  for (const char* action : {"app:Twosources", "ds:Local"}) ASSERT_TRUE(Act(wizard, action));
  TWizardStepFrame* page = wizard.Shown();
  // Back over the datasource choice to the application step.
  ASSERT_TRUE(Act(wizard, "back"));
  ASSERT_TRUE(Act(wizard, "back"));
  ASSERT_TRUE(Act(wizard, "app:Twosources"));
  // Next is enough here, without "ds:Local", because the earlier choice of datasource still
  // stands.
  ASSERT_TRUE(Act(wizard, "next"));
  EXPECT_EQ(wizard.Shown(), page);
  EXPECT_EQ(Value(wizard.Form.CurrentSettings().WizardSettings, "xmldatasourceid"), "Local");

  ASSERT_TRUE(Act(wizard, "back"));
  ASSERT_TRUE(Act(wizard, "back"));
  ASSERT_TRUE(Act(wizard, "app:Onesource"));
  EXPECT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceSettings);
  // Only the application step and the settings page: a preset with one datasource has no step to
  // choose it.
  EXPECT_EQ(wizard.Form.StepFrames().size(), 2) << "another application discards the old steps";
  EXPECT_EQ(wizard.Form.CurrentSettings().ApplicationName, "Onesource");
}

TEST(WizardForm, ATestAnswerMovesOnOnlyWhenItIsAwaitedByTheShownStep) {
  TWizardHarness wizard;
  // Makes the settings page send a test request on Next and wait for the answer instead of moving
  // on directly.
  wizard.PagesTestFirst = true;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  for (const char* action : {"custom", "type:Text file", "next"}) ASSERT_TRUE(Act(wizard, action));
  ASSERT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceSettings);
  ASSERT_EQ(wizard.Requests, QStringList{"csv/text file 50 0"});
  const QString awaited = wizard.LastRequestId;

  // Neither a longer id that begins with the awaited one nor an empty id may count as a match.
  wizard.Form.DatasourceRequestDataResponse(awaited + "1", QString(), "{}");
  wizard.Form.DatasourceRequestDataResponse(QString(), QString(), "{}");
  EXPECT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceSettings) << "stale answers change nothing";
  wizard.Form.DatasourceRequestInfoResponse(QString(), "x", "{}");
  EXPECT_TRUE(wizard.ShownAs<TTestSettingsPage>()->LastFailReason.isEmpty()) << "an info answer without id is dropped";

  wizard.Form.DatasourceRequestDataResponse(awaited, QString(), "{}");
  EXPECT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceFields);
  // Frames are in step order: application, type, then the settings page. It has to be fetched from
  // the list, since the fields step is the one shown now.
  auto* page = dynamic_cast<TTestSettingsPage*>(wizard.Form.StepFrames().at(2));
  EXPECT_TRUE(page->AsyncRequestIdentifier().isEmpty());
  EXPECT_EQ(page->FinishCalls, 1) << "a successful test moves on without asking the page again";
  EXPECT_EQ(page->StopPollingCalls, 2);

  // A late answer to a step no longer shown is dropped, and cannot move the wizard.
  page->SetAsyncRequestIdentifier("77");
  wizard.Form.DatasourceRequestDataResponse("77", QString(), "{}");
  EXPECT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceFields);
}

TEST(WizardForm, ACommandFromAHiddenStepIsIgnored) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  for (const char* action : {"custom", "type:Text file", "next"}) ASSERT_TRUE(Act(wizard, action));
  // The settings page, by now one step behind the shown fields step.
  auto* page = dynamic_cast<TTestSettingsPage*>(wizard.Form.StepFrames().at(2));
  page->DatasourceRequestDataResponse(QString(), QString());  // raises OnCommandNext(true) while hidden
  EXPECT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceFields);
  // Obeying the command would have rebuilt or added steps, so the count is checked along with the
  // shown step.
  EXPECT_EQ(wizard.Form.StepFrames().size(), 4);
}

TEST(WizardForm, RequestIdentifiersStrictlyIncrease) {
  // Compared as numbers, because as text "9" would come after "10".
  qint64 previous = TWizardStepFrame::NewRequestIdentifier().toLongLong();
  // A tight loop asks for many ids within one tick of the clock, so ids taken from the time alone
  // would repeat here.
  for (int i = 0; i < 1000; ++i) {
    const qint64 next = TWizardStepFrame::NewRequestIdentifier().toLongLong();
    ASSERT_GT(next, previous);
    previous = next;
  }
}

TEST(WizardForm, TheNextButtonFollowsTheShownStep) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  EXPECT_FALSE(wizard.Form.Button_Next->isVisible()) << "the application step moves on by itself";
  EXPECT_FALSE(wizard.Form.Button_Back->isVisible());
  ASSERT_TRUE(Act(wizard, "custom"));
  EXPECT_TRUE(wizard.Form.Button_Next->isVisible());
  EXPECT_FALSE(wizard.Form.Button_Next->isEnabled()) << "no type chosen yet";
  EXPECT_EQ(wizard.Form.Button_Next->text(), "Next");
  auto* type = wizard.ShownAs<TWizardStepDataSourceTypeFrame>();
  // Selects an entry without moving on, which is all it takes to enable the button.
  type->ListBox_ApplicationSpecific->setCurrentRow(0);
  EXPECT_TRUE(wizard.Form.Button_Next->isEnabled());
  EXPECT_TRUE(wizard.Form.Button_Back->isVisible());
}

TEST(WizardForm, ATypeWithoutPageAddsNoStep) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  ASSERT_TRUE(Act(wizard, "custom"));
  // The action itself succeeds, since the entry and Next can both be clicked; the wizard then has
  // no page to go to and stays where it is.
  ASSERT_TRUE(Act(wizard, "list:No page"));
  EXPECT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceType);
  EXPECT_EQ(wizard.Form.StepFrames().size(), 2);
}

TEST(WizardForm, AnUnreadablePresetIsToldAndTheRunGoesOnAsCustom) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  ASSERT_TRUE(Act(wizard, "app:Broken"));
  EXPECT_EQ(wizard.Told, QStringList{"Unable to read the application xml file"});
  EXPECT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceType);
  // Without a preset record the rest of the run is the same as a custom one.
  EXPECT_FALSE(wizard.Form.ApplicationRecord().has_value());
}

TEST(WizardForm, AFailedSaveKeepsTheWizardOpenWithTheReason) {
  TWizardHarness wizard;
  wizard.SaveFailure = "503 Service Unavailable";
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  // The last Next is the one on the finish step, which hands over the record and meets the
  // failure.
  for (const char* action : {"app:Scriptsonly", "next", "next", "next"}) ASSERT_TRUE(Act(wizard, action));
  EXPECT_TRUE(wizard.Form.isVisible());
  EXPECT_EQ(wizard.Told, QStringList{"503 Service Unavailable"});
  EXPECT_TRUE(wizard.Form.Button_Next->isEnabled()) << "the user can try again";
  wizard.SaveFailure.clear();
  ASSERT_TRUE(Act(wizard, "next"));
  EXPECT_FALSE(wizard.Form.isVisible());
  // Each attempt hands over a record, so the failed one is counted as well.
  EXPECT_EQ(wizard.Finished.size(), 2);
}

TEST(WizardForm, TestingAScriptGivesItTheRecognitionsTestValues) {
  TWizardHarness wizard;
  TVantiro2014CommunicationReplicatorScriptRecord tested;
  // The handler is in place before the steps are created. It refers to the local variable above,
  // which outlives the run.
  wizard.Form.PassedOnEvents().mTestScriptEvent.Set(
      [&tested](const TVantiro2014CommunicationReplicatorScriptRecord& aScript, const auto&, const auto&) {
        tested = aScript;
        return true;
      });
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  for (const char* action : {"custom", "type:Text file", "next"}) ASSERT_TRUE(Act(wizard, action));
  // The fifth value of each field is its test value, and this is what the script should receive.
  wizard.ShownAs<TTestFieldsStep>()->Fields = {{"Phone", "Phone", "Phone number", "", "0201234567", false},
                                               {"Name", "Name", "Name", "", "Jansen", false}};
  for (const char* action : {"next", "next", "next"}) ASSERT_TRUE(Act(wizard, action));
  TVantiro2014CommunicationReplicatorScriptRecord script;
  // The script's own list has to be replaced, not added to: "Old" must not show up in what the
  // handler gets.
  script.RecognitionFields = {{"Old", "gone"}};
  EXPECT_TRUE(wizard.ShownAs<TTestScriptsStep>()->Test(script));
  const TVantiro2014CommunicationIdentifierValueRecordArray expected = {{"Phone", "0201234567"}, {"Name", "Jansen"}};
  EXPECT_TRUE(IdentifierValueArraysEqual(tested.RecognitionFields, expected));
}

// ---- editing -------------------------------------------------------------------------------

TVantiro2014CommunicationEventReplicatorInfoRecord Listed() {
  TVantiro2014CommunicationEventReplicatorInfoRecord record;
  record.ReplicatorId = "{A1}";
  record.ApplicationName = "Shop";
  record.Enabled = true;
  record.AutoUpdateFlags = "hour";
  record.NumberSettings = {{"AreaCode", "10"}, {"CountryCode", "32"}};
  record.NotificationTemplate = {"$(Name)", {"$(Phone)"}};
  record.DatasourceType = "csv/text file";
  record.DatasourceFields = {{"Phone", "Phone", "Phone number", "", "", false},
                             {"Name", "Name", "Name", "", "", false}};
  record.DatasourceSettings = {{"filename", "/shop.csv"}};
  // A full Windows path that does not exist where the tests run, so the preset can be found only
  // by its file name.
  record.WizardSettings = {{"xmlfile", "C:\\Program Files\\Tool\\applications\\Onesource.xml"}};
  return record;
}

TEST(WizardEdit, AnEditRunsFromTheSettingsPageWithEverythingPrefilled) {
  TWizardHarness wizard;
  ASSERT_TRUE(wizard.Form.UpdateReplicator(Listed(), eVantiro2014CommunicationCommandReplicatorInfoUpdateAll));
  wizard.Form.show();
  EXPECT_EQ(Value(wizard.ShownAs<TTestSettingsPage>()->Settings, "filename"), "/shop.csv");
  // Looked up at the start of the edit, although the application step is not part of it.
  EXPECT_TRUE(wizard.Form.ApplicationRecord().has_value()) << "the preset is found from a Windows path";
  EXPECT_EQ(wizard.Started, QStringList{"csv/text file"});
  ASSERT_TRUE(Act(wizard, "next"));
  EXPECT_EQ(wizard.ShownAs<TTestFieldsStep>()->Fields.size(), 2);
  ASSERT_TRUE(Act(wizard, "next"));
  auto* options = wizard.ShownAs<TTestOptionsStep>();
  EXPECT_EQ(options->Schedule, "hour");
  EXPECT_EQ(options->Area, "10");
  EXPECT_EQ(options->Country, "32");
}

TEST(WizardEdit, ARebuildAfterASettingsChangeKeepsScheduleNumbersAndWizardSettings) {
  TWizardHarness wizard;
  ASSERT_TRUE(wizard.Form.UpdateReplicator(Listed(), eVantiro2014CommunicationCommandReplicatorInfoUpdateAll));
  wizard.Form.show();
  ASSERT_TRUE(Act(wizard, "next"));
  ASSERT_TRUE(Act(wizard, "back"));
  // The options step has not been shown yet. It is built after this change, so it can have the old
  // schedule and codes only if the record kept them.
  wizard.ShownAs<TTestSettingsPage>()->Settings = {{"filename", "/new.csv"}};
  ASSERT_TRUE(Act(wizard, "next"));
  ASSERT_TRUE(Act(wizard, "next"));
  auto* options = wizard.ShownAs<TTestOptionsStep>();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->Schedule, "hour");
  EXPECT_EQ(options->Area, "10");
  EXPECT_FALSE(Value(wizard.Form.CurrentSettings().WizardSettings, "xmlfile").isEmpty());
}

QStringList Labels(const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields) {
  QStringList labels;
  for (const auto& field : aFields) labels << field.FieldLabel;
  return labels;
}

// Fixing a password must not cost the recognition its fields, notification and scripts.
TEST(WizardEdit, ASettingsChangeKeepsTheFieldsTheNewTestOffersWithTheNotificationAndScripts) {
  TWizardHarness wizard;
  TVantiro2014CommunicationEventReplicatorInfoRecord listed = Listed();
  // Only the label changes and the second value stays "Phone", so the field has to be recognised
  // by something other than its label.
  listed.DatasourceFields[0].FieldLabel = "Telephone";
  listed.DatasourceFields.append({"Greeting", "-1", "Custom field", "Hello $(Name)", "", false});
  TVantiro2014CommunicationReplicatorScriptRecord script;
  script.Name = "Open the customer";
  // Refers to Name, the field that the new test will no longer offer.
  script.WebPage = "https://crm/?q=$(Name)";
  listed.Scripts = {script};
  ASSERT_TRUE(wizard.Form.UpdateReplicator(listed, eVantiro2014CommunicationCommandReplicatorInfoUpdateAll));
  wizard.Form.show();
  ASSERT_TRUE(Act(wizard, "next"));
  ASSERT_TRUE(Act(wizard, "back"));
  // The file stays the same. One added setting is enough to count as a change and force a new
  // test.
  wizard.ShownAs<TTestSettingsPage>()->Settings = {{"filename", "/shop.csv"}, {"password", "fixed"}};
  ASSERT_TRUE(Act(wizard, "next"));

  // The new test offers the phone column only: the name goes, the user's label and the virtual field stay.
  auto* fields = wizard.ShownAs<TTestFieldsStep>();
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(Labels(fields->Fields), QStringList({"Telephone", "Greeting"}));
  EXPECT_EQ(fields->Fields.at(0).FieldType, "Phone number");
  // Only the field that was lost is reported, not the renamed or the virtual one.
  EXPECT_EQ(fields->Dropped, QStringList{"Name"});
  for (const char* action : {"next", "next"}) ASSERT_TRUE(Act(wizard, action));
  auto* notification = wizard.ShownAs<TTestNotificationStep>();
  ASSERT_NE(notification, nullptr);
  // Kept as it was, even though its header "$(Name)" names the dropped field.
  EXPECT_TRUE(NotificationTemplatesEqual(notification->Template, listed.NotificationTemplate));
  ASSERT_TRUE(Act(wizard, "next"));
  auto* scripts = wizard.ShownAs<TTestScriptsStep>();
  ASSERT_NE(scripts, nullptr);
  EXPECT_TRUE(ScriptRecordArraysEqual(scripts->ScriptList, listed.Scripts));
  // The scripts step is given the fields as they are now, so it marks "$(Name)" as unknown.
  EXPECT_EQ(Labels(scripts->Arguments.DatasourceFields), QStringList({"Telephone", "Greeting"}));
  for (const char* action : {"next", "next"}) ASSERT_TRUE(Act(wizard, action));

  ASSERT_EQ(wizard.Finished.size(), 1);
  const TRecord& record = wizard.Finished.first();
  EXPECT_EQ(Labels(record.DatasourceFields), QStringList({"Telephone", "Greeting"}));
  // The definition also keeps its reference to the dropped field; nothing rewrites texts the user
  // entered.
  EXPECT_EQ(record.DatasourceFields.at(1).FieldDefinition, "Hello $(Name)");
  EXPECT_EQ(record.NotificationTemplate.Header, "$(Name)");
  EXPECT_EQ(record.Scripts.size(), 1);
  EXPECT_EQ(Value(record.DatasourceSettings, "password"), "fixed");
}

TEST(WizardEdit, EditingOnlyTheNotificationIsOneStepWithOK) {
  TWizardHarness wizard;
  ASSERT_TRUE(wizard.Form.UpdateReplicator(Listed(),
                                           eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification));
  wizard.Form.show();
  // The only step is also the last, so its button ends the edit and there is nothing to go back
  // to.
  EXPECT_EQ(wizard.Form.Button_Next->text(), "OK");
  EXPECT_FALSE(wizard.Form.Button_Back->isVisible());
  wizard.ShownAs<TTestNotificationStep>()->Template = {"$(Phone)", {}};
  ASSERT_TRUE(Act(wizard, "next"));
  ASSERT_EQ(wizard.Finished.size(), 1);
  // The kind of update is passed on, so the receiver can tell which part of the record was edited.
  EXPECT_EQ(wizard.Finished.first().UpdateType, eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification);
  EXPECT_EQ(wizard.Finished.first().NotificationTemplate.Header, "$(Phone)");
}

TEST(WizardEdit, EditingOnlyTheScriptsHandsBackOnlyTheScripts) {
  TWizardHarness wizard;
  ASSERT_TRUE(wizard.Form.UpdateReplicator(Listed(), eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts));
  wizard.Form.show();
  // The preset's name is worked out from the stored path, though neither the application nor the
  // settings step is shown.
  EXPECT_EQ(wizard.ShownAs<TTestScriptsStep>()->Arguments.XmlApplication, "Onesource");
  ASSERT_TRUE(Act(wizard, "next"));
  ASSERT_EQ(wizard.Finished.size(), 1);
  const TRecord& record = wizard.Finished.first();
  // Type and application name are left blank in this kind of update, while the fields and the
  // enabled flag below still come along.
  EXPECT_TRUE(record.DatasourceType.isEmpty());
  EXPECT_TRUE(record.ApplicationName.isEmpty());
  EXPECT_EQ(record.DatasourceFields.size(), 2);
  EXPECT_TRUE(record.Enabled);
}

TEST(WizardEdit, ARecognitionWithoutPageOpensNothing) {
  TWizardHarness wizard;
  TVantiro2014CommunicationEventReplicatorInfoRecord record = Listed();
  record.DatasourceType = "nopage";
  EXPECT_FALSE(wizard.Form.UpdateReplicator(record, eVantiro2014CommunicationCommandReplicatorInfoUpdateAll));
  // The refusal comes before any step is made, so the caller has to look at the result before
  // showing the form.
  EXPECT_EQ(wizard.Shown(), nullptr);
}

// ---- closing ---------------------------------------------------------------------------------

struct TCloseCase {
  const char* Name;
  bool Edit;
  int StepsBefore;     // actions taken: 0 = first step
  bool ChangeShown;    // change the shown single step (edit) before closing
  // The reply given if the wizard asks. It has no effect in rows where Asked is false.
  bool Answer;
  // Expected outcome, as is Closed: whether the question appears and whether the form is gone
  // afterwards.
  bool Asked;
  bool Closed;
};
void PrintTo(const TCloseCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class WizardClose : public ::testing::TestWithParam<TCloseCase> {};

TEST_P(WizardClose, AsksOnlyWhenSomethingWouldBeLost) {
  const TCloseCase& close = GetParam();
  TWizardHarness wizard;
  wizard.Answer = close.Answer;
  if (close.Edit) {
    ASSERT_TRUE(wizard.Form.UpdateReplicator(Listed(),
                                             eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification));
  } else {
    wizard.Form.CreateReplicator();
  }
  wizard.Form.show();
  // Any number above 0 takes the same single action.
  if (close.StepsBefore > 0) {
    ASSERT_TRUE(Act(wizard, "custom"));
  }
  // No Next follows, so the form has not taken this over yet. The check on closing has to look at
  // the shown step itself to notice it.
  if (close.ChangeShown) wizard.ShownAs<TTestNotificationStep>()->Template = {"changed", {}};
  // Escape makes a QDialog reject, which is a different way out than the window's close button
  // tested further on.
  QTest::keyClick(&wizard.Form, Qt::Key_Escape);
  EXPECT_EQ(!wizard.Questions.isEmpty(), close.Asked);
  EXPECT_EQ(!wizard.Form.isVisible(), close.Closed);
  // Closing hands over nothing, whichever way the question is answered.
  EXPECT_TRUE(wizard.Finished.isEmpty());
}

// A new run has nothing to lose on its first step and asks from the second on. An edit asks only
// after a change. The wizard stays open only when it asked and the answer was no.
INSTANTIATE_TEST_SUITE_P(Wizard, WizardClose,
                         ::testing::Values(TCloseCase{"NewOnFirstStep", false, 0, false, false, false, true},
                                           TCloseCase{"NewOnSecondStepNo", false, 1, false, false, true, false},
                                           TCloseCase{"NewOnSecondStepYes", false, 1, false, true, true, true},
                                           TCloseCase{"EditUnchanged", true, 0, false, false, false, true},
                                           TCloseCase{"EditChangedOnShownStepNo", true, 0, true, false, true, false},
                                           TCloseCase{"EditChangedOnShownStepYes", true, 0, true, true, true, true}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(WizardClose, TheWindowsCloseButtonPassesTheCheck) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  ASSERT_TRUE(Act(wizard, "custom"));
  // Sends a close event instead of a key press. The harness's answer is left at its default, which
  // refuses, so the form stays.
  wizard.Form.close();
  EXPECT_TRUE(wizard.Form.isVisible());
  EXPECT_EQ(wizard.Questions.size(), 1);
}

TEST(WizardShow, HidingForAScriptEditorDoesNotEndTheRun) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  int result = -1;
  // Queued before the blocking call below, and run once Execute processes events. The references
  // stay valid because Execute does not return before Cancel is clicked.
  QTimer::singleShot(0, [&] {
    // QDialog's own exec() ends when the dialog is hidden, so Execute must keep waiting through
    // this.
    wizard.Form.hide();
    // A second turn of the event loop gives the hiding time to take effect before the result is
    // looked at.
    QTimer::singleShot(0, [&] {
      EXPECT_EQ(result, -1) << "still running while hidden";
      wizard.Form.show();
      // On the first step nothing would be lost, so no question comes up and Execute returns with
      // Rejected.
      wizard.Form.Button_Cancel->click();
    });
  });
  result = wizard.Form.Execute();
  EXPECT_EQ(result, QDialog::Rejected);
}

}  // namespace
