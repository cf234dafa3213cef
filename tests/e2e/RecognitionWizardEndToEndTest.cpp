/*
 * Clicks through the recognition wizard as a user would, from the add link on the main form to the
 * summary, and checks both the controller's list and the simulator's stored state. The fixture
 * signs in, keeps the wizard from blocking the test, and gathers its messages in one list instead
 * of showing them. A new recognition is recognised by its id not being among those noted
 * beforehand, so RememberListed has to run before the wizard stores anything. Saving is the last
 * press of Next, and a failed save must leave the wizard usable for another try.
 */
#include <QListWidget>
#include <gtest/gtest.h>

#include "app/RecognitionWizardLink.h"
#include "app/VantiroConfiguration2014.h"
#include "app/VantiroConfiguration2014LoginForm.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/log/LogBook.h"
#include "app/session/Session.h"
#include "datasources/SignedInTenant.h"
#include "tests/e2e/EndToEndEnvironment.h"
#include "tests/scripts/QStringPrinting.h"
#include "tests/wizard/WizardDriver.h"
#include "ui/config/KeyPressPanel.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"
#include "models/ApplicationDefinitionFolder.h"
#include "wizard/VantiroConfiguration2014WizardForm.h"

// The recognition wizard in the real controller, storing in the cloud simulator.
// The pages after the application step are the small stand-ins: the settings
// pages and later steps have checks of their own.
namespace {

const QString kShippedPresets = QStringLiteral(RCT_BIN_DIR "/applications");

class RecognitionWizardEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mEnvironment.Start()) << mEnvironment.Cloud().Errors().toStdString();
    mController = std::make_unique<TVantiroConfiguration2014>();
    mController->LoginForm().SetUsername("demo@example.com");
    mController->LoginForm().SetPassword("demo");
    ASSERT_TRUE(mController->SignIn());
    TRecognitionWizardLink& link = mController->RecognitionWizard();
    // Not modal, so the click that opens the wizard returns and the test can go on to press its
    // buttons.
    link.SetModal(false);
    // The link and the wizard form each have their own way to tell the user something. Both are
    // led to mTold, so a test sees the messages of either in the order they came.
    link.SetTell([this](QWidget*, const QString& aText) { mTold.append(aText); });
    // The presets shipped beside the built program (the test program lives elsewhere).
    Wizard().SetApplicationFolder(kShippedPresets);
    Wizard().SetStepFactory(&mFactory);
    Wizard().SetTell([this](const QString& aText) { mTold.append(aText); });
    Wizard().SetOnGetDatasourceTypeStepFrame(
        [](QWidget* aOwner, const QString& aId) { return new TTestSettingsPage(aOwner, aId); });
  }
  void TearDown() override {
    // TearDown also runs after SetUp failed, when there may be no controller yet. The wizard is
    // hidden here because mFactory and mTold, which it uses, are destroyed before the controller.
    if (mController) Wizard().hide();
  }
  TVantiroConfiguration2014WizardForm& Wizard() { return mController->RecognitionWizard().WizardForm(); }
  void AddApplication() {
    // The panel class has no meta-object of its own: found as a widget by its name.
    auto* link = mController->ConfigurationForm().findChild<QWidget*>("ActionAddReplicator");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(link, nullptr);
    // Without a meta-object qobject_cast is no help, so the cast relies on the name belonging to a
    // TKeyPressPanel.
    static_cast<TKeyPressPanel*>(link)->Click();
  }
  TWizardStepFrame* Shown() { return Wizard().VisibleStep(); }
  void Next() { Wizard().Button_Next->click(); }
  // Custom configuration of a text file, to the summary.
  void EnterTextFileRecognition() {
    // Each click brings up another page, so Shown() is asked again every time. A pointer kept from
    // before the click would still mean the previous page.
    dynamic_cast<TWizardStepApplicationFrame*>(Shown())->Button_CustomApplication->click();
    ASSERT_TRUE(ClickCommandLink(dynamic_cast<TWizardStepDataSourceTypeFrame*>(Shown())->Panel_BaseMethods,
                                 "Text file"));
    dynamic_cast<TTestSettingsPage*>(Shown())->Settings = {{"filename", "/data/wizard.csv"}};
    // Five presses lead from the settings page to the summary. The check after them catches a
    // change in the number of steps.
    for (int i = 0; i < 5; ++i) Next();
    ASSERT_EQ(Shown()->StepType(), eVantiro2014ConfigurationStepFinish);
  }
  // The recognition the wizard made: the demo account has text files of its own.
  const TReplicatorInfoRecord* FindNew() const {
    // Gives the first listed record whose id is not in mBefore, or null when nothing was added.
    for (const auto& record : mController->Recognitions().ReplicatorList().Records())
      if (!mBefore.contains(record.ReplicatorId)) return &record;
    return nullptr;
  }
  void RememberListed() {
    for (const auto& record : mController->Recognitions().ReplicatorList().Records()) mBefore.append(record.ReplicatorId);
  }
  QStringList mBefore;

  TEndToEndEnvironment mEnvironment;
  std::unique_ptr<TVantiroConfiguration2014> mController;
  TTestStepFactory mFactory;
  QStringList mTold;
};

