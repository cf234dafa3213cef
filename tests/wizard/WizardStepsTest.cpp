/*
 * Tests the wizard's steps through their own controls. The harness tests start alike:
 * CreateReplicator and show bring up the application step, Act moves on from there where needed,
 * and ShownAs casts the visible step so that its controls can be read. Two tests need no harness
 * and build a bare step or help icon without a parent. Expected names come from the presets and
 * type table in TWizardHarness, so a change there has to be followed here.
 */
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "tests/scripts/QStringPrinting.h"
#include "tests/wizard/WizardDriver.h"
#include "stepframe/HelpPdfIcon.h"
#include "wizard/steps/WizardStepDataSourceInformationFrame.h"

namespace {

// A step that shows what its base answers.
class TProbeStep : public TWizardStepFrame {
 public:
  TProbeStep() : TWizardStepFrame(nullptr) {}
  // The using lines below make these base methods public here, so a test can call them on the
  // step.
  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepFinish; }
  using TWizardStepFrame::DoGetApplicationDatasourceCount;
  using TWizardStepFrame::DoGetApplicationDatasourceId;
  using TWizardStepFrame::DoGetCurrentLanguageId;
  using TWizardStepFrame::DoGetDatasourceTypeBaseMethod;
  using TWizardStepFrame::DoGetDatasourceTypeHeader;
  using TWizardStepFrame::DoGetScriptAvailabilityRecord;
  using TWizardStepFrame::DoTestScript;
  using TWizardStepFrame::DoTranslate;
};

TEST(WizardStepFrame, UnsetEventsGiveTheirFixedAnswers) {
  TProbeStep step;
  EXPECT_EQ(step.DoTranslate("Next"), "Next");
  EXPECT_EQ(step.DoGetCurrentLanguageId(), 9);
  EXPECT_EQ(step.DoGetApplicationDatasourceCount(), 0);
  EXPECT_EQ(step.DoGetApplicationDatasourceId(3), "");
  EXPECT_FALSE(step.DoGetDatasourceTypeBaseMethod("excel"));
  EXPECT_EQ(step.DoGetDatasourceTypeHeader("excel"), "");
  EXPECT_EQ(step.DoGetScriptAvailabilityRecord("x"), TScriptAvailabilityRecord());
  EXPECT_FALSE(step.DoTestScript({}, {}));
  EXPECT_TRUE(step.AsyncRequestIdentifier().isEmpty());
  EXPECT_FALSE(step.SingleFrameWizard());
  EXPECT_EQ(step.Label_Header->text(), "Page");
}

TEST(WizardStepFrame, TheHelpIconFollowsALongerTranslatedHeader) {
  TWizardHarness wizard;
  // Only the header that starts with "Choose how" gets a longer text; other texts pass through
  // unchanged.
  wizard.Form.PassedOnEvents().mTranslateEvent.Set([](const QString& aText) {
    return aText.startsWith("Choose how") ? QStringLiteral("Wählen Sie aus, wie Sie sich mit der Erkennung dieser "
                                                           "Anwendung verbinden möchten")
                                          : aText;
  });
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  ASSERT_TRUE(Act(wizard, "app:Twosources"));
  auto* step = wizard.ShownAs<TWizardStepApplicationDataSourceFrame>();
  ASSERT_NE(step, nullptr);
  const QLabel* header = step->Label_Header;
  // The icon stands 22 pixels after the end of the drawn text, measured in the label's own font: a
  // header at x 20 that is 500 wide puts it at 542.
  EXPECT_EQ(step->Image_HelpPdf->x(), header->x() + header->fontMetrics().horizontalAdvance(header->text()) + 22);
  // The line above would hold for a short header too; this one shows that the long text was in
  // place.
  EXPECT_GT(step->Image_HelpPdf->x(), 400);
}

TEST(ApplicationDataSourceStep, OffersEveryDatasourceWithItsDescription) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  ASSERT_TRUE(Act(wizard, "app:Twosources"));
  auto* step = wizard.ShownAs<TWizardStepApplicationDataSourceFrame>();
  const QList<QCommandLinkButton*> buttons = step->Panel_Datasources->findChildren<QCommandLinkButton*>();
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons.at(0)->text(), "Cloud");
  EXPECT_EQ(buttons.at(0)->description(), "Reach it by Cloud");
  EXPECT_EQ(buttons.at(1)->geometry(), QRect(0, 58, 734, 58));
  EXPECT_FALSE(step->ReadyToProceed());
  EXPECT_FALSE(step->Image_HelpPdf->isVisibleTo(step)) << "no help document in the folder";
}

