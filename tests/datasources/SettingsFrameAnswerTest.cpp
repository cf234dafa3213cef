/*
 * Checks how a settings page handles its requests and their answers, with Karlia as the example
 * page. The fixture presses Next, feeds a failure reason or a JSON answer straight into the page
 * and then compares the preview, the state, the state line and the events the recorder caught. A
 * parameterized table covers answers that are accepted or rejected. Further tests cover info
 * requests, the moving dots, the position of the state line and the help icon, which works on a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "datasources/DatasourceTestAnswer.h"
#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "tests/datasources/PageRecorder.h"
#include "stepframe/HelpPdfIcon.h"

namespace {

// Both texts carry the translation mark, so a match also proves that they went through the
// translator. Failure reasons are expected without the mark.
const QString kError = TPageRecorder::Translated(QStringLiteral("An error occurred while executing this request"));
const QString kRead = TPageRecorder::Translated(QStringLiteral("Data read successfully"));

class SettingsFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page gets mOwner as its Qt parent, which deletes it; mPage is therefore a plain pointer.
    mPage = mPool.CreateWizardStepFrame(QStringLiteral("Karlia"), &mOwner);
    ASSERT_NE(mPage, nullptr);
    // The recorder is attached before Initialize, so texts set during initialization already pass
    // through its translator.
    mWizard.Attach(*mPage);
    mPage->Initialize();
    mPage->findChild<QLineEdit*>(QStringLiteral("Edit_ApiKey"))->setText(QStringLiteral("k-1"));
  }

  // Presses Next and answers the request the page made.
  void TestAndAnswer(const QString& aFailReason, const QString& aAnswer) {
    EXPECT_FALSE(mPage->FinishConfiguration());
    ASSERT_EQ(mWizard.DataRequests.size(), 1u);
    // Sending the request may raise state changes of its own. Clearing the count here means that a
    // later check for 1 counts the answer alone.
    mWizard.StateChanges = 0;
    mPage->DatasourceRequestDataResponse(aFailReason, aAnswer);
  }

  TVantiroConfiguration2014DatasourcePool mPool;
  QWidget mOwner;
  TWizardStepDataSourceSettingsFrame* mPage = nullptr;
  TPageRecorder mWizard;
};

TEST_F(SettingsFrame, NextSendsOneTestWithTheSettingsAndFiftyRows) {
  EXPECT_FALSE(mPage->FinishConfiguration());
  EXPECT_FALSE(mPage->FinishConfiguration());  // still waiting: nothing more goes out
  ASSERT_EQ(mWizard.DataRequests.size(), 1u);
  const TPageRecorder::TRequest& request = mWizard.DataRequests.front();
  EXPECT_EQ(request.Type, QStringLiteral("Karlia"));
  // The request carries the identifier the page itself holds as its current one.
  EXPECT_EQ(request.RequestId, mPage->AsyncRequestIdentifier());
  EXPECT_FALSE(request.RequestId.isEmpty());
  EXPECT_EQ(request.Count, 50);
  EXPECT_EQ(request.Settings, (TVantiro2014CommunicationIdentifierValueRecordArray{{"ApiKey", "k-1"}}));
  EXPECT_EQ(mPage->State(), eDataSourceSettingsFrameStateWaitingForData);
  // The placeholder is replaced after translation, so the mark stands before the whole text:
  // "~Checking Karlia".
  EXPECT_EQ(mPage->StateText(), TPageRecorder::Translated(QStringLiteral("Checking $Application")).replace("$Application", "Karlia"));
  // 0 means that the dots are running but none is shown yet; -1 means that the text stands still.
  EXPECT_EQ(mPage->StateLabelDots(), 0);
}

TEST_F(SettingsFrame, ASuccessFillsThePreviewAndMovesOn) {
  // The answer mixes value kinds on purpose. Cells become text, so 12 turns into "12", true into
  // "true" and null into an empty string, while an empty row stays in the preview as an empty row.
  TestAndAnswer({}, QStringLiteral(R"({"DatasourceFields":[{"FieldLabel":"Name","Identifier":"n","FieldType":"text"},)"
                                   R"({"FieldLabel":5}],"DatasourceRows":[["Ann",12,true,null,false],[]],)"
                                   R"("DatasourceSettings":{"Token":"t2"}})"));
  ASSERT_EQ(mPage->PreviewFields().size(), 2);
  EXPECT_EQ(mPage->PreviewFields()[0].FieldLabel, QStringLiteral("Name"));
  EXPECT_EQ(mPage->PreviewFields()[0].Identifier, QStringLiteral("n"));
  EXPECT_EQ(mPage->PreviewFields()[0].FieldType, QStringLiteral("text"));
  EXPECT_EQ(mPage->PreviewFields()[1].FieldLabel, QString());  // mistyped member: empty
  EXPECT_EQ(mPage->PreviewRows(),
            (TStringArrayArray{{"Ann", "12", "true", "", "false"}, {}}));
  EXPECT_EQ(mPage->StateText(), kRead);
  EXPECT_EQ(mPage->StateLabelDots(), -1);
  EXPECT_EQ(mPage->State(), eDataSourceSettingsFrameStateIdle);
  EXPECT_EQ(mWizard.StateChanges, 1);
  // Exactly one Next command, with true: the wizard moves on by this event, since
  // FinishConfiguration had already returned false.
  EXPECT_EQ(mWizard.CommandNext, std::vector<bool>{true});
}

struct TAnswerCase {
  const char* Name;
  const char* FailReason;
  const char* Answer;
  bool Success;
  const char* Shown;  // empty: the translated error text; "*": the success text
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in next to the one SettingsFrame already has.
class AnswerRule : public SettingsFrame, public ::testing::WithParamInterface<TAnswerCase> {};

TEST_P(AnswerRule, DecidesWhatTheStateLineShowsAndWhetherTheWizardMovesOn) {
  // A preview from an earlier success is removed by any failure.
  mPage->DatasourceRequestDataResponse({}, QStringLiteral(R"({"DatasourceFields":[{}],"DatasourceRows":[["x"]]})"));
  // The preparing success has already recorded a Next command. If it stayed, a failure case would
  // find {true} where it expects an empty list.
  mWizard.CommandNext.clear();
  TestAndAnswer(QString::fromUtf8(GetParam().FailReason), QString::fromUtf8(GetParam().Answer));
  const QString shown = QString::fromUtf8(GetParam().Shown);
  // An empty Shown stands for the general error, "*" for the success text, and other values are
  // compared as they are. "Timeout", for instance, has to appear without the translation mark.
  EXPECT_EQ(mPage->StateText(), shown.isEmpty() ? kError : shown == QLatin1String("*") ? kRead : shown);
  EXPECT_EQ(mPage->StateLabelDots(), -1);
  EXPECT_EQ(mPage->State(), eDataSourceSettingsFrameStateIdle);
  EXPECT_EQ(mWizard.StateChanges, 1);
  EXPECT_EQ(mWizard.CommandNext, GetParam().Success ? std::vector<bool>{true} : std::vector<bool>{});
  // The preview filled at the start makes this check meaningful: without it the lists would be
  // empty whether or not a failure clears them.
  if (!GetParam().Success) {
    EXPECT_TRUE(mPage->PreviewFields().isEmpty());
    EXPECT_TRUE(mPage->PreviewRows().isEmpty());
  }
}

// A failure reason decides alone, even next to a well-formed answer. Without one, both fields and
// rows must be arrays, each field an object and each row an array. Empty arrays count as success,
// and settings of the wrong kind do not spoil an answer.
const TAnswerCase cAnswerCases[] = {
    {"FailureReasonVerbatim", "Unauthorized: bad key", "", false, "Unauthorized: bad key"},
    {"FailureReasonWinsOverAnAnswer", "Timeout", R"({"DatasourceFields":[],"DatasourceRows":[]})", false, "Timeout"},
    {"LocalServiceUnreachable", "Failed to send message to the Recognition Configuration Service", "", false,
     "Failed to send message to the Recognition Configuration Service"},
    {"NoAnswer", "", "", false, ""},
    {"NotJson", "", "<html>", false, ""},
    {"NotAnObject", "", "[1,2]", false, ""},
    {"FieldsMissing", "", R"({"DatasourceRows":[]})", false, ""},
    {"FieldsNotAnArray", "", R"({"DatasourceFields":{},"DatasourceRows":[]})", false, ""},
    {"FieldNotAnObject", "", R"({"DatasourceFields":["Name"],"DatasourceRows":[]})", false, ""},
    {"RowsMissing", "", R"({"DatasourceFields":[]})", false, ""},
    {"RowNotAnArray", "", R"({"DatasourceFields":[],"DatasourceRows":["a"]})", false, ""},
    {"EmptyRowsSucceed", "", R"({"DatasourceFields":[{"FieldLabel":"A"}],"DatasourceRows":[]})", true, "*"},
    {"SettingsNotAnObjectAreNone", "", R"({"DatasourceFields":[],"DatasourceRows":[],"DatasourceSettings":3})", true, "*"},
};

INSTANTIATE_TEST_SUITE_P(Answers, AnswerRule, ::testing::ValuesIn(cAnswerCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(DatasourceTestAnswer, HandsBackTheReturnedSettingsWithTheirKinds) {
  // Kinds matter here: true stays a boolean, while 7 becomes the text "7" and null becomes empty
  // text.
  const TDatasourceTestAnswer answer = ReadDatasourceTestAnswer(QStringLiteral(
      R"({"DatasourceFields":[],"DatasourceRows":[],"DatasourceSettings":{"A":"x","B":7,"C":true,"D":null}})"));
  ASSERT_TRUE(answer.Readable);
  EXPECT_EQ(answer.Settings, (TVantiro2014CommunicationIdentifierValueRecordArray{
                                 {"A", "x"}, {"B", "7"}, {"C", true}, {"D", ""}}));
  // An answer without settings gives an empty array.
  EXPECT_TRUE(ReadDatasourceTestAnswer(QStringLiteral(R"({"DatasourceFields":[],"DatasourceRows":[]})")).Settings.isEmpty());
}

TEST_F(SettingsFrame, InfoRequestsNameTheListAndTheAnswerEndsTheWait) {
  mPage->StartInfoRequest(QStringLiteral("Boards"));
  const QString first = mPage->AsyncRequestIdentifier();
  // This differs from the data request, where a second Next while waiting sends nothing.
  mPage->StartInfoRequest(QStringLiteral("Boards"));  // no state check: a second goes out
  ASSERT_EQ(mWizard.InfoRequests.size(), 2u);
  EXPECT_EQ(mWizard.InfoRequests[1].Info, QStringLiteral("Boards"));
  // Each request gets a new identifier, so the answers to two requests for the same list can be
  // told apart.
  EXPECT_NE(mWizard.InfoRequests[1].RequestId, first);
  EXPECT_EQ(mPage->WaitingForInfo(), QStringLiteral("Boards"));
  EXPECT_EQ(mPage->State(), eDataSourceSettingsFrameStateWaitingForInfo);
  mWizard.StateChanges = 0;
  // An empty reason and an empty answer are enough to end the wait and return the page to idle,
  // with a single state change.
  mPage->DatasourceRequestInfoResponse({}, {});
  EXPECT_EQ(mPage->State(), eDataSourceSettingsFrameStateIdle);
  EXPECT_EQ(mWizard.StateChanges, 1);
}

TEST_F(SettingsFrame, DotsCycleOnceASecondAndStopWithAPlainText) {
  mPage->SetStateText(QStringLiteral("Wait"), true);
  QStringList shown;
  for (int tick = 0; tick < 6; ++tick) {
    // The test calls the tick itself instead of waiting for a timer, so it takes no real time.
    mPage->SecondTick();
    shown.append(mPage->Label_State->text());
  }
  // The count runs 1, 2, 3, 4, 0, 1: after four dots the text stands bare for one tick before the
  // cycle starts again.
  EXPECT_EQ(shown, (QStringList{"Wait.", "Wait..", "Wait...", "Wait....", "Wait", "Wait."}));
  mPage->SetStateText(QStringLiteral("Done"), false);
  // A tick after a plain text must leave it alone; the count of -1 checked below is what marks the
  // dots as stopped.
  mPage->SecondTick();
  EXPECT_EQ(mPage->Label_State->text(), QStringLiteral("Done"));
  EXPECT_EQ(mPage->StateLabelDots(), -1);
}

TEST_F(SettingsFrame, ShowStateMovesTheLineAndKeepsItsSize) {
  const QSize size = mPage->Label_State->size();
  mPage->ShowState(QStringLiteral("x"), false, 12, 184);
  EXPECT_EQ(mPage->Label_State->pos(), QPoint(12, 184));
  EXPECT_EQ(mPage->Label_State->size(), size);
  // The reported top follows the position last given to ShowState.
  EXPECT_EQ(mPage->GetStateLabelTop(), 184);
}

TEST_F(SettingsFrame, HeaderNamesTheTypeAndTheHelpIconFollowsIt) {
  EXPECT_EQ(mPage->Label_Header->text(), TPageRecorder::Translated("Configure the Karlia connection"));
  const int before = mPage->Image_HelpPdf->x();
  mPage->SetPageHeader(QStringLiteral("A much longer header than the one before it"));
  EXPECT_GT(mPage->Image_HelpPdf->x(), before);
  // The icon stands 10 pixels after the end of the header text, which itself starts at 12. The
  // width is measured with the label's own font, so the check holds whatever font the machine
  // uses.
  EXPECT_EQ(mPage->Image_HelpPdf->x(), 12 + mPage->Label_Header->fontMetrics().horizontalAdvance(mPage->Label_Header->text()) + 10);
}

// Shown and Opens are separate because a document name alone shows the icon, while a path to open
// exists only when the named file is found inside the folder.
struct THelpCase {
  const char* Name;
  const char* HelpPdf;
  bool FileExists;
  bool Shown;
  bool Opens;
};

class HelpIcon : public ::testing::TestWithParam<THelpCase> {};

TEST_P(HelpIcon, OpensOnlyADocumentOfTheApplicationsFolder) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("applications")));
  // This file really exists one level above the folder, so the refusal of "../secret.pdf" cannot
  // be explained by a missing file.
  QFile outside(root.filePath(QStringLiteral("secret.pdf")));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  if (GetParam().FileExists) {
    // Opening for writing creates the file; an empty one is enough, as the test looks at the path
    // and not the contents.
    QFile inside(root.filePath(QStringLiteral("applications/Help.pdf")));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
  }
  TVantiroConfiguration2014DatasourcePool pool;
  QWidget owner;
  // The page has both a Qt parent and a unique_ptr. It is declared after owner and so destroyed
  // first, which takes it off the owner's list of children and avoids a second delete.
  std::unique_ptr<TWizardStepDataSourceSettingsFrame> page(pool.CreateWizardStepFrame(QStringLiteral("Karlia"), &owner));
  TPageRecorder wizard;
  wizard.Attach(*page);
  wizard.HelpPdf = QString::fromUtf8(GetParam().HelpPdf);
  // The folder and the document name are both in place before Initialize, after which the page
  // must hold that name.
  page->Image_HelpPdf->SetFolder(root.filePath(QStringLiteral("applications")));
  page->Initialize();
  EXPECT_EQ(page->HelpPdf(), wizard.HelpPdf);
  // The page is not put on screen, so isVisible would be false in any case. isHidden tells whether
  // the icon itself was hidden.
  EXPECT_EQ(!page->Image_HelpPdf->isHidden(), GetParam().Shown);
  EXPECT_EQ(!page->Image_HelpPdf->DocumentPath().isEmpty(), GetParam().Opens);
}

const THelpCase cHelpCases[] = {
    {"NoDocumentHidesTheIcon", "", false, false, false},
    {"ADocumentOfTheFolderOpens", "Help.pdf", true, true, true},
    {"AMissingDocumentDoesNothing", "Help.pdf", false, true, false},
    {"ANameLeavingTheFolderIsRefused", "../secret.pdf", false, true, false},
    {"AnAbsoluteNameIsRefused", "/etc/passwd", false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Documents, HelpIcon, ::testing::ValuesIn(cHelpCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
