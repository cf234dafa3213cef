#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/ui/AccessibilityCheck.h"
#include "wizard/RecognitionStepFactory.h"
#include "stepframe/ScriptEditor.h"
#include "wizard/VantiroConfiguration2014WizardForm.h"
#include "wizard/steps/VantiroConfiguration2014VirtualColumnConfigurationForm.h"
#include "wizard/steps/WizardStepDataSourceFieldsFrame.h"
#include "wizard/steps/WizardStepDataSourceOptionsFrame.h"

namespace {

using TReplicatorInfo = TVantiro2014CommunicationCommandReplicatorInfoRecord;

// GoogleTest prints std::string as text, so a failed comparison shows readable values.
std::string S(const QString& aText) { return aText.toStdString(); }

// A connector page whose connection test has already answered.
class TTestSettingsPage : public TWizardStepDataSourceSettingsFrame {
 public:
  explicit TTestSettingsPage(QWidget* aOwner)
      : TWizardStepDataSourceSettingsFrame(aOwner, QStringLiteral("testfile"), QStringLiteral("Test file")) {
    TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray fields(2);
    fields[0].FieldLabel = QStringLiteral("Company");
    fields[0].Identifier = QStringLiteral("0");
    fields[1].FieldLabel = QStringLiteral("Phone");
    fields[1].Identifier = QStringLiteral("1");
    // The samples serve the preview checks: the first phone number is national and depends on the
    // country code, the second is international and carries quotes and spaces that the preview has
    // to remove.
    SetPreview(fields, {{"Acme & Co", "020-1234567"}, {"Globex", "\"+31 10 7654321\""}});
  }
  // Reads FileName at the moment of the call, so a test that assigns it changes the settings
  // reported from then on.
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override {
    return {{QStringLiteral("FileName"), FileName}};
  }
  bool FinishConfiguration() override { return true; }
  QString FileName = QStringLiteral("/data/customers.csv");
};

// Answers at once with a fixed script instead of asking the user, so the work is complete when the
// click on the add button returns.
class TAddingScriptEditor : public TScriptEditor {
 public:
  std::optional<TScript> CreateScript(const TRequest& aRequest) override {
    FieldsSeen = aRequest.DatasourceFields.size();
    TScript script;
    script.Name = QStringLiteral("Open the customer");
    script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage;
    // This mention of Company is what keeps that field enabled in the finished record.
    script.WebPage = QStringLiteral("https://crm/?q=$(Company)");
    return script;
  }
  std::optional<TScript> UpdateScript(const TRequest&, const TScript& aScript, bool, bool) override { return aScript; }
  // No size can be -1, so an editor that was never called differs from one that received no
  // fields.
  qsizetype FieldsSeen = -1;
};

// Pictures of each page for looking at the layout, when a folder is named.
void Snapshot(QWidget& aWidget, const char* aName) {
  // Unset and empty both mean no pictures, so an ordinary run writes none.
  const QString folder = qEnvironmentVariable("RCT_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
  aWidget.grab().save(QDir(folder).filePath(QStringLiteral("%1@%2.png").arg(QString::fromUtf8(aName), scale)));
}

class RecognitionWizardRun : public testing::Test {
 protected:
  RecognitionWizardRun() {
    // A new, empty folder, so the outcome does not depend on application files present on the
    // machine.
    mForm.SetApplicationFolder(mApplications.path());
    mFactory.SetScriptEditor(&mEditor);
    mForm.SetStepFactory(&mFactory);
    TWizardStepEvents& passed = mForm.PassedOnEvents();
    // A single type is offered, so its button on the type page is Button_0.
    passed.mGetDatasourceTypeCountEvent.Set([] { return 1; });
    passed.mGetDatasourceTypeIdentifierEvent.Set([](int) { return QStringLiteral("testfile"); });
    passed.mGetDatasourceTypeBaseMethodEvent.Set([](const QString&) { return true; });
    passed.mGetDatasourceTypeHeaderEvent.Set([](const QString&) { return QStringLiteral("Test file"); });
    mForm.SetOnGetDatasourceTypeStepFrame([](QWidget* aOwner, const QString&) { return new TTestSettingsPage(aOwner); });
    // With the test page's settings this gives "testfile: /data/customers.csv", the text expected
    // on the summary page.
    mForm.SetOnGetDatasourceSummary([](const QString& aType, const auto& aSettings) {
      return aType + QStringLiteral(": ") + GetIdentifierValue(aSettings, QStringLiteral("FileName")).Text();
    });
    mForm.SetOnWizardFinished([this](const TReplicatorInfo& aRecord) {
      mFinished = aRecord;
      return QString();
    });
    // A fixed size keeps the pictures and the layout comparable between runs.
    mForm.resize(758, 540);
  }

  // Looks the step up on each call, because moving through the wizard changes it. A step must
  // already be showing, since the pointer is dereferenced unchecked.
  TWizardStepFrame& Shown() { return *mForm.VisibleStep(); }
  template <typename T>
  T* Control(const char* aName) {
    // Searches the visible step alone. A name from another page, or one with a different widget
    // type, gives null, so assert the step type first.
    return Shown().findChild<T*>(QString::fromUtf8(aName));
  }
  // Every control of the step a screen reader can announce.
  void ExpectAnnounceable(const char* aStep) {
    const TAccessibilityReport report = AccessibilityProblems(mForm);
    // Guards against an empty pass: a scan that found no controls would report no problems either.
    EXPECT_GT(report.Checked, 0) << aStep;
    EXPECT_TRUE(report.Problems.isEmpty()) << aStep << ": " << S(report.Problems.join(QStringLiteral("; ")));
  }
  void Next(const char* aSnapshot) {
    Snapshot(mForm, aSnapshot);
    ExpectAnnounceable(aSnapshot);
    // isVisible is true only while the form itself is shown, so a test must call show() before
    // using this helper. A failed ASSERT leaves just this helper, not the test; the assertion that
    // follows each call is what stops the run.
    ASSERT_TRUE(mForm.Button_Next->isVisible() && mForm.Button_Next->isEnabled()) << aSnapshot;
    mForm.Button_Next->click();
  }

  // Members are destroyed in reverse order: the form goes before the factory and the editor whose
  // addresses were handed out, and the folder goes last. Keep mForm below them.
  QTemporaryDir mApplications;
  TAddingScriptEditor mEditor;
  TStandardRecognitionStepFactory mFactory;
  TVantiroConfiguration2014WizardForm mForm;
  // Stays empty until the finished callback runs, so has_value tells whether the wizard really
  // completed.
  std::optional<TReplicatorInfo> mFinished;
};

TEST_F(RecognitionWizardRun, CustomApplicationFromTypeToFinish) {
  mForm.CreateReplicator();
  mForm.show();
  Snapshot(mForm, "1-application");
  ExpectAnnounceable("1-application");
  // On this page and the next the choice itself moves the wizard on, without Next.
  Control<QCommandLinkButton>("Button_CustomApplication")->click();
  ASSERT_EQ(Shown().StepType(), eVantiro2014ConfigurationStepDatasourceType);
  Snapshot(mForm, "2-type");
  ExpectAnnounceable("2-type");
  Control<QCommandLinkButton>("Button_0")->click();
  ASSERT_EQ(Shown().StepType(), eVantiro2014ConfigurationStepDatasourceSettings);
  Next("3-settings");

  ASSERT_EQ(Shown().StepType(), eVantiro2014ConfigurationStepDatasourceFields);
  auto* phoneType = Control<QComboBox>("ComboBox_FieldType1");
  ASSERT_NE(phoneType, nullptr);
  // The test has not chosen a type, so the page must have proposed this one for the second column.
  EXPECT_EQ(phoneType->currentIndex(), eVantiro2014CommunicationDatasourceFieldTypePhoneNumber);
  // Gives both fields the same label, which must hold the wizard on this page. The message names
  // the clash in lower case.
  Control<QLineEdit>("Edit_FieldLabel0")->setText(QStringLiteral("Phone"));
  mForm.Button_Next->click();
  EXPECT_EQ(Shown().StepType(), eVantiro2014ConfigurationStepDatasourceFields) << "two fields called Phone";
  EXPECT_EQ(S(Control<QLabel>("Label_StopReason")->text()), "Fieldnames must be unique. phone exists more than once");
  // Restores the label, since the script's placeholder and the expected notification body both
  // name Company.
  Control<QLineEdit>("Edit_FieldLabel0")->setText(QStringLiteral("Company"));
  Next("4-fields");

  ASSERT_EQ(Shown().StepType(), eVantiro2014ConfigurationStepDatasourceOptions);
  // A cast to a reference throws std::bad_cast on a wrong page, so the test fails here instead of
  // using the wrong object.
  auto& options = dynamic_cast<TWizardStepDataSourceOptionsFrame&>(Shown());
  options.Edit_CountryCode->clear();
  EXPECT_FALSE(mForm.Button_Next->isEnabled());
  // Typed as keystrokes, so the edit reacts as it does to a user. Next must be enabled again by
  // this, or the helper below fails.
  QTest::keyClicks(options.Edit_CountryCode, QStringLiteral("31"));
  options.SetAreaCode(QStringLiteral("20"));
  options.SetSynchronization(QStringLiteral("week"));
  Next("5-options");

  ASSERT_EQ(Shown().StepType(), eVantiro2014ConfigurationStepClientNotification);
  Next("6-notification");

  ASSERT_EQ(Shown().StepType(), eVantiro2014ConfigurationStepScripts);
  // Without a script there is no way forward; adding one must enable Next before the helper clicks
  // it.
  EXPECT_FALSE(mForm.Button_Next->isEnabled());
  Snapshot(mForm, "7-scripts-empty");
  ExpectAnnounceable("7-scripts-empty");
  Control<QCommandLinkButton>("Button_AddScript")->click();
  EXPECT_EQ(mEditor.FieldsSeen, 2);
  Next("8-scripts");

  ASSERT_EQ(Shown().StepType(), eVantiro2014ConfigurationStepFinish);
  EXPECT_EQ(S(mForm.Button_Next->text()), "Finish");
  EXPECT_EQ(S(Control<QLabel>("Label_RecognitionValue")->text()), "testfile: /data/customers.csv");
  EXPECT_EQ(S(Control<QLabel>("Label_ScriptsValue")->text()), "Open the customer: Open webpage https://crm/?q=$(Company)");
  Next("9-summary");

  // Must be an ASSERT: reading an empty optional below would be undefined behaviour.
  ASSERT_TRUE(mFinished.has_value());
  const TReplicatorInfo& record = *mFinished;
  EXPECT_EQ(S(record.ApplicationName), "Custom application");
  EXPECT_EQ(S(record.DatasourceType), "testfile");
  ASSERT_EQ(record.DatasourceFields.size(), 2);
  EXPECT_EQ(S(record.DatasourceFields[1].FieldType), "Phone number");
  // The first row's sample is stored as the source gave it, not in the +31 form shown in previews.
  EXPECT_EQ(S(record.DatasourceFields[1].DefaultTestValue), "020-1234567");
  EXPECT_EQ(S(record.DatasourceFields[0].FieldType), "Custom field");
  EXPECT_FALSE(record.DatasourceFields[0].Disabled) << "the script names the company";
  EXPECT_EQ(S(record.AutoUpdateFlags), "week");
  EXPECT_EQ(S(GetIdentifierValue(record.NumberSettings, QStringLiteral("CountryCode")).Text()), "31");
  EXPECT_EQ(S(GetIdentifierValue(record.NumberSettings, QStringLiteral("AreaCode")).Text()), "20");
  // Nothing was typed on the notification page, so this header and the body below are its
  // defaults. In the body $(...) names a field and #(...) a value of the call.
  EXPECT_EQ(S(record.NotificationTemplate.Header), "Incoming call");
  EXPECT_EQ(record.NotificationTemplate.Body,
            QStringList({"Company: $(Company)", "Caller number: #(Caller number)", "Application name: #(Application name)"}));
  ASSERT_EQ(record.Scripts.size(), 1);
  EXPECT_EQ(S(record.Scripts[0].Name), "Open the customer");
}

TEST_F(RecognitionWizardRun, PreviewFollowsTheNumberSettingsEnteredLater) {
  mForm.CreateReplicator();
  Control<QCommandLinkButton>("Button_CustomApplication")->click();
  Control<QCommandLinkButton>("Button_0")->click();
  mForm.Button_Next->click();
  mForm.Button_Next->click();
  ASSERT_EQ(Shown().StepType(), eVantiro2014ConfigurationStepDatasourceOptions);
  // The reference is used again after going Back and Next, so it relies on the form keeping this
  // page alive between visits.
  auto& options = dynamic_cast<TWizardStepDataSourceOptionsFrame&>(Shown());
  // A national number shows the codes entered; the quoted international one needs none.
  for (const char* country : {"44", "32"}) {
    SCOPED_TRACE(country);
    options.SetCountryCode(QString::fromLatin1(country));
    options.SetAreaCode(QStringLiteral("20"));
    mForm.Button_Back->click();
    auto* preview = Control<QListWidget>("ListBox_FieldPreview1");
    ASSERT_NE(preview, nullptr);
    // "020-1234567" loses its dash and leading zero and gets the country code in front:
    // +44201234567, then +32201234567. The area code is already in the number and is not added
    // twice.
    EXPECT_EQ(S(preview->item(0)->text()), std::string("+") + country + "201234567");
    EXPECT_EQ(S(preview->item(1)->text()), "+31107654321");
    mForm.Button_Next->click();
  }
}

TEST_F(RecognitionWizardRun, AnEditKeepsItsFieldsAfterASettingsChangeAndSaysWhatWentMissing) {
  TVantiro2014CommunicationEventReplicatorInfoRecord listed;
  listed.ReplicatorId = QStringLiteral("{B2}");
  listed.DatasourceType = QStringLiteral("testfile");
  // Identifiers decide here, not labels: Firm matches column 0, which the page calls Company, and
  // Phone matches column 1. Column 5 is not offered, so Fax must go. Short is computed from Firm
  // and has no column.
  listed.DatasourceFields = {{"Firm", "0", "Organization", "", "", false},
                             {"Fax", "5", "Custom field", "", "", false},
                             {"Phone", "1", "Phone number", "", "", false},
                             {"Short", "-1", "Custom field", "$LEFT(Firm,3)", "", false}};
  listed.NumberSettings = {{"AreaCode", "20"}, {"CountryCode", "31"}};
  ASSERT_TRUE(mForm.UpdateReplicator(listed, eVantiro2014CommunicationCommandReplicatorInfoUpdateAll));
  mForm.show();
  // Going on and back first means the settings change after the wizard has already moved past this
  // page, so the stored fields have to survive a second pass.
  mForm.Button_Next->click();
  mForm.Button_Back->click();
  dynamic_cast<TTestSettingsPage&>(Shown()).FileName = QStringLiteral("/data/moved.csv");
  mForm.Button_Next->click();
  ASSERT_EQ(Shown().StepType(), eVantiro2014ConfigurationStepDatasourceFields);
  Snapshot(mForm, "edit-keeps-fields-after-back");
  EXPECT_EQ(S(Control<QLineEdit>("Edit_FieldLabel0")->text()), "Firm");
  EXPECT_EQ(S(Control<QComboBox>("ComboBox_FieldType0")->currentText()), "Organization");
  // Controls are numbered by position, so with Fax gone Phone moves up from 2 to 1 and Short from
  // 3 to 2.
  EXPECT_EQ(S(Control<QLineEdit>("Edit_FieldLabel1")->text()), "Phone");
  EXPECT_EQ(S(Control<QListWidget>("ListBox_FieldPreview1")->item(0)->text()), "+31201234567")
      << "the phone column's own values";
  // Computed from the second row: the first three letters of "Globex", found through the label
  // Firm.
  EXPECT_EQ(S(Control<QListWidget>("ListBox_FieldPreview2")->item(1)->text()), "Glo");
  auto* dropped = Control<QLabel>("Label_DroppedFields");
  ASSERT_NE(dropped, nullptr);
  EXPECT_TRUE(dropped->isVisible());
  EXPECT_EQ(S(dropped->text()), "No longer offered by the data source, so removed: Fax");
  // The notice must not cover the field rows. Positions and visibility mean something only in a
  // shown form, hence the show() above.
  EXPECT_GE(Control<QWidget>("Panel_Fields")->y(), dropped->geometry().bottom());
}

// The editor shows a template in its own form (placeholder case, unknown placeholders, the default body):
// that alone is no change worth a question.
TEST_F(RecognitionWizardRun, CancellingAnUnchangedNotificationEditAsksNothing) {
  QStringList asked;
  bool answer = false;
  // Captures by reference, so changing answer later changes the reply to the next question.
  mForm.SetAsk([&](const QString& aQuestion) {
    asked << aQuestion;
    return answer;
  });
  TVantiro2014CommunicationEventReplicatorInfoRecord listed;
  listed.ReplicatorId = QStringLiteral("{C3}");
  listed.DatasourceType = QStringLiteral("testfile");
  listed.DatasourceFields = {{"Company", "0", "Name", "", "", false}, {"Phone", "1", "Phone number", "", "", false}};
  const TVantiro2014CommunicationNotificationTemplateRecord unchanged[] = {
      {}, {"$(company)", {"#(caller NUMBER)"}}, {"Hello", {"$(Gone) $(Company)"}}};
  for (const auto& notification : unchanged) {
    SCOPED_TRACE(S(notification.Header));
    listed.NotificationTemplate = notification;
    // Cancel hides the form without destroying it, so the same form can load the next template.
    ASSERT_TRUE(mForm.UpdateReplicator(listed, eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification));
    mForm.show();
    mForm.Button_Cancel->click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(mForm.isVisible());
  }
  // Loads the last template of the loop again, so the text below is typed into the header "Hello".
  ASSERT_TRUE(mForm.UpdateReplicator(listed, eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification));
  mForm.show();
  auto* header = Control<QWidget>("RichEdit_NotificationTemplateHeader");
  ASSERT_NE(header, nullptr);
  header->setFocus();
  QTest::keyClicks(header, QStringLiteral(" there"));
  mForm.Button_Cancel->click();
  // The answer was still false, so the form stays open; the second Cancel gets true and closes it.
  EXPECT_EQ(asked.size(), 1) << "a real change still asks";
  EXPECT_TRUE(mForm.isVisible());
  answer = true;
  mForm.Button_Cancel->click();
  EXPECT_FALSE(mForm.isVisible());
}

TEST(VirtualColumnDialog, FieldClickPutsItsReferenceAtTheCaret) {
  TVantiroConfiguration2014VirtualColumnConfigurationForm dialog;
  dialog.SetDatasourceFieldLabels({"Name", "City"});
  dialog.Initialize();
  EXPECT_EQ(dialog.ColumnType(), eVantiro2014CommunicationDatasourceFieldTypeCustomField);
  EXPECT_EQ(dialog.size(), QSize(450, 375));
  dialog.SetColumnDefinition(QStringLiteral("ab"));
  // Puts the caret between the two letters, to tell insertion at the caret from appending at the
  // end.
  dialog.Edit_Definition->setCursorPosition(1);
  dialog.ListBox_RecognitionFields->setCurrentRow(1);
  // setCurrentRow selects a row without a mouse click, so the click handler is called directly.
  dialog.ListBox_RecognitionFieldsClick();
  EXPECT_EQ(S(dialog.ColumnDefinition()), "a$(City)b");
  // The caret ends up behind the inserted text: position 1 plus the seven characters of $(City).
  EXPECT_EQ(dialog.Edit_Definition->cursorPosition(), 8);
  EXPECT_TRUE(dialog.ListBox_RecognitionFields->selectedItems().isEmpty());
  dialog.SetColumnType(eVantiro2014CommunicationDatasourceFieldTypeURI);
  EXPECT_EQ(S(dialog.ComboBox_Type->currentText()), "URI");
  dialog.show();
  Snapshot(dialog, "virtual-column-dialog");
}

TEST(VirtualColumnDialog, StartsWithItsNameAndRefusesAnEmptyDefinition) {
  TVantiroConfiguration2014VirtualColumnConfigurationForm dialog;
  dialog.SetDatasourceFieldLabels({"Name"});
  dialog.Initialize();
  EXPECT_EQ(S(dialog.ColumnCaption()), "My Column Name");
  dialog.show();
  EXPECT_FALSE(dialog.Button_OK->isEnabled());
  // QDialog turns Return into a click on its default button, which has no effect while that button
  // is disabled.
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible()) << "Enter does not take an empty definition";
  // Spaces alone count as an empty definition.
  dialog.SetColumnDefinition(QStringLiteral("  "));
  EXPECT_FALSE(dialog.Button_OK->isEnabled());
  dialog.SetColumnDefinition(QStringLiteral("$(Name)"));
  EXPECT_TRUE(dialog.Button_OK->isEnabled());
  QTest::keyClick(&dialog, Qt::Key_Return);
  // A dialog's result starts as Rejected, so this proves that the second Return accepted it.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
