/*
 * Drives the fields step and the options step of the wizard as real widgets, finding the generated
 * children by object name and reading results back through the steps' own accessors. Each fixture
 * builds a step, installs the callbacks it depends on and then initializes it; that order matters
 * because initializing already uses the callbacks. The dialog for virtual fields is replaced by a
 * canned answer, so no test waits for a person. Several tests leave out the initialization on
 * purpose, to show what a step does from its constructor alone.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/config/KeyPressPanel.h"
#include "wizard/steps/WizardStepDataSourceFieldsFrame.h"
#include "wizard/steps/WizardStepDataSourceOptionsFrame.h"

namespace {

using TFields = TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray;

std::string S(const QString& aText) { return aText.toStdString(); }

// The identifier equals the label, which makes this an ordinary column of the data source; a
// virtual field carries "-1" instead.
TVantiro2014CommunicationReplicatorDatasourceFieldRecord Field(const char* aLabel, const char* aType = "") {
  TVantiro2014CommunicationReplicatorDatasourceFieldRecord field;
  field.FieldLabel = QString::fromUtf8(aLabel);
  field.Identifier = field.FieldLabel;
  field.FieldType = QString::fromUtf8(aType);
  return field;
}

// A missing child is reported by name where it was looked up. The check is non-fatal because
// gtest's fatal ones need a function that returns void, so null can still reach the caller.
template <typename T>
T* Child(QWidget& aParent, const QString& aName) {
  T* child = aParent.findChild<T*>(aName);
  EXPECT_NE(child, nullptr) << aName.toStdString();
  return child;
}

// Returns the lines in row order for one column, counted from zero. If the list box is missing,
// the lookup records the failure and the result is empty.
QStringList PreviewLines(QWidget& aStep, int aColumn) {
  QStringList lines;
  auto* list = Child<QListWidget>(aStep, QStringLiteral("ListBox_FieldPreview%1").arg(aColumn));
  for (int i = 0; list && i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

// A fields step as the wizard makes it: numbers of the Netherlands, Amsterdam.
class FieldsStep : public testing::Test {
 protected:
  // May be called more than once in a test: each call replaces the step, but the count of state
  // changes carries on.
  void Make(const TFields& aFields, const TStringArrayArray& aRows) {
    mStep = std::make_unique<TWizardStepDataSourceFieldsFrame>(nullptr, aFields, aRows, QStringLiteral("csv"));
    Prepare();
  }
  // Kept apart from the construction so that a test can build the step with preset types and still
  // get the same setup. The codes must be supplied before the step is initialized, because the
  // first preview already normalises numbers with them.
  void Prepare() {
    mStep->SetOnGetCountryCode([] { return QStringLiteral("31"); });
    mStep->SetOnGetAreaCode([] { return QStringLiteral("20"); });
    mStep->Events().mStateChangedEvent.Set([this] { ++mStateChanges; });
    // A fixed size makes the scrolling tests independent of the default size of the widget.
    mStep->resize(758, 498);
    mStep->Initialize();
  }
  // Sets the answer for later dialogs until it is called again, so it has to come before the click
  // or call that opens one. The lambda copies its arguments, since it runs after this function has
  // returned.
  void AnswerDialog(bool aAccept, TWizardStepDataSourceFieldsFrame::TVirtualField aResult) {
    mStep->SetVirtualFieldEditor([=, this](const QStringList& aLabels, TWizardStepDataSourceFieldsFrame::TVirtualField& aField) {
      mOfferedLabels = aLabels;
      // Recorded before the answer is written, so this is what the dialog was given and not what
      // it returned.
      mOffered = aField;
      if (aAccept) aField = aResult;
      return aAccept;
    });
  }

  std::unique_ptr<TWizardStepDataSourceFieldsFrame> mStep;
  int mStateChanges = 0;
  QStringList mOfferedLabels;
  TWizardStepDataSourceFieldsFrame::TVirtualField mOffered;
};

TEST_F(FieldsStep, PadsRowsSetsTestValuesAndGuessesThePhoneColumn) {
  // The second row is shorter than the field list and must be filled up with empty cells. Both
  // values of the first column are phone-like, so its missing type becomes the phone type; "Alice"
  // rules that out for the second.
  Make({Field("Tel"), Field("Name"), Field("Town", "city")}, {{"020-1234567", "Alice"}, {"\"12345\""}});
  EXPECT_EQ(mStep->PreviewRows(), TStringArrayArray({{"020-1234567", "Alice", ""}, {"\"12345\"", "", ""}}));
  const TFields fields = mStep->DatasourceFields();
  // Test values come from the first row.
  EXPECT_EQ(S(fields[0].DefaultTestValue), "020-1234567");
  EXPECT_EQ(S(fields[1].DefaultTestValue), "Alice");
  EXPECT_EQ(S(fields[0].FieldType), "Phone number");
  EXPECT_EQ(S(fields[1].FieldType), "Custom field");
  EXPECT_EQ(S(fields[2].FieldType), "City") << "a stored type is matched without regard to case";
  // The quoted extension is longer than five characters: normalised, but too short for a "+".
  EXPECT_EQ(PreviewLines(*mStep, 0), QStringList({"+31201234567", "12345"}));
  EXPECT_EQ(PreviewLines(*mStep, 1), QStringList({"Alice", ""}));
}

TEST_F(FieldsStep, ColumnsAreOneHundredFiftyPixelsAndScrollWhenWiderThanThePage) {
  TFields fields;
  // The temporary byte array lives until the end of the statement, which is long enough because
  // the helper copies the text.
  for (int i = 0; i < 8; ++i) fields << Field(QStringLiteral("F%1").arg(i).toUtf8().constData(), "Name");
  Make(fields, {});
  // Three columns of 150 pixels lie to the left of this one.
  EXPECT_EQ(Child<QWidget>(*mStep, QStringLiteral("Panel_Column3"))->geometry().left(), 450);
  // The 50 pixels after the last column make room for the add button, which starts 15 pixels in
  // and is 20 wide: 1215 to 1235 of 1250.
  EXPECT_EQ(mStep->Panel_FieldsInner->width(), 8 * 150 + 50);
  auto* add = Child<TKeyPressPanel>(*mStep, QStringLiteral("Button_AddField"));
  EXPECT_EQ(add->geometry(), QRect(8 * 150 + 15, 15, 20, 20));
  // Asks for the widget's own hidden flag. isVisible would also be false as long as the step
  // itself is not on screen.
  EXPECT_FALSE(mStep->ScrollBar_Fields->isHidden());
  mStep->ScrollBar_Fields->setValue(mStep->ScrollBar_Fields->maximum());
  // At its far end the inner panel has moved left by exactly the part that does not fit, so its
  // right edge meets that of the outer panel.
  EXPECT_EQ(mStep->Panel_FieldsInner->x(), -(mStep->Panel_FieldsInner->width() - mStep->Panel_Fields->width()));

  // One column needs only 150 + 50 = 200 pixels, so nothing is left to scroll.
  Make({Field("Tel", "Phone number")}, {});
  EXPECT_TRUE(mStep->ScrollBar_Fields->isHidden());
}

TEST_F(FieldsStep, ShownLabelAndTypeAreTakenBackWithoutClosingBrackets) {
  Make({Field("Tel", "Phone number"), Field("Name", "Name")}, {});
  Child<QLineEdit>(*mStep, QStringLiteral("Edit_FieldLabel1"))->setText(QStringLiteral("Full (name)"));
  Child<QComboBox>(*mStep, QStringLiteral("ComboBox_FieldType1"))->setCurrentIndex(eVantiro2014CommunicationDatasourceFieldTypeURI);
  // One for the label and one for the type at least; a lower bound, because the setup may have
  // reported changes as well.
  EXPECT_GE(mStateChanges, 2);
  const TFields fields = mStep->DatasourceFields();
  EXPECT_EQ(S(fields[1].FieldLabel), "Full (name");
  // The stored spelling differs from the shown one, so the combo box text must not be saved as the
  // type.
  EXPECT_EQ(S(fields[1].FieldType), "Uri");
  EXPECT_EQ(S(Child<QComboBox>(*mStep, QStringLiteral("ComboBox_FieldType1"))->currentText()), "URI");
  // Showing the step again keeps what was typed.
  mStep->InitializeFocus();
  // The edit now shows the stored label, which has lost its closing bracket.
  EXPECT_EQ(S(Child<QLineEdit>(*mStep, QStringLiteral("Edit_FieldLabel1"))->text()), "Full (name");
}

TEST_F(FieldsStep, ChangingATypeRefillsThePreview) {
  // The type is given explicitly, otherwise the phone-like value would make the step guess the
  // phone type and there would be nothing to change.
  Make({Field("Tel", "Custom field")}, {{"0201234567"}});
  EXPECT_EQ(PreviewLines(*mStep, 0), QStringList({"0201234567"}));
  // Index 0 is the phone number type, so the same cell is now shown in its normalised form.
  Child<QComboBox>(*mStep, QStringLiteral("ComboBox_FieldType0"))->setCurrentIndex(0);
  EXPECT_EQ(PreviewLines(*mStep, 0), QStringList({"+31201234567"}));
}

TEST_F(FieldsStep, PresetTypesApplyToExactLabels) {
  TFieldTypesArray types;
  types[eVantiro2014CommunicationDatasourceFieldTypeEmail] = {"Mail"};
  // Built directly because the fixture's own function passes no preset types.
  mStep = std::make_unique<TWizardStepDataSourceFieldsFrame>(nullptr, TFields{Field("Mail"), Field("mail")},
                                                             TStringArrayArray{}, QStringLiteral("csv"), types);
  Prepare();
  EXPECT_EQ(S(Child<QComboBox>(*mStep, QStringLiteral("ComboBox_FieldType0"))->currentText()), "Email");
  // With no preset for this spelling and no rows to guess from, the custom type remains.
  EXPECT_EQ(S(Child<QComboBox>(*mStep, QStringLiteral("ComboBox_FieldType1"))->currentText()), "Custom field");
}

struct TFieldsOKCase {
  const char* Name;
  TFields Fields;
  bool OK;
  const char* Reason;
};

class FieldsOKOnThePage : public testing::TestWithParam<TFieldsOKCase> {};

TEST_P(FieldsOKOnThePage, ShowsTheReasonInRed) {
  // Not initialized: the check works on the fields passed to the constructor and needs neither
  // codes nor preview.
  TWizardStepDataSourceFieldsFrame step(nullptr, GetParam().Fields, {}, QStringLiteral("csv"));
  // Old text shows that a successful check clears the label, which an already empty label could
  // not prove.
  step.Label_StopReason->setText(QStringLiteral("stale"));
  EXPECT_EQ(step.FieldsOK(), GetParam().OK);
  EXPECT_EQ(S(step.Label_StopReason->text()), GetParam().Reason);
  EXPECT_EQ(step.Label_StopReason->palette().color(QPalette::WindowText), QColor(Qt::red));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldsOKOnThePage,
    testing::Values(TFieldsOKCase{"EmptyLabel", {Field("", "Phone number")}, false, "Fieldnames may not be empty"},
                    TFieldsOKCase{"NoPhone", {Field("A", "Name")}, false, "At least one field must be a phone number"},
                    TFieldsOKCase{"Duplicate", {Field("Tel", "Phone number"), Field("tel", "Name")}, false,
                                  "Fieldnames must be unique. tel exists more than once"},
                    TFieldsOKCase{"Fine", {Field("Tel", "Phone number")}, true, ""}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(FieldsStep, AddChangeAndDeleteAVirtualFieldThroughItsButtons) {
  Make({Field("Tel", "Phone number"), Field("Name", "Name")}, {{"0201234567", "Alice"}, {"0201234568", "Bob"}});
  AnswerDialog(true, {QStringLiteral("Initial"), QStringLiteral("$LEFT(Name,1)."), eVantiro2014CommunicationDatasourceFieldTypeName});
  Child<TKeyPressPanel>(*mStep, QStringLiteral("Button_AddField"))->Click();
  // Keeps processing events until the column exists, so the test does not depend on whether the
  // columns are rebuilt during the click or afterwards.
  QTRY_VERIFY(mStep->findChild<QWidget*>(QStringLiteral("Panel_Column2")) != nullptr);
  EXPECT_EQ(mOfferedLabels, QStringList({"Tel", "Name"}));
  EXPECT_EQ(S(mOffered.Caption), "My Column Name") << "a new column starts with the dialog's own name";
  TFields fields = mStep->DatasourceFields();
  // Fatal, because the lines below read the third field.
  ASSERT_EQ(fields.size(), 3);
  // The mark of a virtual field.
  EXPECT_EQ(S(fields[2].Identifier), "-1");
  EXPECT_EQ(S(fields[2].FieldType), "Name");
  // The definition is evaluated on the first row: the first letter of "Alice" followed by the
  // literal dot.
  EXPECT_EQ(S(fields[2].DefaultTestValue), "A.");
  EXPECT_EQ(PreviewLines(*mStep, 2), QStringList({"A.", "B."}));
  EXPECT_EQ(Child<TKeyPressPanel>(*mStep, QStringLiteral("Button_DeleteField2"))->geometry().left(), 40);
  EXPECT_EQ(Child<TKeyPressPanel>(*mStep, QStringLiteral("Button_ConfigureField2"))->geometry().left(), 90);
  // Searched directly and not through the helper, which would report the absence as a failure.
  // Only virtual fields can be deleted.
  EXPECT_EQ(mStep->findChild<QWidget*>(QStringLiteral("Button_DeleteField1")), nullptr);

  AnswerDialog(true, {QStringLiteral("Last"), QStringLiteral("$RIGHT(Name,2)"), eVantiro2014CommunicationDatasourceFieldTypeCustomField});
  Child<TKeyPressPanel>(*mStep, QStringLiteral("Button_ConfigureField2"))->Click();
  // The last two characters of "Alice" and "Bob". Waiting for the new text is needed because the
  // column itself already existed before the change.
  QTRY_COMPARE(PreviewLines(*mStep, 2), QStringList({"ce", "ob"}));
  // Changing a field offers its current settings, where adding one offers defaults.
  EXPECT_EQ(S(mOffered.Caption), "Initial");
  EXPECT_EQ(S(mOffered.Definition), "$LEFT(Name,1).");
  EXPECT_EQ(mOffered.Type, eVantiro2014CommunicationDatasourceFieldTypeName);
  EXPECT_EQ(S(mStep->DatasourceFields()[2].DefaultTestValue), "ce");

  Child<TKeyPressPanel>(*mStep, QStringLiteral("Button_DeleteField2"))->Click();
  QTRY_VERIFY(mStep->findChild<QWidget*>(QStringLiteral("Panel_Column2")) == nullptr);
  EXPECT_EQ(mStep->DatasourceFields().size(), 2);
  // Deleting the field also removes its cell from both rows; otherwise cells and fields would no
  // longer match by index.
  EXPECT_EQ(mStep->PreviewRows(), TStringArrayArray({{"0201234567", "Alice"}, {"0201234568", "Bob"}}));
}

// One stored without a definition is still virtual by its identifier: it keeps its buttons and offers no reference.
TEST_F(FieldsStep, AVirtualFieldWithoutDefinitionCanBeChangedAndRemoved) {
  TVantiro2014CommunicationReplicatorDatasourceFieldRecord broken = Field("Broken", "Custom field");
  broken.Identifier = QStringLiteral("-1");
  Make({Field("Tel", "Phone number"), broken}, {{"0201234567"}});
  // Fatal, since a field without its buttons makes the rest of the test pointless.
  ASSERT_NE(mStep->findChild<QWidget*>(QStringLiteral("Button_ConfigureField1")), nullptr);
  // The answer is a refusal, but the labels offered are recorded all the same, which is what this
  // step of the test needs.
  AnswerDialog(false, {});
  mStep->ChangeVirtualField(1);
  // The virtual field itself is not among the labels that a definition may refer to.
  EXPECT_EQ(mOfferedLabels, QStringList{"Tel"});
  Child<TKeyPressPanel>(*mStep, QStringLiteral("Button_DeleteField1"))->Click();
  QTRY_VERIFY(mStep->findChild<QWidget*>(QStringLiteral("Panel_Column1")) == nullptr);
  EXPECT_EQ(mStep->DatasourceFields().size(), 1);
}

TEST_F(FieldsStep, DroppedFieldsAreNamedAboveTheColumns) {
  Make({Field("Tel", "Phone number")}, {{"0201234567"}});
  EXPECT_TRUE(mStep->Label_DroppedFields->isHidden());
  // Taken before the message appears, to show that the columns move down to make room for it.
  const int top = mStep->Panel_Fields->y();
  mStep->ShowDroppedFields({"Fax", "Mobile"});
  EXPECT_FALSE(mStep->Label_DroppedFields->isHidden());
  EXPECT_EQ(S(mStep->Label_DroppedFields->text()), "No longer offered by the data source, so removed: Fax, Mobile");
  EXPECT_GT(mStep->Panel_Fields->y(), top);
  EXPECT_GT(mStep->Panel_Fields->y(), mStep->Label_DroppedFields->geometry().bottom());
}

TEST_F(FieldsStep, CancelledDialogChangesNothing) {
  Make({Field("Tel", "Phone number")}, {{"0201234567"}});
  AnswerDialog(false, {});
  mStep->AddVirtualField();
  EXPECT_EQ(mStep->DatasourceFields().size(), 1);
  // The row has not been given an extra cell for the field that was never added.
  EXPECT_EQ(mStep->PreviewRows(), TStringArrayArray({{"0201234567"}}));
}

// ---- options --------------------------------------------------------------------------

class OptionsStep : public testing::Test {
 protected:
  // The argument is the answer to the question whether this type of data source has a cloud
  // method. The step asks it while being initialized, so the event has to be set first.
  void Make(bool aCloudMethod) {
    mStep = std::make_unique<TWizardStepDataSourceOptionsFrame>(nullptr, QStringLiteral("salesforce simple"));
    mStep->Events().mGetDatasourceTypeCloudMethodEvent.Set(
        [this, aCloudMethod](const QString& aType) { mAskedType = aType; return aCloudMethod; });
    mStep->Events().mStateChangedEvent.Set([this] { ++mStateChanges; });
    mStep->Initialize();
  }
  std::unique_ptr<TWizardStepDataSourceOptionsFrame> mStep;
  QString mAskedType;
  int mStateChanges = 0;
};

TEST_F(OptionsStep, CountryCodeDecidesTheMarkAndNext) {
  Make(false);
  mStep->SetCountryCode(QStringLiteral("31"));
  EXPECT_TRUE(mStep->ReadyToProceed());
  EXPECT_TRUE(mStep->Label_CountryCodeRequired->isHidden());
  // Setting the code and initializing may have reported changes; from here only the clearing and
  // the typed digit count, one each.
  mStateChanges = 0;
  mStep->Edit_CountryCode->clear();
  EXPECT_FALSE(mStep->ReadyToProceed());
  EXPECT_FALSE(mStep->Label_CountryCodeRequired->isHidden());
  EXPECT_EQ(S(mStep->Label_CountryCodeRequired->text()), "* Required field");
  QTest::keyClicks(mStep->Edit_CountryCode, QStringLiteral("4"));
  EXPECT_TRUE(mStep->ReadyToProceed());
  EXPECT_TRUE(mStep->Label_CountryCodeRequired->isHidden());
  EXPECT_EQ(mStateChanges, 2);
}

TEST_F(OptionsStep, EditsTakeDigitsOnly) {
  Make(false);
  for (QLineEdit* edit : {mStep->Edit_AreaCode, mStep->Edit_CountryCode}) {
    edit->clear();
    // Real key events go through the input check of the edit, which setting the text directly
    // would not exercise. The sign, the letter and the space are dropped one by one and the digits
    // around them stay.
    QTest::keyClicks(edit, QStringLiteral("+3a1 2"));
    EXPECT_EQ(S(edit->text()), "312") << edit->objectName().toStdString();
  }
}

TEST_F(OptionsStep, DefaultsAreTheComputersCodesAndADailySchedule) {
  Make(false);
  // Nothing has been chosen yet, so this is the initial selection.
  EXPECT_EQ(S(mStep->Synchronization()), "day");
  EXPECT_EQ(mStep->ComboBox_Synchronization->count(), 4);
  EXPECT_EQ(S(mStep->Label_Header->text()), "Enter the import number settings");
}

struct TScheduleCase {
  const char* Name;
  const char* Written;
  // Index in the combo box, separate from the text read back, because unknown input selects a
  // different entry from the one asked for.
  int Entry;
  const char* Read;
};

class OptionsSchedule : public testing::TestWithParam<TScheduleCase> {};

TEST_P(OptionsSchedule, SelectsAndReads) {
  TWizardStepDataSourceOptionsFrame step(nullptr, QStringLiteral("csv"));
  // The entries must exist before one can be selected.
  step.Initialize();
  step.SetSynchronization(QString::fromUtf8(GetParam().Written));
  EXPECT_EQ(step.ComboBox_Synchronization->currentIndex(), GetParam().Entry);
  EXPECT_EQ(S(step.Synchronization()), GetParam().Read);
}

// An empty text is a valid choice and means no schedule. Anything not recognised, including a
// known word in other case, falls back to the daily entry at index 2.
INSTANTIATE_TEST_SUITE_P(Table, OptionsSchedule,
                         testing::Values(TScheduleCase{"Manual", "", 0, ""}, TScheduleCase{"Hour", "hour", 1, "hour"},
                                         TScheduleCase{"Week", "week", 3, "week"},
                                         TScheduleCase{"MonthIsDay", "month", 2, "day"},
                                         TScheduleCase{"OtherCaseIsDay", "Hour", 2, "day"}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(OptionsScheduleBeforeItsEntries, NothingSelectedReadsDay) {
  TWizardStepDataSourceOptionsFrame step(nullptr, QStringLiteral("csv"));
  // There are no entries yet, so the request is lost: the index stays -1 and reading gives the
  // daily default, not "hour".
  step.SetSynchronization(QStringLiteral("hour"));
  EXPECT_EQ(step.ComboBox_Synchronization->currentIndex(), -1);
  EXPECT_EQ(S(step.Synchronization()), "day");
}

TEST_F(OptionsStep, CloudSyncOnlyWithTheCloudMethod) {
  Make(true);
  EXPECT_EQ(S(mAskedType), "salesforce simple");
  EXPECT_FALSE(mStep->CheckBox_CloudSync->isHidden());
  EXPECT_FALSE(mStep->CloudSync());
  mStep->SetCloudSync(true);
  EXPECT_TRUE(mStep->CloudSync());

  // A new step with the opposite answer, so nothing is carried over from the checked box above.
  Make(false);
  EXPECT_TRUE(mStep->CheckBox_CloudSync->isHidden());
  // Without the cloud method the request is ignored, so a setting stored for another type cannot
  // switch on a hidden option.
  mStep->SetCloudSync(true);
  EXPECT_FALSE(mStep->CheckBox_CloudSync->isChecked());
  EXPECT_FALSE(mStep->CloudSync());
}

}  // namespace
