/*
 * Drives the configuration window with clicks, key presses and state notifications, then checks
 * its texts, colours, positions and the requests that reach the fake controller. A typical test
 * changes the controller's data, calls Open, selects a menu entry and compares. Requests pile up
 * in mController.Requests in call order, so tests either clear the list between steps or expect
 * the whole sequence. Data edited after Open reaches the window through a repaint, a new selection
 * or one of its change notifications.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextEdit>

#include "platform/CompanionFiles.h"
#include "comm/MessageNumbers.h"
#include "platform/MessageWindow.h"
#include "tests/ui/ConfigurationFormFixture.h"
#include "tests/ui/QtPrinting.h"

namespace {

// TDateTime counts in days, so a minute is one part in 1440.
constexpr double kMinute = 1.0 / 1440;

// Lets one table of expected texts cover labels, buttons and key press panels. The panel has no
// meta-object of its own, so it needs dynamic_cast where the Qt classes use qobject_cast. A widget
// of another kind, or null, gives an empty string.
QString Text(QWidget* aWidget) {
  if (auto* label = qobject_cast<QLabel*>(aWidget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(aWidget)) return button->text();
  if (auto* panel = dynamic_cast<TKeyPressPanel*>(aWidget)) return panel->Caption();
  return {};
}

QColor TextColour(QWidget* aWidget) { return aWidget->palette().color(QPalette::WindowText); }

// Position of a control on its page.
QPoint OnPage(QWidget* aWidget) { return aWidget->mapTo(aWidget->window()->findChild<QWidget*>("Panel_ReplicatorSettings"), QPoint()); }

using ConfigurationFormTest = ConfigurationFormFixture;

// Checks order and pixel positions together: general information first, then the recognitions,
// then the scripts of DefaultScripts, although that record sits between the two recognitions in
// the controller's list.
TEST_F(ConfigurationFormTest, MenuListsRecognitionsThenUnlinkedScripts) {
  Open();
  auto* general = Find<TKeyPressPanel>("MenuGeneralInformation");
  auto* menu = Find("Panel_Menu");
  EXPECT_EQ(QRect(general->mapTo(menu, QPoint()), general->size()), QRect(0, 70, 235, 26));
  // Index -1 marks a recognition; 0 and up is a position in the script list. The second script is
  // named "Open Outlook" but appears as "Outlook", its application text, while the first has no
  // such text and appears under its name.
  const struct {
    const char* Id;
    int Index;
    const char* Caption;
  } entries[] = {{"r-alpha", -1, "Alpha CRM"},
                 {"r-beta", -1, "Beta Sheet"},
                 {"DefaultScripts", 0, "Search the web"},
                 {"DefaultScripts", 1, "Outlook"}};
  // The general entry starts at 70 and is 26 high, so the next row starts at 96. Four rows later
  // top is 200, which puts the two add links at 204 and 230.
  int top = 96;
  for (const auto& e : entries) {
    TKeyPressPanel* entry = MenuEntry(e.Id, e.Index);
    ASSERT_NE(entry, nullptr) << e.Caption;
    EXPECT_EQ(entry->Caption(), QStringLiteral("         ") + e.Caption);
    EXPECT_EQ(entry->mapTo(menu, QPoint()), QPoint(0, top));
    EXPECT_EQ(entry->height(), 26);
    top += 26;
  }
  // DefaultScripts is a container for scripts and gets no row of its own.
  EXPECT_EQ(MenuEntry("DefaultScripts", -1), nullptr);
  EXPECT_EQ(Find("ActionAddReplicator")->mapTo(menu, QPoint()).y(), top + 4);
  EXPECT_EQ(Find("ActionAddCallFieldScript")->mapTo(menu, QPoint()).y(), top + 30);
}

// Page tags are 0 for general information, 1 for an unlinked script and 2 for a recognition. The
// two script rows share a page, so their titles show that the page is refilled when just the index
// changes.
TEST_F(ConfigurationFormTest, EntriesSelectTheirPages) {
  Open();
  const struct {
    const char* Id;
    int Index;
    int PageTag;
    const char* Page;
    const char* Title;
  } cases[] = {{"r-alpha", -1, 2, "Panel_ReplicatorSettings", "Alpha CRM"},
               {"DefaultScripts", 1, 1, "Panel_UnlinkedScript", "Outlook"},
               {"DefaultScripts", 0, 1, "Panel_UnlinkedScript", "Search the web"},
               {"", -1, 0, "Panel_GeneralInformation", "General information"}};
  for (const auto& c : cases) {
    ClickEntry(c.Id, c.Index);
    EXPECT_EQ(mForm->PageTag(), c.PageTag) << c.Title;
    EXPECT_EQ(Find<QLabel>("Label_TabHeader")->text(), c.Title);
    EXPECT_EQ(Find<QLabel>("Label_TabHeader")->property("Tag").toInt(), c.PageTag);
    // Looks at the three pages after each click, so a page left open beneath the new one fails as
    // well as one that did not appear.
    for (const char* page : {"Panel_GeneralInformation", "Panel_ReplicatorSettings", "Panel_UnlinkedScript"})
      EXPECT_EQ(Find(page)->isVisible(), QByteArray(page) == c.Page) << page << " for " << c.Title;
    EXPECT_EQ(Find("ActionReplicatorRename")->isVisible(), c.PageTag == 2);
    EXPECT_EQ(mForm->SelectedReplicatorId(), QString::fromLatin1(c.Id));
    EXPECT_EQ(mForm->SelectedScriptIndex(), c.Index);
  }
}

TEST_F(ConfigurationFormTest, RenamePencilSitsNinePixelsRightOfTheTitle) {
  Open();
  ClickEntry("r-alpha", -1);
  auto* title = Find<QLabel>("Label_TabHeader");
  // Computed from the label's current width, so the title must already be sized to its text when
  // the pencil is placed. Both x values are relative to a parent, which makes the sum meaningful
  // only while the two share one.
  EXPECT_EQ(Find("ActionReplicatorRename")->x(), title->x() + title->width() + 9);
}

TEST_F(ConfigurationFormTest, SelectingARecognitionFocusesItsEntry) {
  Open();
  // A recognition has no script index, so the 4 passed here must be dropped and read back as -1.
  mForm->SelectReplicator("r-beta", 4);
  EXPECT_EQ(mForm->SelectedScriptIndex(), -1);
  EXPECT_EQ(QApplication::focusWidget(), MenuEntry("r-beta", -1));
}

// Covers four ways a selection can point nowhere: an unknown id, a script index one past the end
// (two scripts, index 2), DefaultScripts without an index, and a record removed while its page is
// open.
TEST_F(ConfigurationFormTest, StaleSelectionsFallBackToGeneralInformation) {
  Open();
  mForm->SelectReplicator("gone", -1);
  EXPECT_EQ(mForm->PageTag(), 0);
  mForm->SelectReplicator("DefaultScripts", 2);
  EXPECT_EQ(mForm->PageTag(), 0);
  mForm->SelectReplicator("DefaultScripts", -1);
  EXPECT_EQ(mForm->PageTag(), 0);
  mForm->SelectReplicator("r-alpha", -1);
  // Removing the record changes just the controller's list; the repaint makes the window look up
  // its selection again and find it gone.
  mController.Records.removeFirst();
  mForm->RepaintReplicators();
  EXPECT_EQ(mForm->PageTag(), 0);
  EXPECT_TRUE(mForm->SelectedReplicatorId().isEmpty());
  EXPECT_EQ(MenuEntry("r-alpha", -1), nullptr);
}

// The selection is held as an id and script index, so it must survive both a changed caption and a
// recognition inserted ahead of it in the menu.
TEST_F(ConfigurationFormTest, RebuildingKeepsTheSelection) {
  Open();
  ClickEntry("DefaultScripts", 1);
  mController.Records[1].Scripts[1].XmlApplication = "Outlook 365";
  mForm->RepaintReplicators();
  EXPECT_EQ(mForm->PageTag(), 1);
  EXPECT_EQ(Find<QLabel>("Label_TabHeader")->text(), "Outlook 365");
  EXPECT_EQ(MenuEntry("DefaultScripts", 1)->Caption(), "         Outlook 365");

  // The new record lands between r-alpha and DefaultScripts, so the latter moves from list
  // position 1 to 2. The menu becomes three recognitions at 96, 122 and 148, then the scripts at
  // 174 and 200, the last being 96 + 26 * 4.
  mController.Records.insert(1, TFakeConfigurationController::Recognition("r-gamma", "Gamma Desk"));
  mForm->RepaintReplicators();
  auto* menu = Find("Panel_Menu");
  const QStringList order = {"r-alpha", "r-gamma", "r-beta"};
  for (int i = 0; i < order.size(); ++i) {
    TKeyPressPanel* entry = MenuEntry(order[i], -1);
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->mapTo(menu, QPoint()).y(), 96 + 26 * i) << i;
  }
  EXPECT_EQ(MenuEntry("r-gamma", -1)->Caption(), "         Gamma Desk");
  EXPECT_EQ(MenuEntry("DefaultScripts", 1)->mapTo(menu, QPoint()).y(), 96 + 26 * 4);
  EXPECT_EQ(mForm->PageTag(), 1);
}

TEST_F(ConfigurationFormTest, MenuEntriesShowTheCurrentPageDarker) {
  Open();
  ClickEntry("r-alpha", -1);
  // Focus darkens an entry too, as the end of this test shows. Moving it away first ensures that
  // the dark r-alpha row comes from the selection.
  mForm->findChild<QWidget*>("ActionSignOut")->setFocus();
  const auto background = [this](const QString& aId, int aIndex) {
    // Samples one pixel below the top edge of a 26 pixel row, where the caption's letters do not
    // reach.
    return MenuEntry(aId, aIndex)->grab().toImage().pixelColor(200, 1);
  };
  const QColor base(0xD5, 0x00, 0x32);
  const QColor darker(0x9F, 0x00, 0x25);
  EXPECT_EQ(background("r-alpha", -1), darker);
  EXPECT_EQ(background("r-beta", -1), base);
  EXPECT_EQ(background("DefaultScripts", 0), base);
  // r-beta is focused without being selected, so focus alone has to be enough for the darker
  // colour.
  MenuEntry("r-beta", -1)->setFocus();
  EXPECT_EQ(background("r-beta", -1), darker);
}

// Clicks each control and compares the complete request list, so a click that sends a second
// request fails as well as one that sends none.
TEST_F(ConfigurationFormTest, ActionsReachTheController) {
  mController.Records[0].AutoUpdateFlags.clear();
  Open();
  ClickEntry("r-alpha", -1);
  // The three wizard links differ only in the number they pass: 0, 2 or 5. The add links use an
  // empty id for a new recognition and index -1 for a new script. Enable asks for false because
  // r-alpha is enabled at the start.
  const struct {
    const char* Control;
    const char* Request;
  } cases[] = {{"ActionSourceInfoConfigure", "OpenWizardFormRecognition(r-alpha,0)"},
               {"ActionLocationInfoConfigure", "OpenLocationInfoForm(r-alpha)"},
               {"ActionClientNotificationConfigure", "OpenWizardFormRecognition(r-alpha,2)"},
               {"ActionActionConfigure", "OpenWizardFormRecognition(r-alpha,5)"},
               {"ActionSynchronizationInfoConfigure", "OpenSynchronizationInfoForm(r-alpha)"},
               {"ActionReplicatorRename", "OpenReplicatorNameForm(r-alpha)"},
               {"Button_ReplicatorSynchronizeNow", "ReplicatorSynchronize(r-alpha)"},
               {"Button_ReplicatorEnable", "ReplicatorEnable(r-alpha,false)"},
               {"ActionAddReplicator", "OpenWizardFormRecognition(,0)"},
               {"ActionAddCallFieldScript", "OpenWizardFormScript(DefaultScripts,-1)"},
               {"ActionOpenClient", "RunClient()"}};
  for (const auto& c : cases) {
    mController.Requests.clear();
    QTest::mouseClick(Find(c.Control), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(mController.Requests, QStringList(c.Request)) << c.Control;
  }
}

TEST_F(ConfigurationFormTest, AddLinksClearTheActiveControl) {
  Open();
  // The language box takes focus first, so the null below shows that the click cleared it. The
  // form's own focusWidget is read, which is the child the window remembers rather than the
  // application's current one.
  mForm->findChild<QWidget*>("ComboBox_GeneralInformationLanguage")->setFocus();
  QTest::mouseClick(Find("ActionAddReplicator"), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(mForm->focusWidget(), nullptr);
}

// Follows the Tab chain twice, once with general information open and once with a recognition
// open, since the controls after the menu depend on the page shown.
TEST_F(ConfigurationFormTest, KeyboardWalksTheMenuAndActsOnLinks) {
  mController.Records[0].AutoUpdateFlags.clear();
  Open();
  // A fatal check, because the walk starts from this entry and the expected list would otherwise
  // be compared from the wrong place.
  ASSERT_EQ(QApplication::focusWidget(), Find("MenuGeneralInformation"));
  const QList<QWidget*> expected = {MenuEntry("r-alpha", -1), MenuEntry("r-beta", -1), MenuEntry("DefaultScripts", 0),
                                    MenuEntry("DefaultScripts", 1), Find("ActionAddReplicator"),
                                    Find("ActionAddCallFieldScript"), Find("ActionOpenClient"), Find("ActionSignOut"),
                                    Find("ComboBox_GeneralInformationLanguage")};
  for (QWidget* next : expected) {
    // The key goes to whatever has focus at that moment, so a wrong stop shifts the comparisons
    // that follow it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  MenuEntry("r-alpha", -1)->setFocus();
  // Return opens the page but leaves focus on the entry, so the next Tab continues to r-beta
  // instead of jumping into the page.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(mForm->PageTag(), 2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), MenuEntry("r-beta", -1));

  // Sign out is the last stop before the page. With a recognition open, Tab from here leads to its
  // configure links, no longer to the language box.
  Find("ActionSignOut")->setFocus();
  const QStringList configureOrder = {"ActionSourceInfoConfigure", "ActionLocationInfoConfigure",
                                      "ActionClientNotificationConfigure", "ActionActionConfigure",
                                      "ActionSynchronizationInfoConfigure"};
  for (const QString& name : configureOrder) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
  }
  mController.Requests.clear();
  // The loop ended on the synchronization link, so Space must act on that one.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(mController.Requests, QStringList("OpenSynchronizationInfoForm(r-alpha)"));
}

TEST_F(ConfigurationFormTest, DeletingARecognitionAsksFirst) {
  Open();
  ClickEntry("r-alpha", -1);
  // Refusing comes first: the list is still empty afterwards, and the single request at the end
  // can then only come from the second click.
  AnswerNextMessageBox(QMessageBox::No);
  QTest::mouseClick(Find("BitBtn_ReplicatorDelete"), Qt::LeftButton);
  EXPECT_TRUE(mController.Requests.isEmpty());
  AnswerNextMessageBox(QMessageBox::Yes);
  QTest::mouseClick(Find("BitBtn_ReplicatorDelete"), Qt::LeftButton);
  EXPECT_EQ(mController.Requests, QStringList("ReplicatorDelete(r-alpha)"));
}

// Visits an enabled and a disabled script in turn. The button's caption names the opposite of the
// current state, and the request carries the state wanted: false for script 0, true for script 1.
TEST_F(ConfigurationFormTest, UnlinkedScriptPageDescribesAndActs) {
  Open();
  ClickEntry("DefaultScripts", 0);
  auto* memo = Find<QPlainTextEdit>("Memo_CallFieldScriptSettings");
  auto* enable = Find<QPushButton>("Button_ScriptEnable");
  // Name, blank line, action, closing newline. A disabled script gets a further sentence at the
  // end, checked below for script 1.
  EXPECT_EQ(memo->toPlainText(), "Search the web\n\nOpen webpage https://crm.example.com/?q=#(Caller number)\n");
  EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(Qt::black));
  EXPECT_EQ(enable->text(), "Disable");
  EXPECT_EQ(enable->property("Tag").toInt(), 1);
  QTest::mouseClick(enable, Qt::LeftButton);
  QTest::mouseClick(Find("ActionCallFieldScriptConfigure"), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(mController.Requests,
            QStringList({"ScriptEnable(DefaultScripts,0,false)", "OpenWizardFormScript(DefaultScripts,0)"}));

  // Both scripts use the same memo and button, so the pointers fetched above stay valid and must
  // now show the other script.
  ClickEntry("DefaultScripts", 1);
  EXPECT_TRUE(memo->toPlainText().endsWith("\nThis script is currently disabled"));
  EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(enable->text(), "Enable");
  mController.Requests.clear();
  QTest::mouseClick(enable, Qt::LeftButton);
  EXPECT_EQ(mController.Requests, QStringList("ScriptEnable(DefaultScripts,1,true)"));
}

// Deleting a script has no request of its own: the window stores the DefaultScripts record again
// without it. Removing index 0 of two leaves "Open Outlook" as the one script stored.
TEST_F(ConfigurationFormTest, DeletingAnUnlinkedScriptStoresTheRestAfterAsking) {
  Open();
  ClickEntry("DefaultScripts", 0);
  AnswerNextMessageBox(QMessageBox::No);
  QTest::mouseClick(Find("BitBtn_CallFieldScriptDelete"), Qt::LeftButton);
  EXPECT_TRUE(mController.StoredRecords.isEmpty());
  AnswerNextMessageBox(QMessageBox::Yes);
  QTest::mouseClick(Find("BitBtn_CallFieldScriptDelete"), Qt::LeftButton);
  // Fatal, since the next checks index into the list.
  ASSERT_EQ(mController.StoredRecords.size(), 1);
  EXPECT_EQ(mController.StoredRecords[0].ReplicatorId, "DefaultScripts");
  ASSERT_EQ(mController.StoredRecords[0].Scripts.size(), 1);
  EXPECT_EQ(mController.StoredRecords[0].Scripts[0].Name, "Open Outlook");
}

// The list changed under the page: the index no longer exists, so nothing is stored.
TEST_F(ConfigurationFormTest, DeletingAScriptBeyondTheListDoesNothing) {
  Open();
  ClickEntry("DefaultScripts", 1);
  // No repaint follows, so the window still holds index 1 while the list is down to one script.
  // Answering Yes rules out a refusal as the reason why nothing is stored.
  mController.Records[1].Scripts.removeLast();
  AnswerNextMessageBox(QMessageBox::Yes);
  QTest::mouseClick(Find("BitBtn_CallFieldScriptDelete"), Qt::LeftButton);
  EXPECT_TRUE(mController.StoredRecords.isEmpty());
}

// The box and the controller inform each other, so this checks both directions: a user's choice
// sends one request, while filling the box or following the controller sends none.
TEST_F(ConfigurationFormTest, LanguageBoxChoosesLanguageIds) {
  mController.LanguageId = 19;
  Open();
  auto* box = Find<QComboBox>("ComboBox_GeneralInformationLanguage");
  EXPECT_EQ(box->currentText(), "Nederlands");
  EXPECT_TRUE(mController.Requests.isEmpty());
  const struct {
    int Index;
    const char* Request;
  } cases[] = {{0, "SetCurrentLanguageId(7)"}, {1, "SetCurrentLanguageId(9)"}, {2, "SetCurrentLanguageId(19)"}};
  // The box opens on position 2 for id 19, so starting at 0 makes each step a real change. Setting
  // the position it already has would emit no signal and leave the list empty.
  for (const auto& c : cases) {
    mController.Requests.clear();
    box->setCurrentIndex(c.Index);
    EXPECT_EQ(mController.Requests, QStringList(c.Request));
  }
  mController.Requests.clear();
  // The loop left the box on position 2. Id 7 has to bring it back to "Deutsch" without echoing a
  // request, which would send the controller its own change.
  mController.LanguageId = 7;
  mForm->LanguageChanged();
  EXPECT_EQ(box->currentText(), "Deutsch");
  EXPECT_TRUE(mController.Requests.isEmpty());
}

// The message is posted, not sent: nothing has arrived when the click returns, and it is delivered
// once events are processed. This lets the click handler finish before sign-out begins.
TEST_F(ConfigurationFormTest, SignOutPostsTheSignOutMessage) {
  TMessageWindow window;
  QList<int> messages;
  window.SetHandler([&](int aMessage, qintptr, qintptr) {
    messages << aMessage;
    return true;
  });
  Open();
  mForm->SetMessageHandler(window.Handle());
  QTest::mouseClick(Find("ActionSignOut"), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(messages.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(messages, QList<int>{kMessageSignOut});
}

TEST_F(ConfigurationFormTest, SignedInShowsWhoAndSignedOutHides) {
  Open();
  EXPECT_TRUE(mForm->isVisible());
  EXPECT_EQ(Find<QLabel>("Label_UserName")->text(), "Alice Example");
  EXPECT_EQ(Find<QLabel>("Label_UserId")->text(), "alice@example.com");
  // Comes from ProductHeader in the settings; Product holds the different text "Zandel".
  EXPECT_EQ(Find<QLabel>("Label_Product")->text(), "Pelmora");
  EXPECT_EQ(mForm->windowTitle(), "Pelmora Recognition Configuration Tool");
  mForm->StateSignedOut();
  EXPECT_FALSE(mForm->isVisible());
  mForm->StateSignedIn();
  // Closing only hides the window here. mForm still owns it, so it can be queried afterwards.
  mForm->close();
  EXPECT_FALSE(mForm->isVisible());
}

// ---- state bar ----

TEST_F(ConfigurationFormTest, ServiceLineTurnsToNotRespondingAfter45Seconds) {
  Open();
  // Starts the silence count at the current tick, 1000000. At 1044999 the service still counts as
  // running, and at 1045000, exactly 45 seconds, it does not.
  mForm->RUCSMessageReceived();
  auto* label = Find<QLabel>("Label_RUCSState");
  auto* start = Find<QPushButton>("Button_RUCSStart");
  mTick += 44999;
  mForm->SecondTick();
  EXPECT_EQ(label->text(), "The Recognition Synchronization Service is running ok");
  EXPECT_EQ(TextColour(label), QColor(0x80, 0x80, 0x80));
  EXPECT_FALSE(start->isVisible());
  // QRect::right is the last pixel inside, hence the + 1. Without a button the label ends 10
  // pixels from the panel's edge; with one it ends 10 pixels before the button, so it must be laid
  // out again when the button appears.
  EXPECT_EQ(label->geometry().right() + 1, Find("Panel_RUCSState")->width() - 10);
  mTick += 1;
  mForm->SecondTick();
  EXPECT_EQ(label->text(), "The Recognition Synchronization Service is not responding");
  EXPECT_EQ(TextColour(label), QColor(Qt::red));
  EXPECT_TRUE(start->isVisible());
  EXPECT_EQ(start->text(), "Restart");
  EXPECT_EQ(label->geometry().right() + 1, start->x() - 10);
  // One button serves two requests, chosen by the state shown: a restart while the service is
  // silent, a plain start once state 1 says it is not running.
  QTest::mouseClick(start, Qt::LeftButton);
  mController.RUCSState = 1;
  mForm->RUCSStateChanged();
  EXPECT_EQ(label->text(), "The Recognition Synchronization Service is not running");
  EXPECT_EQ(start->text(), "Start");
  QTest::mouseClick(start, Qt::LeftButton);
  EXPECT_EQ(mController.Requests, QStringList({"RUCSRestart()", "RUCSStart()"}));
}

TEST_F(ConfigurationFormTest, ServiceLineGivesTheSignInAGracePeriod) {
  // With no account name reported, the service would count as not signed in. The grace period
  // holds that message back for 5000 ticks: at 4999 it is still being checked, one later it is
  // not.
  mController.RUCSSignedInAs.clear();
  Open();
  mForm->RUCSStartGracePeriod();
  mTick += 4999;
  mForm->SecondTick();
  EXPECT_EQ(Find<QLabel>("Label_RUCSState")->text(), "The Recognition Synchronization Service is being checked");
  mTick += 1;
  mForm->SecondTick();
  EXPECT_EQ(Find<QLabel>("Label_RUCSState")->text(), "The Recognition Synchronization Service is not signed in");
}

TEST_F(ConfigurationFormTest, CloudConnectionStateHidesTheServiceLine) {
  // A stopped service would normally show its line and a Start button. Their absence below
  // therefore comes from the cloud state taking precedence, and both return once the connection is
  // fine.
  mController.RUCSState = 1;
  Open();
  const struct {
    TMirakoStateEnum State;
    const char* Text;
  } cases[] = {{eMirakoStateNotOk, "Configuration Tool lost connection to the server"},
               {eMirakoStateNeverOk, "Configuration Tool could not connect to the server"}};
  for (const auto& c : cases) {
    mController.MirakoState = c.State;
    mForm->MirakoStateChanged();
    // The regular tick refreshes the state bar as well and must not bring the service line back.
    mForm->SecondTick();
    EXPECT_EQ(Find<QLabel>("Label_MirakoState")->text(), c.Text);
    EXPECT_TRUE(Find("Label_MirakoState")->isVisible());
    EXPECT_TRUE(Find("Button_MirakoReset")->isVisible());
    EXPECT_FALSE(Find("Label_RUCSState")->isVisible());
    EXPECT_FALSE(Find("Button_RUCSStart")->isVisible());
  }
  EXPECT_EQ(Find<QPushButton>("Button_MirakoReset")->text(), "Connect");
  QTest::mouseClick(Find("Button_MirakoReset"), Qt::LeftButton);
  EXPECT_EQ(mController.Requests, QStringList("MirakoReset()"));
  mController.MirakoState = eMirakoStateOK;
  mForm->MirakoStateChanged();
  EXPECT_FALSE(Find("Label_MirakoState")->isVisible());
  EXPECT_TRUE(Find("Label_RUCSState")->isVisible());
  EXPECT_TRUE(Find("Button_RUCSStart")->isVisible());
}

// ---- general information ----

TEST_F(ConfigurationFormTest, GeneralInformationFollowsTheVersionRules) {
  // The 3.2.7 rows show how the rules combine: with both link and updater a newer version is
  // offered, and when either is missing the text changes to "Unable to update". Version 2.0.5
  // counts as beta because the list names it, 3.1.7 without being listed. An empty version means
  // not installed.
  const struct {
    const char* Installed;
    const char* Betas;
    bool Link;
    bool Updater;
    const char* Application;
    const char* Status;
  } cases[] = {
      {"", "", true, true, "$BrandApplication is not installed on this computer",
       "You cannot update when running from a shared location"},
      {"2.1.9", "", true, true, "$BrandApplication version 2.1.9", "This application is up-to-date"},
      {"2.0.5", "2.0.4,2.0.5", true, true, "$BrandApplication version 2.0.5", "This is a beta version"},
      {"3.1.7", "", true, true, "$BrandApplication version 3.1.7", "This is a beta version"},
      {"3.2.7", "", true, true, "$BrandApplication version 3.2.7", "A newer version is available"},
      {"3.2.7", "", true, false, "$BrandApplication version 3.2.7", "Unable to update this application"},
      {"3.2.7", "", false, true, "$BrandApplication version 3.2.7", "Unable to update this application"},
  };
  for (const auto& c : cases) {
    // The folder outlives a pass, so the updater of the previous row is removed first. An empty
    // file will do, as its presence is what the rows vary.
    QFile::remove(mProgramFolder.filePath(TCompanionFiles::kUpdater));
    if (c.Updater) QFile(mProgramFolder.filePath(TCompanionFiles::kUpdater)).open(QIODevice::WriteOnly);
    mController.InstalledVersion = c.Installed;
    mController.BetaVersions = c.Betas;
    mController.UpdateLink = c.Link ? "https://example.com/update" : "";
    // Builds a new window for each row, which is why the labels are looked up again inside the
    // loop.
    Open();
    auto* status = Find<QLabel>("Label_GeneralInformationApplicationUpToDate");
    EXPECT_EQ(Find<QLabel>("Label_GeneralInformationApplication")->text(), c.Application);
    EXPECT_EQ(status->text(), c.Status) << c.Installed;
    auto* updateNow = Find("ActionUpdateNow");
    const bool newer = QByteArray(c.Status) == "A newer version is available";
    EXPECT_EQ(updateNow->isVisible(), newer) << c.Installed;
    if (newer) {
      EXPECT_EQ(updateNow->x(), status->x() + status->width() + 6);
      QTest::mouseClick(updateNow, Qt::LeftButton, {}, QPoint(2, 2));
      // Requests is not cleared between rows, so just the newest entry is compared.
      EXPECT_EQ(mController.Requests.last(), "UpdateApplication()");
    }
  }
  EXPECT_EQ(Find<QLabel>("Label_GeneralInformationCompany")->text(), "Configure recognition and scripts for all users from");
  EXPECT_EQ(Find<QLabel>("Label_GeneralInformationCompanyName")->text(), "Example Ltd");
}

TEST_F(ConfigurationFormTest, InstallationLinksStackUpFromTheBottom) {
  // The manual is looked for in the program folder under the application name plus
  // ManualExtension, so an empty file with that name is enough for the link.
  QFile(mProgramFolder.filePath("Pelmora Recognition Configuration Tool.pdf")).open(QIODevice::WriteOnly);
  mSettings.ManualExtension = "pdf";
  mSettings.WebsiteAddress = "https://www.example.com";
  mSettings.WebsiteCaption = "Our website";
  mController.ClientInstalled = false;
  Open();
  auto* menu = Find("Panel_Menu");
  const char* const links[] = {"ActionOpenClient", "ActionVisitWebsite", "ActionOpenManual"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Find(links[i])->isVisible()) << links[i];
    // Counted upwards from the bottom edge: the client link is 30 pixels above it, the website
    // link 52 and the manual link 74.
    EXPECT_EQ(Find(links[i])->y(), menu->height() - 30 - 22 * i) << links[i];
  }
  EXPECT_EQ(Text(Find("ActionVisitWebsite")), "Our website");
  EXPECT_EQ(Text(Find("ActionOpenClient")), "Open client (auto-install)");
  mController.ClientInstalled = true;
  mForm->RepaintOpenClient();
  EXPECT_EQ(Text(Find("ActionOpenClient")), "Open client");

  for (const char* link : {"ActionOpenManual", "ActionVisitWebsite"})
    QTest::mouseClick(Find(link), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(mController.Requests,
            QStringList({"ShellOpen(" + mProgramFolder.filePath("Pelmora Recognition Configuration Tool.pdf") + ")",
                         "ShellOpen(https://www.example.com)"}));
  // The link is still on screen when its file disappears. The click must check again and ask for
  // nothing.
  QFile::remove(mProgramFolder.filePath("Pelmora Recognition Configuration Tool.pdf"));
  mController.Requests.clear();
  QTest::mouseClick(Find("ActionOpenManual"), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(mController.Requests.isEmpty());
  // No repaint this time, so the caption still says "Open client". The click has to read the
  // current state and install.
  mController.ClientInstalled = false;
  QTest::mouseClick(Find("ActionOpenClient"), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(mController.Requests, QStringList("InstallClient()"));
}

TEST_F(ConfigurationFormTest, WithoutBrandLinksOnlyOpenClientShows) {
  // The fixture's settings carry no manual extension or website address. The client link keeps the
  // lowest slot, so hiding the others leaves no gap beneath it.
  Open();
  EXPECT_FALSE(Find("ActionOpenManual")->isVisible());
  EXPECT_FALSE(Find("ActionVisitWebsite")->isVisible());
  EXPECT_EQ(Find("ActionOpenClient")->y(), Find("Panel_Menu")->height() - 30);
}

// ---- recognition page ----

TEST_F(ConfigurationFormTest, RecognitionPageStacksItsSections) {
  Open();
  ClickEntry("r-alpha", -1);
  // Positions are measured on the page, so controls with different parents can be compared. The
  // later sections depend on the heights before them: the notification box starts at 153 and is 48
  // high, ends at 201, and the action header follows 13 pixels below at 214.
  const struct {
    const char* Control;
    int Top;
  } tops[] = {{"Label_ReplicatorSourceInfoHeader", 12},         {"Label_ReplicatorLocationInfoHeader", 59},
              {"Label_ReplicatorClientNotificationHeader", 131}, {"Bevel_ReplicatorClientNotification", 148},
              {"RichEdit_ReplicatorClientNotification", 153},    {"Label_ReplicatorActionHeader", 214},
              {"Bevel_ReplicatorAction", 231},                   {"Panel_ReplicatorActionLines", 235},
              {"Label_ReplicatorSynchronizationInfoHeader", 296}, {"Label_ReplicatorSynchronizationRecordsFound", 318},
              {"Label_ReplicatorNextSynchronization", 339},      {"Label_ReplicatorFailReason", 360},
              {"Button_ReplicatorSynchronizeNow", 322},          {"Button_ReplicatorEnable", 349}};
  for (const auto& t : tops) EXPECT_EQ(OnPage(Find(t.Control)).y(), t.Top) << t.Control;
  EXPECT_EQ(Find("RichEdit_ReplicatorClientNotification")->height(), 2 * 14 + 20);
  auto* remark = Find("Label_ReplicatorFailReason");
  // bottom() is the last row inside the label, so + 1 gives its edge. The remark stretches down to
  // 10 pixels above the delete button.
  EXPECT_EQ(remark->geometry().bottom() + 1, Find("BitBtn_ReplicatorDelete")->y() - 10);
  EXPECT_EQ(Find<QLabel>("Label_ReplicatorAreaCodeValue")->text(), "20");
  EXPECT_EQ(Find<QLabel>("Label_ReplicatorCountryCodeValue")->text(), "31");
  EXPECT_EQ(Find<QLabel>("Label_ReplicatorSourceInfo")->text(), "Recognition from excel");
  // The digit in the pattern picks the numbered script lines. They follow the script order of
  // r-alpha, and the disabled "Old popup" appears as a disabled label.
  const auto lines = Find("Panel_ReplicatorActionLines")->findChildren<QLabel*>(QRegularExpression("Label_ReplicatorAction\\d"));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0]->text(), "Show contact");
  EXPECT_TRUE(lines[0]->isEnabled());
  EXPECT_EQ(lines[1]->y() - lines[0]->y(), 18);
  EXPECT_FALSE(lines[1]->isEnabled());
}

TEST_F(ConfigurationFormTest, LiveSearchHidesLocationAndSynchronization) {
  // Matches the source type of r-alpha, which the page describes as "Recognition from excel". Its
  // location and synchronization sections then have no place on the page.
  mController.LiveSearchTypes = {"excel"};
  Open();
  ClickEntry("r-alpha", -1);
  for (const char* hidden : {"Label_ReplicatorLocationInfoHeader", "Label_ReplicatorAreaCode", "ActionLocationInfoConfigure",
                             "Label_ReplicatorSynchronizationInfoHeader", "Label_ReplicatorSynchronizationRecordsFound",
                             "Button_ReplicatorSynchronizeNow", "ActionSynchronizationInfoConfigure"})
    EXPECT_FALSE(Find(hidden)->isVisible()) << hidden;
  // The notification header moves up from 131 to 59, the place where the location header stands on
  // a full page, so hidden sections take up no room.
  EXPECT_EQ(OnPage(Find("Label_ReplicatorClientNotificationHeader")).y(), 59);
  EXPECT_EQ(Find("Button_ReplicatorEnable")->y(), Find("BitBtn_ReplicatorDelete")->y());
}

TEST_F(ConfigurationFormTest, DisabledRecognitionSaysSoInRed) {
  // r-beta is disabled and also has a cancelled task on record. The disabled text must win, and
  // the line for the next synchronization must stay empty.
  mController.Progress["r-beta"].TaskStatus = "Cancelled";
  Open();
  ClickEntry("r-beta", -1);
  auto* records = Find<QLabel>("Label_ReplicatorSynchronizationRecordsFound");
  EXPECT_EQ(records->text(), "This recognition is disabled");
  EXPECT_EQ(TextColour(records), QColor(Qt::red));
  EXPECT_TRUE(Find<QLabel>("Label_ReplicatorNextSynchronization")->text().isEmpty());
  EXPECT_FALSE(Find("Button_ReplicatorSynchronizeNow")->isEnabled());
  // Settings can still be changed while the recognition is disabled; just starting a
  // synchronization is blocked.
  EXPECT_TRUE(Find("ActionSynchronizationInfoConfigure")->isVisible());
  EXPECT_EQ(Find<QPushButton>("Button_ReplicatorEnable")->text(), "Enable");
  QTest::mouseClick(Find("Button_ReplicatorEnable"), Qt::LeftButton);
  EXPECT_EQ(mController.Requests, QStringList("ReplicatorEnable(r-beta,true)"));
}

TEST_F(ConfigurationFormTest, SourceFromAnotherComputerCannotBeConfiguredHere) {
  // The window runs as PC1 in the fixture's settings. A source without cloud synchronization that
  // was created on PC2 therefore loses its configure link and gets the note in its place.
  mController.Records[0].CloudSync = false;
  mController.Records[0].CreatorComputerName = "PC2";
  Open();
  ClickEntry("r-alpha", -1);
  auto* note = Find<QLabel>("Label_ReplicatorSourceInfoCannotModify");
  EXPECT_FALSE(Find("ActionSourceInfoConfigure")->isVisible());
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->text(), "Can only be modified from computer PC2");
  // The note is right-aligned with the configure links. The location link serves as the reference
  // because the source link is hidden.
  EXPECT_EQ(note->geometry().right(), Find("ActionLocationInfoConfigure")->geometry().right());
  mController.Records[0].CreatorComputerName = "PC1";
  // The record was edited in place, so selecting it again makes the page read the new computer
  // name.
  mForm->SelectReplicator("r-alpha", -1);
  EXPECT_TRUE(Find("ActionSourceInfoConfigure")->isVisible());
  EXPECT_FALSE(note->isVisible());
}

TEST_F(ConfigurationFormTest, SynchronizationLinesFollowScheduleAndProgress) {
  const TDateTime nowUtc = DateTimeFromQDateTime(QDateTime::currentDateTimeUtc());
  mController.Records[0].RecordCount = 0;
  // 121 minutes is reported as "2 hours ago"; the odd minute keeps the age clear of the two hour
  // boundary. A time stamp with zero records still counts as a finished synchronization.
  mController.Records[0].SynchronizedTimeStamp = nowUtc - 121 * kMinute;
  // The 20 extra seconds keep the remaining time at 90 whole minutes while the test runs. At
  // exactly 90, the first moment that passes could turn the text into 89.
  mController.Records[0].NextUpdate = nowUtc + 90 * kMinute + 20.0 / 86400;
  // Local time minus UTC, as a fraction of a day, so the result does not depend on the machine's
  // time zone.
  mController.TimeDifference = DateTimeFromQDateTime(QDateTime::currentDateTime()) - nowUtc;
  Open();
  ClickEntry("r-alpha", -1);
  auto* next = Find<QLabel>("Label_ReplicatorNextSynchronization");
  auto* button = Find("Button_ReplicatorSynchronizeNow");
  EXPECT_EQ(Find<QLabel>("Label_ReplicatorSynchronizationRecordsFound")->text(),
            "Current set: 0 phone number records (2 hours ago)");
  EXPECT_EQ(next->text(), "Automatic synchronization in 90 minutes");
  EXPECT_TRUE(button->isEnabled());

  mController.Progress["r-alpha"] = {0, "Active", "RetrievingData", 10, 50, ""};
  // The progress of r-alpha has already changed, but a notice about another recognition must not
  // redraw the open page.
  mForm->IntegrationStateChanged("r-beta");
  EXPECT_EQ(next->text(), "Automatic synchronization in 90 minutes");
  mForm->IntegrationStateChanged("r-alpha");
  EXPECT_EQ(next->text(), "Retrieving data: 50% (10)");
  EXPECT_FALSE(button->isEnabled());

  // A failed run is no longer active, so the line returns to the schedule and the reason appears
  // in its own label.
  mController.Progress["r-alpha"] = {0, "Failed", "", -1, -1, "Source file missing"};
  mForm->IntegrationStateChanged("r-alpha");
  EXPECT_EQ(next->text(), "Automatic synchronization in 90 minutes");
  EXPECT_TRUE(Find("Label_ReplicatorFailReason")->isVisible());
  EXPECT_EQ(Find<QLabel>("Label_ReplicatorFailReason")->text(), "Source file missing");
}

TEST_F(ConfigurationFormTest, SynchronizationMessageGoesToTheSelectedRecognitionOnly) {
  Open();
  ClickEntry("r-alpha", -1);
  auto* remark = Find<QLabel>("Label_ReplicatorFailReason");
  EXPECT_FALSE(remark->isVisible());
  // Sent for a recognition that is not open, so it must neither show the remark nor fill it; the
  // same call with r-alpha does both.
  mForm->ReplicatorSynchronizationMessage("r-beta", "Other");
  EXPECT_FALSE(remark->isVisible());
  mForm->ReplicatorSynchronizationMessage("r-alpha", "Service unavailable");
  EXPECT_TRUE(remark->isVisible());
  EXPECT_EQ(remark->text(), "Service unavailable");
}

TEST_F(ConfigurationFormTest, NotificationShowsFieldsInColour) {
  // The translator puts this mark in front of what it handles, so the runs show which words were
  // translated: "Caller number" is, the field names "Name" and "Company" are not.
  mController.TranslationMark = "~";
  Open();
  ClickEntry("r-alpha", -1);
  QTextDocument* document = Find<QTextEdit>("RichEdit_ReplicatorClientNotification")->document();
  struct TRun {
    QString Text;
    QColor Colour;
    bool Bold;
  };
  QList<TRun> runs;
  // Qt starts a new fragment where the format changes, so one fragment equals one coloured piece.
  // The six pieces lie in three paragraphs: the bold heading, "Name from Company" and the number.
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      EXPECT_EQ(format.font().pointSize(), 8);
      runs.append({fragment.fragment().text(), format.foreground().color(), format.font().bold()});
    }
  // Fatal, because the loop below uses the number of runs to index the expected list.
  ASSERT_EQ(runs.size(), 6);
  const QList<TRun> expected = {{"Incoming call", Qt::black, true}, {"Name", Qt::blue, false},
                                {" from ", Qt::black, false},        {"Company", Qt::blue, false},
                                {"Number ", Qt::black, false},       {"~Caller number", QColor(0, 0x80, 0), false}};
  for (int i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].Text, expected[i].Text);
    EXPECT_EQ(runs[i].Colour, expected[i].Colour) << runs[i].Text.toStdString();
    EXPECT_EQ(runs[i].Bold, expected[i].Bold) << runs[i].Text.toStdString();
  }
  EXPECT_EQ(document->blockCount(), 3);
}

// With the mark set before Open, a caption without "~" shows that it bypassed the translator.
TEST_F(ConfigurationFormTest, EveryCaptionPassesThroughTheTranslator) {
  mController.TranslationMark = "~";
  Open();
  ClickEntry("r-alpha", -1);
  // Controls on pages that are not open are included, since text can be compared without the
  // control being visible. No RUCSMessageReceived call has come in, and the service line is
  // expected to read "not responding".
  const struct {
    const char* Control;
    const char* Text;
  } cases[] = {{"ActionAddReplicator", "~Add application"},
               {"ActionAddCallFieldScript", "~Add script"},
               {"ActionOpenClient", "~Open client"},
               {"ActionSignOut", "~Sign out"},
               {"Label_ReplicatorSourceInfoHeader", "~Source info"},
               {"Label_ReplicatorLocationInfoHeader", "~Location info"},
               {"Label_ReplicatorClientNotificationHeader", "~Client call notification"},
               {"Label_ReplicatorActionHeader", "~Action"},
               {"Label_ReplicatorSynchronizationInfoHeader", "~Synchronization info"},
               {"ActionSourceInfoConfigure", "~Configure"},
               {"Label_ReplicatorAreaCode", "~Database area code:"},
               {"Label_ReplicatorCountryCode", "~Database country code:"},
               {"Label_ReplicatorSynchronizationRecordsFound", "~Not synchronized yet"},
               {"Label_ReplicatorNextSynchronization", "~Scheduling next synchronization"},
               {"Button_ReplicatorSynchronizeNow", "~Synchronize now"},
               {"Button_ReplicatorEnable", "~Disable"},
               {"BitBtn_ReplicatorDelete", "~Delete"},
               {"Label_CallFieldScriptInfoHeader", "~Script settings"},
               {"ActionCallFieldScriptConfigure", "~Configure"},
               {"BitBtn_CallFieldScriptDelete", "~Delete"},
               {"Button_MirakoReset", "~Connect"},
               {"Label_GeneralInformationApplication", "~$BrandApplication version 2.1.9"},
               {"Label_GeneralInformationApplicationUpToDate", "~This application is up-to-date"},
               {"Label_GeneralInformationCompany", "~Configure recognition and scripts for all users from"},
               {"Label_GeneralInformationLanguage", "~Language"},
               {"ActionUpdateNow", "~Update now"},
               {"Label_RUCSState", "~The Recognition Synchronization Service is not responding"}};
  for (const auto& c : cases) EXPECT_EQ(Text(Find(c.Control)), c.Text) << c.Control;
  // The indent stands in front of the mark, so it is added after translation and is not part of
  // the text to look up.
  EXPECT_EQ(Find<TKeyPressPanel>("MenuGeneralInformation")->Caption(), "         ~General information");
  // An empty id returns to general information, whose title is a translated caption rather than a
  // record's name.
  mForm->SelectReplicator({}, -1);
  EXPECT_EQ(Find<QLabel>("Label_TabHeader")->text(), "~General information");
}

// These texts are written when a record is selected, so a language change has to redraw the open
// page along with the fixed captions.
TEST_F(ConfigurationFormTest, ALanguageChangeRedrawsTheShownRecognitionAndScript) {
  mController.Records[2].CloudSync = false;
  mController.Records[2].CreatorComputerName = "RECEPTION";
  Open();
  ClickEntry("r-beta", -1);
  auto* note = Find<QLabel>("Label_ReplicatorSourceInfoCannotModify");
  EXPECT_EQ(note->text(), "Can only be modified from computer RECEPTION");
  mController.TranslationMark = "~";
  mForm->LanguageChanged();
  EXPECT_EQ(note->text(), "~Can only be modified from computer RECEPTION");
  ClickEntry("DefaultScripts", 0);
  // A different mark is needed here: the click above already drew the page with "~", so "#" can
  // only come from the redraw in LanguageChanged.
  mController.TranslationMark = "#";
  mForm->LanguageChanged();
  EXPECT_EQ(Find<QPushButton>("Button_ScriptEnable")->text(), "#Disable");
}

}  // namespace