TEST(TypeStep, ShowsTheGenericMethodsAsButtonsAndListsTheOthersByTheirOwnType) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  ASSERT_TRUE(Act(wizard, "custom"));
  auto* step = wizard.ShownAs<TWizardStepDataSourceTypeFrame>();
  QStringList buttons;
  for (const QCommandLinkButton* button : step->Panel_BaseMethods->findChildren<QCommandLinkButton*>())
    buttons.append(button->text());
  // Table order, and without the "Hidden base" row, which is a generic method but hidden.
  EXPECT_EQ(buttons, (QStringList{"Excel file", "ODBC connection", "Text file"}));
  QStringList listed;
  for (int i = 0; i < step->ListBox_ApplicationSpecific->count(); ++i)
    listed.append(step->ListBox_ApplicationSpecific->item(i)->text());
  // Zendesk appears once: it is the header of ZendeskOauth, while the type identified as Zendesk
  // is hidden.
  EXPECT_EQ(listed, (QStringList{"Pipedrive", "Zendesk", "Live search", "No page"}));
  // Three buttons of 58 push the label down: 39 + 174 + 4 = 217, and the list follows at 233.
  EXPECT_EQ(step->Label_ApplicationSpecific->y(), 39 + 3 * 58 + 4);
  EXPECT_EQ(step->ListBox_ApplicationSpecific->y(), step->Label_ApplicationSpecific->y() + 16);

  ASSERT_TRUE(Act(wizard, "list:Zendesk"));
  EXPECT_EQ(wizard.Started, QStringList{"ZendeskOauth"}) << "the listed type, not the hidden one of that name";
}

struct TSearch {
  const char* Name;
  const char* Text;
  QStringList Shown;
};
void PrintTo(const TSearch& aSearch, std::ostream* aStream) { *aStream << aSearch.Name; }

class ApplicationSearch : public ::testing::TestWithParam<TSearch> {};

TEST_P(ApplicationSearch, ShowsTheApplicationsWhoseNameHoldsIt) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  auto* step = wizard.ShownAs<TWizardStepApplicationFrame>();
  // The list is read straight afterwards with no event loop in between, so the filter has to act
  // within setText.
  step->Edit_Search->setText(QString::fromUtf8(GetParam().Text));
  QStringList shown;
  for (int i = 0; i < step->ListView_Applications->count(); ++i) shown.append(step->ListView_Applications->item(i)->text());
  EXPECT_EQ(shown, GetParam().Shown);
  if (!shown.isEmpty()) {
    EXPECT_NE(step->ListView_Applications->currentItem(), nullptr);
  }
}

// An empty search lists all seven presets sorted by name, even those with no usable datasource.
// SOURCE matches inside a name whatever the case, and the spaces around live are dropped before
// comparing. The case names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Wizard, ApplicationSearch,
    ::testing::Values(
        TSearch{"Nothing", "", {"Broken", "Empty", "Live", "Onesource", "Scriptsonly", "Skipnotify", "Twosources"}},
        TSearch{"AnyCase", "SOURCE", {"Onesource", "Twosources"}},
        TSearch{"Trimmed", "  live ", {"Live"}},
        TSearch{"EqualsSign", "=", {}},
        TSearch{"Digit", "7", {}}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(ApplicationStep, EnterOnTheListChoosesTheFocusedApplication) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  auto* step = wizard.ShownAs<TWizardStepApplicationFrame>();
  step->Edit_Search->setText("Onesource");
  step->ListView_Applications->setFocus();
  // Only the release is sent, so the step has to act on that and not on the press.
  QTest::keyRelease(step->ListView_Applications, Qt::Key_Return);
  // Onesource has a single datasource, so the choice between datasources is passed over.
  EXPECT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepDatasourceSettings);
  EXPECT_EQ(wizard.Form.CurrentSettings().ApplicationName, "Onesource");
}

TEST(ApplicationStep, EnterOnAnEmptyListDoesNothing) {
  TWizardHarness wizard;
  wizard.Form.CreateReplicator();
  wizard.Form.show();
  auto* step = wizard.ShownAs<TWizardStepApplicationFrame>();
  step->Edit_Search->setText("=");
  QTest::keyRelease(step->ListView_Applications, Qt::Key_Return);
  EXPECT_EQ(wizard.ShownType(), eVantiro2014ConfigurationStepApplication);
}

TEST(HelpPdfIcon, OpensOnlyDocumentsInsideItsFolder) {
  QTemporaryDir root;
  QDir(root.path()).mkdir("applications");
  const QString folder = root.filePath("applications");
  // Both files exist, so the empty path for secret.pdf below is due to its place outside the
  // folder.
  for (const QString& path : {folder + "/Shop.pdf", root.filePath("secret.pdf")}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  THelpPdfIcon icon(nullptr, QPoint(104, 21));
  icon.SetFolder(folder);
  icon.SetHelpPdf("Shop.pdf");
  // The icon answers with links resolved, so the expected path needs the same treatment where the
  // temporary folder is reached through a link.
  EXPECT_EQ(icon.DocumentPath(), QFileInfo(folder + "/Shop.pdf").canonicalFilePath());
  icon.SetHelpPdf("../secret.pdf");
  EXPECT_TRUE(icon.DocumentPath().isEmpty());
  icon.SetHelpPdf("Missing.pdf");
  EXPECT_TRUE(icon.DocumentPath().isEmpty());
  icon.SetHelpPdf("");
  EXPECT_TRUE(icon.isHidden());
}

}  // namespace