TEST_F(RecognitionWizardEndToEnd, AddApplicationListsTheShippedPresets) {
  AddApplication();
  ASSERT_TRUE(Wizard().isVisible());
  auto* step = dynamic_cast<TWizardStepApplicationFrame*>(Shown());
  ASSERT_NE(step, nullptr);
  QStringList expected;
  for (const auto& entry : TApplicationDefinitionFolder(kShippedPresets).LoadApplications().Applications) expected.append(entry.DisplayName);
  // The wizard's list is compared in order as well as in content, so it must show the names sorted
  // the way QStringList sorts them.
  expected.sort();
  QStringList listed;
  for (int i = 0; i < step->ListView_Applications->count(); ++i) listed.append(step->ListView_Applications->item(i)->text());
  EXPECT_EQ(listed, expected);
  // Guards against both lists being empty, which the comparison above would accept.
  EXPECT_TRUE(listed.contains("HubSpot"));
  EXPECT_TRUE(mTold.isEmpty());
}

TEST_F(RecognitionWizardEndToEnd, ASecondOpenIsRefused) {
  AddApplication();
  TWizardStepFrame* first = Shown();
  AddApplication();
  // Comparing the whole list also shows that the message came exactly once and that the first
  // opening gave none.
  EXPECT_EQ(mTold, QStringList{"The recognition wizard is already open"});
  EXPECT_EQ(Shown(), first) << "the open run goes on untouched";
}

TEST_F(RecognitionWizardEndToEnd, FinishingCreatesTheRecognitionAndAnEditUpdatesIt) {
  RememberListed();
  AddApplication();
  EnterTextFileRecognition();
  // The press of Next on the summary is the one that stores the recognition and closes the wizard.
  Next();
  EXPECT_FALSE(Wizard().isVisible());
  const TReplicatorInfoRecord* created = FindNew();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->ApplicationName, "Custom application");
  EXPECT_EQ(created->DatasourceType, "csv/text file");
  // Copied, because the update below may change the list that the pointer looks into.
  const QString id = created->ReplicatorId;
  // The controller's list alone could be filled locally; the simulator's state shows that the
  // recognition was really sent.
  EXPECT_TRUE(mEnvironment.ControlText("state").contains(id));

  mController->RecognitionWizard().OpenRecognitionWizard(
      id, eVantiro2014CommunicationCommandReplicatorInfoUpdateClientNotification);
  ASSERT_TRUE(Wizard().isVisible());
  // With the notification command the wizard opens straight at that page, and a single Next
  // finishes it. The header is then checked in the controller's list and the line of text in the
  // simulator.
  dynamic_cast<TTestNotificationStep*>(Shown())->Template = {"Caller $(Phone)", {"from the wizard"}};
  Next();
  EXPECT_FALSE(Wizard().isVisible());
  const TReplicatorInfoRecord* updated = mController->Recognitions().ReplicatorList().Find(id);
  ASSERT_NE(updated, nullptr);
  EXPECT_EQ(updated->NotificationTemplate.Header, "Caller $(Phone)");
  EXPECT_TRUE(mEnvironment.ControlText("state").contains("from the wizard"));
}

TEST_F(RecognitionWizardEndToEnd, AnUnlistedRecognitionOpensNothing) {
  mController->RecognitionWizard().OpenRecognitionWizard("{00000000-0000-0000-0000-000000000000}",
                                                         eVantiro2014CommunicationCommandReplicatorInfoUpdateAll);
  EXPECT_FALSE(Wizard().isVisible());
}

TEST_F(RecognitionWizardEndToEnd, AFailedSaveKeepsTheWizardOpenWithTheReason) {
  RememberListed();
  AddApplication();
  EnterTextFileRecognition();
  // Only one POST is made to fail, so the same entries can be stored by the second press of Next.
  ASSERT_TRUE(mEnvironment.Control("fail?count=1&status=503&path=integration&method=POST"));
  Next();
  EXPECT_TRUE(Wizard().isVisible());
  ASSERT_EQ(mTold.size(), 1);
  EXPECT_TRUE(mTold.first().startsWith("The recognition could not be stored")) << mTold.first().toStdString();
  EXPECT_TRUE(mTold.first().contains("Injected failure")) << mTold.first().toStdString();
  // A save that failed must not leave a recognition in the list that the cloud does not have.
  EXPECT_EQ(FindNew(), nullptr);
  Next();
  EXPECT_FALSE(Wizard().isVisible()) << "the second try stores it";
  EXPECT_NE(FindNew(), nullptr);
}

TEST_F(RecognitionWizardEndToEnd, TheTenantIsPublishedForThePagesWhileSignedIn) {
  EXPECT_FALSE(SignedInTenantGuid().isEmpty());
  // The published tenant is read without going through the controller, so it has to be set at
  // sign-in and cleared again at sign-out.
  EXPECT_EQ(SignedInTenantGuid(), mController->Session().SignInResult().TenantGuid);
  mController->SignOut();
  EXPECT_TRUE(SignedInTenantGuid().isEmpty());
}

TEST_F(RecognitionWizardEndToEnd, StepLogLinesBecomePiloRecords) {
  AddApplication();
  TWizardStepEvents& events = Shown()->Events();
  events.mLogEvent("wizard step line");
  bool found = false;
  // Sign-in and other work log records too, so the whole queue is searched for the line with its
  // type.
  for (const auto& record : mController->Log().ResmoQueue())
    found = found || (record.MessageType == eVantiro2014CommunicationLogTypePilo && record.Message == "wizard step line");
  EXPECT_TRUE(found);
}

}  // namespace
