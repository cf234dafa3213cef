/*
 * Drives the script wizard as the controller opens it, signed in to a simulated cloud, and checks
 * the result in the controller's recognition list and in the simulator's reported state. Opening
 * the wizard blocks the test until the window closes, so a test first arms a timer with WhenModal
 * and then makes the call that opens the wizard. The timer fires inside the modal loop, drives the
 * form once and accepts message boxes, keeping their texts in mTold. A WhenModal that comes after
 * the opening call would be too late.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>

#include "app/VantiroConfiguration2014.h"
#include "app/VantiroConfiguration2014LoginForm.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/cloud/RecognitionChanges.h"
#include "scriptwizard/VantiroConfiguration2014ScriptWizardForm.h"
#include "stepframe/WizardStepFrame.h"
#include "tests/e2e/EndToEndEnvironment.h"
#include "tests/scripts/QStringPrinting.h"
#include "ui/config/KeyPressPanel.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"

// The script wizard opened by the real controller, storing in the cloud simulator.
namespace {

using TForm = TVantiroConfiguration2014ScriptWizardForm;
const QString kDefaultScripts = QStringLiteral("DefaultScripts");

class ScriptWizardEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here ends SetUp and skips the test body, so the tests can rely on a started
    // simulator and a signed-in controller.
    ASSERT_TRUE(mEnvironment.Start()) << mEnvironment.Cloud().Errors().toStdString();
    mController = std::make_unique<TVantiroConfiguration2014>();
    mController->LoginForm().SetUsername("demo@example.com");
    mController->LoginForm().SetPassword("demo");
    ASSERT_TRUE(mController->SignIn());
  }

  // Answers the next modal windows as they come: the wizard with aDrive, a message box by noting its text.
  void WhenModal(std::function<void(TForm&)> aDrive) {
    // The window owns the timer, so a timer that never saw a wizard goes away with it.
    auto* timer = new QTimer(mController->ConfigurationForm().window());
    timer->setInterval(10);
    // aDrive is captured by copy because WhenModal has returned long before the first tick.
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, aDrive] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        mTold.append(box->text());
        // Accepting the box ends its modal loop; otherwise the call under test would not return.
        box->accept();
      } else if (auto* wizard = dynamic_cast<TForm*>(modal); wizard && !mDriven.contains(wizard)) {
        // Noting the wizard keeps later ticks from driving it again while it is still open. The
        // pointers are compared and counted, not followed.
        mDriven.append(wizard);
        aDrive(*wizard);
      } else if (!modal && !mDriven.isEmpty()) {
        // The timer ends once a wizard has been driven and no modal window is left. A message box
        // that follows the wizard is therefore still answered.
        timer->deleteLater();
      }
    });
    timer->start();
  }

  // VisibleStep is asked again after the click, because the click replaces the type step by the
  // web page step. One Next is enough, as that step is the last one for a web page.
  static void NewWebPage(TForm& aWizard, const QString& aName, const QString& aAddress) {
    aWizard.VisibleStep()->findChild<QAbstractButton*>("Button_OpenWebpage")->click();
    aWizard.VisibleStep()->findChild<QLineEdit*>("Edit_ScriptName")->setText(aName);
    aWizard.VisibleStep()->findChild<QLineEdit*>("Edit_Link")->setText(aAddress);
    aWizard.Button_Next->click();
  }

  // Looks the entry up anew on each call and gives null when it is missing. Tests call it again
  // after a change instead of keeping a pointer into a list that may have been altered.
  const TReplicatorInfoRecord* Unlinked() const {
    return mController->Recognitions().ReplicatorList().Find(kDefaultScripts);
  }

  // Declared before the controller, so it is destroyed after it and the simulator outlasts its
  // client.
  TEndToEndEnvironment mEnvironment;
  std::unique_ptr<TVantiroConfiguration2014> mController;
  QList<QWidget*> mDriven;
  QStringList mTold;
};

TEST_F(ScriptWizardEndToEnd, AddScriptAppendsToTheUnlinkedScripts) {
  ASSERT_NE(Unlinked(), nullptr);
  const qsizetype before = Unlinked()->Scripts.size();
  WhenModal([](TForm& aWizard) { NewWebPage(aWizard, "Search the caller", "https://s.example/?q=#(Caller number)"); });
  auto* add = mController->ConfigurationForm().findChild<QWidget*>("ActionAddCallFieldScript");
  ASSERT_NE(add, nullptr);
  static_cast<TKeyPressPanel*>(add)->Click();
  ASSERT_NE(Unlinked(), nullptr);
  ASSERT_EQ(Unlinked()->Scripts.size(), before + 1);
  EXPECT_EQ(Unlinked()->Scripts.last().WebPage, "https://s.example/?q=#(Caller number)");
  // A new record that finished the wizard carries a time stamp; 0.0 would mean it was never
  // stamped.
  EXPECT_NE(Unlinked()->Scripts.last().LastModified, 0.0);
  // The simulator's own state shows that the script was stored there, not just added to the local
  // list.
  EXPECT_TRUE(mEnvironment.ControlText("state").contains("Search the caller"));
  EXPECT_TRUE(mTold.isEmpty());
}

TEST_F(ScriptWizardEndToEnd, AddScriptCreatesTheUnlinkedScriptsWhenMissing) {
  mController->Changes().DeleteIntegration(kDefaultScripts);
  ASSERT_EQ(Unlinked(), nullptr);
  WhenModal([](TForm& aWizard) { NewWebPage(aWizard, "First unlinked", "https://f.example/"); });
  // Index -1 asks for a new script, while 0 and up name an existing one.
  mController->OpenScriptWizard(kDefaultScripts, -1);
  ASSERT_NE(Unlinked(), nullptr);
  ASSERT_EQ(Unlinked()->Scripts.size(), 1);
  EXPECT_EQ(Unlinked()->Scripts.at(0).Name, "First unlinked");
  EXPECT_TRUE(mEnvironment.ControlText("state").contains("First unlinked"));
}

TEST_F(ScriptWizardEndToEnd, ConfigureChangesTheScriptInPlace) {
  ASSERT_NE(Unlinked(), nullptr);
  ASSERT_FALSE(Unlinked()->Scripts.isEmpty());
  const qsizetype count = Unlinked()->Scripts.size();
  WhenModal([](TForm& aWizard) {
    aWizard.VisibleStep()->findChild<QLineEdit*>("Edit_ScriptName")->setText("Renamed in place");
    // The type of the first script is not fixed here, so Next is pressed until the form closes,
    // however many steps that type has.
    aWizard.Button_Next->click();
    while (aWizard.isVisible() && aWizard.Button_Next->isVisible()) aWizard.Button_Next->click();
  });
  mController->OpenScriptWizard(kDefaultScripts, 0);
  ASSERT_EQ(Unlinked()->Scripts.size(), count);
  EXPECT_EQ(Unlinked()->Scripts.at(0).Name, "Renamed in place");
  EXPECT_TRUE(mEnvironment.ControlText("state").contains("Renamed in place"));
}

TEST_F(ScriptWizardEndToEnd, CancelAndUnknownTargetsChangeNothing) {
  const QString state = mEnvironment.ControlText("state");
  WhenModal([](TForm& aWizard) { aWizard.Button_Cancel->click(); });
  mController->OpenScriptWizard(kDefaultScripts, -1);
  mController->OpenScriptWizard("{00000000-0000-0000-0000-000000000000}", -1);
  mController->OpenScriptWizard(kDefaultScripts, 999);
  // Three calls but one wizard: the unknown key and the index 999 end before a form is shown, and
  // without a message.
  EXPECT_EQ(mDriven.size(), 1);
  EXPECT_TRUE(mTold.isEmpty());
  // Counting the "Name" entries shows that no script was added or removed.
  EXPECT_EQ(mEnvironment.ControlText("state").count("\"Name\""), state.count("\"Name\""));
}

TEST_F(ScriptWizardEndToEnd, AFailedSaveShowsTheCloudsReason) {
  const qsizetype before = Unlinked()->Scripts.size();
  // The simulator answers one PUT on the integration path with status 503, so the save after the
  // wizard fails.
  ASSERT_TRUE(mEnvironment.Control("fail?count=1&status=503&path=integration&method=PUT"));
  WhenModal([](TForm& aWizard) { NewWebPage(aWizard, "Not stored", "https://n.example/"); });
  mController->OpenScriptWizard(kDefaultScripts, -1);
  ASSERT_EQ(mTold.size(), 1);
  EXPECT_FALSE(mTold.at(0).isEmpty());
  // The local list must not keep a script that the cloud refused.
  EXPECT_EQ(Unlinked()->Scripts.size(), before);
  EXPECT_FALSE(mEnvironment.ControlText("state").contains("Not stored"));
}

}  // namespace
