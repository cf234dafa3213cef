/*
 * Drives three wizard pages as live widgets and compares what the user sees with what each step
 * hands back: the notification template editor, the script list and the summary. NotificationStep
 * tests start from the default template, which its constructor brings up over three recognition
 * fields and one translated text. ScriptsStep tests call Make first, which connects the page to a
 * scripted editor, a temporary folder and callbacks that record questions, messages and the
 * window's visibility. The tests then type, click or trigger menu actions and read the stored
 * records back.
 */
#include <QCommandLinkButton>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "ui/config/KeyPressPanel.h"
#include "stepframe/ScriptEditor.h"
#include "wizard/steps/WizardStepClientNotificationFrame.h"
#include "wizard/steps/WizardStepScriptsFrame.h"
#include "wizard/steps/WizardStepSummaryFrame.h"

namespace {

using TScript = TVantiro2014CommunicationReplicatorScriptRecord;
using TScripts = TVantiro2014CommunicationReplicatorScriptRecordArray;

std::string S(const QString& aText) { return aText.toStdString(); }

// The type matters as much as the label: a field of type "Phone number" is passed over when the
// default body is built, which is why Tel is missing there.
TVantiro2014CommunicationReplicatorDatasourceFieldRecord Field(const char* aLabel, const char* aType) {
  TVantiro2014CommunicationReplicatorDatasourceFieldRecord field;
  field.FieldLabel = QString::fromUtf8(aLabel);
  field.FieldType = QString::fromUtf8(aType);
  return field;
}

// ---- notification --------------------------------------------------------------------

class NotificationStep : public testing::Test {
 protected:
  NotificationStep()
      : mStep(nullptr, {Field("Tel", "Phone number"), Field("Name", "Name"), Field("Name2", "Email")}, false) {
    // Set before Initialize, because the default body it brings up must already show the
    // translation. Other texts come back unchanged, so Anrufernummer on screen proves that a call
    // field was translated.
    mStep.Events().mTranslateEvent.Set([](const QString& aText) {
      return aText == QLatin1String("Caller number") ? QStringLiteral("Anrufernummer") : aText;
    });
    mStep.Initialize();
  }
  QTextEdit& Body() { return *mStep.RichEdit_NotificationTemplate; }
  QStringList Body(const TWizardStepClientNotificationFrame::TTemplate& aTemplate) { return aTemplate.Body; }
  // A cursor's charFormat describes the character before it, hence the step of one: ColourAt(0)
  // places the cursor at 1 and reads the first character. The position must lie below the text
  // length.
  QColor ColourAt(int aPosition) {
    QTextCursor cursor(Body().document());
    cursor.setPosition(aPosition + 1);
    return cursor.charFormat().foreground().color();
  }

  TWizardStepClientNotificationFrame mStep;
};

// The display swaps placeholders for labels and translations, and reading back must restore the
// stored spelling: Anrufernummer becomes #(Caller number) again. Offset 6 is the first letter
// after "Name: ", so it lies inside the field.
TEST_F(NotificationStep, ShowsTheDefaultAndReadsItBackUnchanged) {
  const auto shown = mStep.NotificationTemplate();
  EXPECT_EQ(S(shown.Header), "Incoming call");
  EXPECT_EQ(shown.Body, QStringList({"Name: $(Name)", "Name2: $(Name2)", "Caller number: #(Caller number)",
                                     "Application name: #(Application name)"}));
  EXPECT_EQ(S(Body().toPlainText()), "Name: Name\nName2: Name2\nCaller number: Anrufernummer\nApplication name: Application name");
  EXPECT_EQ(ColourAt(6), QColor(0xA6, 0xCA, 0xF0)) << "a recognition field is sky blue";
  // The caption before this field stays in English, so the search for Anruf can hit only the
  // translated field itself.
  EXPECT_EQ(ColourAt(int(Body().toPlainText().indexOf(QStringLiteral("Anruf")))), QColor(0x00, 0x80, 0x00));
  EXPECT_EQ(ColourAt(0), QColor(Qt::white));
}

TEST_F(NotificationStep, CallFieldInOtherCaseIsReadBackAsTheTableSpellsIt) {
  // Known names match without regard to case and come back in the stored spelling. Town is no
  // known field, so it turns into plain text and its placeholder is gone when the template is read
  // back.
  mStep.SetNotificationTemplate({QStringLiteral("Hi $(name)"), {QStringLiteral("#(CALLER number) / $(Town)")}});
  EXPECT_EQ(S(Body().toPlainText()), "Anrufernummer / Town");
  const auto read = mStep.NotificationTemplate();
  EXPECT_EQ(S(read.Header), "Hi $(Name)");
  EXPECT_EQ(read.Body, QStringList({"#(Caller number) / Town"}));
}

// A kept template may name fields the recognition lost: it says which, as the scripts step does.
TEST_F(NotificationStep, FieldsTheRecognitionLacksAreNamedInRed) {
  // isHidden is used since the page is never shown in this test: isVisible would be false in any
  // case, while isHidden tells whether the label itself was hidden.
  EXPECT_TRUE(mStep.Label_UnknownFields->isHidden());
  mStep.SetNotificationTemplate({QStringLiteral("$(Town)"), {QStringLiteral("$(name) $(Fax) $(town)")}});
  EXPECT_FALSE(mStep.Label_UnknownFields->isHidden());
  // The header is searched before the body, and the names keep their order and spelling. Town and
  // town are both listed, so they are not merged, while name counts as known because it matches
  // Name.
  EXPECT_EQ(S(mStep.Label_UnknownFields->text()), "Unknown recognition field in notification: Town, Fax, town");
  EXPECT_EQ(mStep.Label_UnknownFields->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_GT(mStep.Label_UnknownFields->y(), mStep.Button_AddField->geometry().bottom());
  mStep.SetNotificationTemplate({QStringLiteral("$(Tel)"), {QStringLiteral("#(Caller number)")}});
  EXPECT_TRUE(mStep.Label_UnknownFields->isHidden());
}

TEST_F(NotificationStep, EmptyTemplateShowsTheDefaultBodyUnderAnEmptyHeader) {
  // The header may stay empty, but a body without lines is replaced by the four default ones: two
  // fields, caller number and application name.
  mStep.SetNotificationTemplate({});
  const auto read = mStep.NotificationTemplate();
  EXPECT_EQ(S(read.Header), "");
  EXPECT_EQ(read.Body.size(), 4);
}

// Recolouring after a key press must not move the caret. Z typed at 1 in "abName" gives "aZbName"
// with the caret at 2. An x typed at the end would inherit the format of the field before it, so
// it has to be split off and turned white, or it would be read back as part of the field.
TEST_F(NotificationStep, TypingKeepsTheCaretAndSplitsTypedTextOffAField) {
  mStep.SetNotificationTemplate({QString(), {QStringLiteral("ab$(Name)")}});
  QTextCursor cursor(Body().document());
  cursor.setPosition(1);
  Body().setTextCursor(cursor);
  QTest::keyClicks(&Body(), QStringLiteral("Z"));
  EXPECT_EQ(Body().textCursor().position(), 2);
  cursor.movePosition(QTextCursor::End);
  Body().setTextCursor(cursor);
  QTest::keyClicks(&Body(), QStringLiteral("x"));
  EXPECT_EQ(mStep.NotificationTemplate().Body, QStringList({"aZb$(Name)x"}));
  EXPECT_EQ(ColourAt(int(Body().toPlainText().size()) - 1), QColor(Qt::white));
  EXPECT_EQ(Body().textCursor().position(), Body().toPlainText().size());
}

TEST_F(NotificationStep, TypedPlaceholderBecomesAField) {
  // A body of one empty line stays empty, whereas a body without lines would bring back the
  // default text.
  mStep.SetNotificationTemplate({QString(), {QString()}});
  Body().setFocus();
  QTest::keyClicks(&Body(), QStringLiteral("$(name2)!"));
  // The next change already shows the label as the recognition spells it.
  EXPECT_EQ(S(Body().toPlainText()), "Name2!");
  EXPECT_EQ(mStep.NotificationTemplate().Body, QStringList({"$(Name2)!"}));
}

TEST_F(NotificationStep, MenuOffersCallFieldsApplicationThenLabelsAndInsertsAtTheCaret) {
  mStep.FillFieldMenu();
  QStringList entries;
  for (QAction* action : mStep.PopupMenu_Field->actions()) entries << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(entries, QStringList({"Anrufernummer", "Ddi number", "Start time", "Last contact", "Callrecording id", "-",
                                  "Application name", "-", "Tel", "Name", "Name2"}));
  mStep.SetNotificationTemplate({QString(), {QStringLiteral("A: ")}});
  QTextCursor cursor(Body().document());
  cursor.movePosition(QTextCursor::End);
  Body().setTextCursor(cursor);
  mStep.PopupMenu_Field->actions().first()->trigger();
  QTest::keyClicks(&Body(), QStringLiteral("?"));
  // Separators count as actions, so index 9 is Name: five call fields, a separator, the
  // application, a separator, then Tel at 8. The question mark typed in between shows that the
  // caret stands behind an inserted field and that typing there gives plain text.
  mStep.PopupMenu_Field->actions().at(9)->trigger();
  EXPECT_EQ(mStep.NotificationTemplate().Body, QStringList({"A: #(Caller number)?$(Name)"}));
}

TEST_F(NotificationStep, HeaderStaysOneLine) {
  auto* header = mStep.RichEdit_NotificationTemplateHeader;
  // End comes first so that the exclamation mark lands behind the text. Return must add no second
  // block, as the header is read back as one line.
  QTest::keyClick(header, Qt::Key_End);
  QTest::keyClick(header, Qt::Key_Return);
  QTest::keyClicks(header, QStringLiteral("!"));
  EXPECT_EQ(header->document()->blockCount(), 1);
  EXPECT_EQ(S(mStep.NotificationTemplate().Header), "Incoming call!");
}

// ---- scripts ---------------------------------------------------------------------------

TScript Script(const char* aName, TVantiro2014CommunicationReplicatorScriptTypeEnum aType =
                                      eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage) {
  // Fields not set here keep the record's defaults, so tests that need a web page, file name or
  // program path fill them in afterwards.
  TScript script;
  script.Name = QString::fromUtf8(aName);
  script.ScriptType = aType;
  script.SubHeader = script.Name + QStringLiteral(" sub");
  return script;
}

// Answers as the script wizard would, and tells what the wizard window was during the run.
class TFakeScriptEditor : public TScriptEditor {
 public:
  std::optional<TScript> CreateScript(const TRequest& aRequest) override {
    ++Created;
    LastRequest = aRequest;
    return Answer;
  }
  // The arguments are recorded before the possible throw, so a failing run can still be examined.
  // The visibility is copied during the call because the wizard is shown again by the time the
  // caller looks.
  std::optional<TScript> UpdateScript(const TRequest& aRequest, const TScript& aScript, bool aSkipToKeys,
                                      bool aAlwaysNext) override {
    LastRequest = aRequest;
    Updated = aScript;
    SkipToKeys = aSkipToKeys;
    AlwaysNext = aAlwaysNext;
    if (WizardShown) ShownDuringRun = *WizardShown;
    if (Fail) throw std::runtime_error("script wizard failed");
    return Answer;
  }
  // Returned by both calls until a test changes it; an empty value plays the user who cancels.
  std::optional<TScript> Answer;
  int Created = 0;
  TRequest LastRequest;
  std::optional<TScript> Updated;
  bool SkipToKeys = false;
  bool AlwaysNext = false;
  bool Fail = false;
  // Points at the fixture's flag and is not owned; while it is null, nothing is recorded about the
  // window.
  const bool* WizardShown = nullptr;
  // Empty means that the editor has not been run since the last reset, once WizardShown is set.
  std::optional<bool> ShownDuringRun;
};

class ScriptsStep : public testing::Test {
 protected:
  // Initialize comes last because it loads the preset files from the folder and reports a missing
  // one through the tell callback. Folder and callbacks set after it would come too late for that.
  void Make(TRecognitionStepFactory::TScriptsStepArguments aArguments = {}) {
    mStep = std::make_unique<TWizardStepScriptsFrame>(nullptr, aArguments);
    mStep->SetScriptEditor(&mEditor);
    mStep->SetScriptFolder(mFolder.path());
    mStep->SetAsk([this](const QString& aQuestion) {
      mQuestions << aQuestion;
      return mAnswerYes;
    });
    mStep->SetTell([this](const QString& aText) { mTold << aText; });
    TWizardStepEvents& events = mStep->Events();
    events.mCommandNextEvent.Set([this](bool) { ++mNextCommands; });
    events.mStateChangedEvent.Set([this] { ++mStateChanges; });
    events.mShowWizardFormEvent.Set([this](bool aShown) { mWizardShown = aShown; });
    mEditor.WizardShown = &mWizardShown;
    mStep->resize(758, 498);
    mStep->Initialize();
  }
  // The header goes into the XML as it is, so callers escape it themselves, as in "Open &amp; go".
  // A failed ASSERT leaves only this helper, and the calling test runs on.
  void WriteDefinition(const char* aFile, const char* aType, const char* aHeader) {
    QFile file(mFolder.filePath(QString::fromUtf8(aFile)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?><script><type>%1</type><header><default>%2</default></header>"
                              "<subheader><default>%2 sub</default></subheader><webpage>https://x/?q=$(Town)</webpage></script>")
                   .arg(QString::fromUtf8(aType), QString::fromUtf8(aHeader))
                   .toUtf8());
  }
  // Gives null when no such row exists, which is how a removed row is checked. Tests look the row
  // up again instead of keeping the pointer across a change.
  QCommandLinkButton* Row(int aIndex) {
    return mStep->Panel_Scripts->findChild<QCommandLinkButton*>(QStringLiteral("Script%1").arg(aIndex));
  }
  TKeyPressPanel* RowDelete(int aIndex) {
    return mStep->Panel_Scripts->findChild<TKeyPressPanel*>(QStringLiteral("ScriptDelete%1").arg(aIndex));
  }

  QTemporaryDir mFolder;
  TFakeScriptEditor mEditor;
  // Declared after the folder and the editor, so it is destroyed before them and the page does not
  // outlive the editor it was given.
  std::unique_ptr<TWizardStepScriptsFrame> mStep;
  QStringList mQuestions;
  QStringList mTold;
  bool mAnswerYes = true;
  int mNextCommands = 0;
  int mStateChanges = 0;
  bool mWizardShown = true;
};

TEST_F(ScriptsStep, PresetScriptsLoadEnabledThenDisabledAndAMissingOneIsBoxed) {
  WriteDefinition("web.xml", "OpenWebPage", "Web");
  WriteDefinition("open.xml", "OpenApplication", "Open &amp; go");
  TRecognitionStepFactory::TScriptsStepArguments arguments;
  // Enabled files come first, then disabled ones. The missing file costs one message and no row,
  // so three names give two scripts. The field "town" satisfies $(Town) in the web page, which
  // leaves row 0 without a warning.
  arguments.EnabledScripts = {"web.xml", "missing.xml"};
  arguments.DisabledScripts = {"open.xml"};
  arguments.PrimaryScript = "web.xml";
  arguments.XmlApplication = "Acme crm";
  arguments.DatasourceFields = {Field("town", "City")};
  Make(arguments);
  EXPECT_EQ(mTold, QStringList({"Illegal or missing script file"}));
  const TScripts scripts = mStep->Scripts();
  ASSERT_EQ(scripts.size(), 2);
  EXPECT_TRUE(scripts[0].Enabled && scripts[0].Primary);
  EXPECT_FALSE(scripts[1].Enabled || scripts[1].Primary);
  EXPECT_EQ(S(scripts[1].XmlApplication), "Acme crm");
  EXPECT_EQ(S(Row(0)->description()), "Web sub");
  EXPECT_EQ(Row(0)->property("imageIndex").toInt(), 0);
  // The XML holds &amp;, which is read as one ampersand and doubled for the button, since Qt would
  // take a single one as a shortcut mark.
  EXPECT_EQ(S(Row(1)->text()), "Open && go") << "an ampersand on a button is no accelerator";
  EXPECT_EQ(S(Row(1)->description()), "This action has been disabled");
  // A row is 57 high with one pixel between rows, so row 1 starts at 58. The same step of 58
  // places the add button further down.
  EXPECT_EQ(Row(1)->geometry(), QRect(0, 58, mStep->Panel_Scripts->width() - 30, 57));
  EXPECT_EQ(S(RowDelete(1)->toolTip()), "Remove this script");
  // A second initialisation loads nothing again.
  mStep->Initialize();
  EXPECT_EQ(mStep->Scripts().size(), 2);
}

TEST_F(ScriptsStep, UnknownFieldMarksTheRowWithItsMessage) {
  Make();
  TScript web = Script("Web");
  // Make got no recognition fields here, so Town is unknown, and the message takes the place of
  // the subheader on the row.
  web.WebPage = QStringLiteral("https://x/?q=$(Town)");
  mStep->SetScripts({web});
  EXPECT_EQ(Row(0)->property("imageIndex").toInt(), 1);
  EXPECT_EQ(S(Row(0)->description()), "Unknown recognition field in webpage: Town");
}

TEST_F(ScriptsStep, WithoutScriptsNextIsOffAndSkipGoesOn) {
  Make();
  // Skip is the way on while the list is empty: it raises the same next command although the page
  // is not ready to proceed.
  EXPECT_FALSE(mStep->ReadyToProceed());
  EXPECT_FALSE(mStep->Button_Skip->isHidden());
  EXPECT_EQ(S(mStep->Label_Subheader->text()), "You can add one or more scripts.");
  mStep->Button_Skip->click();
  EXPECT_EQ(mNextCommands, 1);
}

TEST_F(ScriptsStep, SingleStepIsReadyWithoutScriptsAndHasNoSkip) {
  TRecognitionStepFactory::TScriptsStepArguments arguments;
  arguments.SingleFrameWizard = true;
  Make(arguments);
  EXPECT_TRUE(mStep->ReadyToProceed());
  EXPECT_TRUE(mStep->Button_Skip->isHidden());
  EXPECT_EQ(S(mStep->Label_Subheader->text()), "You can add one or more scripts. Click OK when finished.");
  // A preset subheader wins over the built-in text and must survive a refresh, which would
  // otherwise put its own text back.
  mStep->SetPageSubHeader(QStringLiteral("Preset text"));
  mStep->RefreshScripts();
  EXPECT_EQ(S(mStep->Label_Subheader->text()), "Preset text");
}

TEST_F(ScriptsStep, AddIsOffAtFourAndOnAgainAfterARemoval) {
  Make();
  mStep->SetScripts({Script("A"), Script("B"), Script("C")});
  EXPECT_EQ(S(mStep->Label_Subheader->text()), "You can add one or more scripts. Click Next when finished.");
  // The fourth script reaches the limit, so the add button goes off and sits below four rows, 4 *
  // 58 = 232 under the top of the panel.
  mEditor.Answer = Script("D");
  mStep->Button_AddScript->click();
  EXPECT_EQ(mEditor.Created, 1);
  EXPECT_EQ(mStateChanges, 1);
  EXPECT_EQ(mStep->Scripts().size(), 4);
  EXPECT_FALSE(mStep->Button_AddScript->isEnabled());
  EXPECT_EQ(mStep->Button_AddScript->y(), mStep->Panel_Scripts->y() + 4 * 58);
  EXPECT_TRUE(mEditor.LastRequest.Questions.mGetScriptCountEvent.Assigned());

  RowDelete(1)->Click();
  EXPECT_EQ(mQuestions, QStringList({"Are you sure you want to delete this script? This action cannot be reversed."}));
  // QTRY_VERIFY runs the event loop while it waits, so an update that follows after the click has
  // returned is seen too. B is gone, C moves up to index 1 and no row 3 is left.
  QTRY_VERIFY(mStep->Button_AddScript->isEnabled());
  EXPECT_EQ(S(mStep->Scripts().at(1).Name), "C");
  EXPECT_EQ(Row(3), nullptr);
}

TEST_F(ScriptsStep, AnsweringNoKeepsTheScript) {
  Make();
  mStep->SetScripts({Script("A")});
  mAnswerYes = false;
  RowDelete(0)->Click();
  // Lets pending events run first, so that a removal carried out after the click would still be
  // caught.
  QCoreApplication::processEvents();
  EXPECT_EQ(mStep->Scripts().size(), 1);
  EXPECT_NE(Row(0), nullptr);
}

TEST_F(ScriptsStep, ChangingAScriptAsksOnlyLanguageTestsAndTranslation) {
  Make();
  mStep->SetScripts({Script("A"), Script("B")});
  mEditor.Answer = Script("B2");
  Row(1)->click();
  EXPECT_EQ(S(mEditor.Updated->Name), "B");
  EXPECT_FALSE(mEditor.LastRequest.Questions.mGetScriptCountEvent.Assigned());
  EXPECT_TRUE(mEditor.LastRequest.Questions.mTestScriptEvent.Assigned());
  QTRY_COMPARE(S(Row(1)->text()), std::string("B2"));

  // An empty answer is a cancelled run, which must leave the stored record as it was.
  mEditor.Answer.reset();
  Row(0)->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(S(mStep->Scripts().at(0).Name), "A") << "a cancelled change changes nothing";
}

TEST_F(ScriptsStep, OpenScriptHidesTheWizardUntilTheEditorEndsEvenOnError) {
  Make();
  // Both scripts name the same file, and the last one is opened and replaced in its place.
  TScript first = Script("First");
  first.XmlFile = QStringLiteral("same.xml");
  TScript last = Script("Last");
  last.XmlFile = QStringLiteral("same.xml");
  mStep->SetScripts({first, last});
  mEditor.Answer = Script("Changed");
  mStep->OpenScript(QStringLiteral("same.xml"), true);
  EXPECT_EQ(mEditor.ShownDuringRun, std::optional<bool>(false));
  EXPECT_TRUE(mWizardShown);
  EXPECT_EQ(S(mEditor.Updated->Name), "Last");
  EXPECT_TRUE(mEditor.SkipToKeys && mEditor.AlwaysNext);
  EXPECT_EQ(S(mStep->Scripts().at(1).Name), "Changed");

  // The exception has to reach the caller, yet the wizard must be shown again on the way out, or
  // the user would be left without a window.
  mEditor.Fail = true;
  mEditor.ShownDuringRun.reset();
  EXPECT_ANY_THROW(mStep->OpenScript(QStringLiteral("same.xml"), false));
  EXPECT_EQ(mEditor.ShownDuringRun, std::optional<bool>(false));
  EXPECT_TRUE(mWizardShown);

  // Cleared so that the earlier run cannot be mistaken for a new one: a file that no script uses
  // must not start the editor.
  mEditor.ShownDuringRun.reset();
  mStep->OpenScript(QStringLiteral("other.xml"), false);
  EXPECT_FALSE(mEditor.ShownDuringRun.has_value());
}

TEST_F(ScriptsStep, WithoutAnEditorAddingDoesNothing) {
  Make();
  mStep->SetScriptEditor(nullptr);
  mStep->Button_AddScript->click();
  EXPECT_TRUE(mStep->Scripts().isEmpty());
}

// ---- summary -------------------------------------------------------------------------------

TEST(SummaryStep, ShowsApplicationRecognitionAndScriptLines) {
  TWizardStepSummaryFrame step(nullptr);
  step.Initialize();
  TScript find = Script("Find & pop", eVantiro2014CommunicationReplicatorScriptTypeFindApplication);
  find.ApplicationExePath = QStringLiteral("/opt/crm");
  // An empty application name is shown as "Custom application". ScriptsText ends each script with
  // a carriage return, while the label has line feeds between the lines and none at the end. The
  // second script has no web page, so its line ends in a space.
  step.ShowSummary(QString(), QStringLiteral("Text file data.csv"), {find, Script("Web")});
  EXPECT_EQ(S(step.Label_ApplicationValue->text()), "Custom application");
  EXPECT_EQ(S(step.Label_RecognitionValue->text()), "Text file data.csv");
  EXPECT_EQ(S(step.ScriptsText()), "Find & pop: Perform an action in application /opt/crm\rWeb: Open webpage \r");
  EXPECT_EQ(S(step.Label_ScriptsValue->text()), "Find & pop: Perform an action in application /opt/crm\nWeb: Open webpage ");
  // Plain text keeps a script name with markup characters from being read as rich text.
  EXPECT_EQ(step.Label_ScriptsValue->textFormat(), Qt::PlainText);
  step.ShowSummary(QStringLiteral("Acme"), QString(), {});
  EXPECT_EQ(S(step.Label_ApplicationValue->text()), "Acme");
  EXPECT_EQ(S(step.Label_ScriptsValue->text()), "No scripts defined");
}

}  // namespace
