#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ui/config/CallFieldValuesForm.h"
#include "ui/config/Vantiro2014SynchronizationInfoForm.h"
#include "ui/config/VantiroConfiguration2014LocationInfoForm.h"
#include "ui/config/VantiroConfiguration2014ReplicatorNameForm.h"
#include "tests/ui/QtPrinting.h"
#include "tests/CaseNames.h"

namespace {

QString Marked(const QString& aText) { return "~" + aText; }

template <typename T>
T* Child(QWidget& aDialog, const char* aName) {
  T* child = aDialog.findChild<T*>(QLatin1String(aName));
  EXPECT_NE(child, nullptr) << aName;
  return child;
}

// The frame every dialog shares: OK and Cancel at the bottom right, 6 pixels apart.
void ExpectCommonFrame(QDialog& aDialog) {
  auto* ok = Child<QPushButton>(aDialog, "Button_OK");
  auto* cancel = Child<QPushButton>(aDialog, "Button_Cancel");
  const QPoint okAt = ok->mapTo(&aDialog, QPoint());
  const QPoint cancelAt = cancel->mapTo(&aDialog, QPoint());
  EXPECT_EQ(ok->size(), QSize(75, 23));
  EXPECT_EQ(cancel->size(), QSize(75, 23));
  EXPECT_EQ(cancelAt.x(), aDialog.width() - 12 - 75);
  EXPECT_EQ(okAt.x(), cancelAt.x() - 6 - 75);
  EXPECT_EQ(okAt.y(), aDialog.height() - 43 + 10);
  EXPECT_EQ(cancelAt.y(), okAt.y());
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(ok->text(), "~OK");
  EXPECT_EQ(cancel->text(), "~Cancel");
  EXPECT_TRUE(aDialog.palette().color(QPalette::Window) == QColor(Qt::white));
  EXPECT_EQ(aDialog.font().family(), "Tahoma");
  EXPECT_EQ(aDialog.font().pixelSize(), 11);
}

TEST(LocationInfoFormTest, CountryCodeIsRequired) {
  TVantiroConfiguration2014LocationInfoForm form;
  form.SetOnTranslate(Marked);
  form.Initialize();
  ExpectCommonFrame(form);
  EXPECT_EQ(form.size(), QSize(374, 121));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_EQ(form.windowTitle(), "~Enter the import number settings");
  EXPECT_EQ(Child<QLabel>(form, "Label_AreaCode")->text(), "~Database area code");
  EXPECT_EQ(Child<QLabel>(form, "Label_CountryCode")->text(), "~Database country code");
  auto* countryCode = Child<QLineEdit>(form, "Edit_CountryCode");
  auto* ok = Child<QPushButton>(form, "Button_OK");
  EXPECT_EQ(countryCode->placeholderText(), "~Required field");
  EXPECT_EQ(countryCode->geometry(), QRect(248, 43, 114, 21));
  EXPECT_EQ(Child<QLineEdit>(form, "Edit_AreaCode")->geometry(), QRect(248, 14, 114, 21));
  form.show();
  EXPECT_FALSE(ok->isEnabled());
  QTest::keyClicks(countryCode, "3");
  EXPECT_TRUE(ok->isEnabled());
  QTest::keyClick(countryCode, Qt::Key_Backspace);
  EXPECT_FALSE(ok->isEnabled());
  form.SetCountryCode("31");
  EXPECT_TRUE(ok->isEnabled());
  form.SetAreaCode("20");
  EXPECT_EQ(form.AreaCode(), "20");
  EXPECT_EQ(form.CountryCode(), "31");
  form.SetAreaCode("");
  EXPECT_TRUE(ok->isEnabled());
}

TEST(LocationInfoFormTest, EnterAcceptsAndEscapeCancels) {
  const struct {
    Qt::Key Key;
    int Result;
  } cases[] = {{Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}};
  for (const auto& c : cases) {
    TVantiroConfiguration2014LocationInfoForm form;
    form.Initialize();
    form.SetCountryCode("49");
    QTimer::singleShot(0, [&form, key = c.Key] { QTest::keyClick(Child<QLineEdit>(form, "Edit_CountryCode"), key); });
    EXPECT_EQ(form.exec(), c.Result);
  }
}

TEST(LocationInfoFormTest, OpensCentredOnTheScreen) {
  TVantiroConfiguration2014LocationInfoForm form;
  form.show();
  const QPoint centre = form.screen()->availableGeometry().center();
  // A few pixels of window frame may lie around it.
  EXPECT_LE((form.geometry().center() - centre).manhattanLength(), 6) << form.geometry().center().x() << ","
                                                                      << form.geometry().center().y();
}

TEST(ReplicatorNameFormTest, TakesTheNameAsTyped) {
  TVantiroConfiguration2014ReplicatorNameForm form;
  form.SetOnTranslate(Marked);
  form.Initialize();
  ExpectCommonFrame(form);
  EXPECT_EQ(form.size(), QSize(399, 108));
  EXPECT_EQ(form.windowTitle(), "~Recognition name");
  auto* edit = Child<QLineEdit>(form, "Edit_Name");
  EXPECT_EQ(edit->geometry(), QRect(16, 16, 371, 29));
  EXPECT_EQ(edit->font().pixelSize(), 16);
  form.SetReplicatorName("  Sales CRM ");
  EXPECT_EQ(edit->text(), "  Sales CRM ");
  edit->clear();
  QTest::keyClicks(edit, " New name ");
  EXPECT_EQ(form.ReplicatorName(), " New name ");
}

struct TSynchronizationCase {
  const char* Written;
  const char* Shown;
  const char* Read;
};

class SynchronizationInfoFormTest : public ::testing::TestWithParam<TSynchronizationCase> {};

TEST_P(SynchronizationInfoFormTest, ShowsAndReadsTheChoice) {
  TVantiro2014SynchronizationInfoForm form;
  form.Initialize(true);
  form.SetSynchronization(GetParam().Written);
  EXPECT_EQ(Child<QComboBox>(form, "ComboBox_Synchronization")->currentText(), GetParam().Shown);
  EXPECT_EQ(form.Synchronization(), GetParam().Read);
}

INSTANTIATE_TEST_SUITE_P(Values, SynchronizationInfoFormTest,
                         ::testing::Values(TSynchronizationCase{"week", "Automatic synchronization every week", "week"},
                                           TSynchronizationCase{"hour", "Automatic synchronization every hour", "hour"},
                                           TSynchronizationCase{"", "Only synchronize manually", ""},
                                           TSynchronizationCase{"monthly", "Automatic synchronization every day", "day"}),
                         [](const auto& aInfo) { return CaseName(aInfo.index, aInfo.param.Written); });

TEST(SynchronizationInfoFormTest, ChoiceNeedsInitialize) {
  TVantiro2014SynchronizationInfoForm form;
  form.SetSynchronization("week");
  EXPECT_EQ(Child<QComboBox>(form, "ComboBox_Synchronization")->currentIndex(), -1);
  EXPECT_EQ(form.Synchronization(), "day");
  form.SetOnTranslate(Marked);
  form.Initialize(true);
  EXPECT_EQ(form.Synchronization(), "day");
  EXPECT_EQ(Child<QComboBox>(form, "ComboBox_Synchronization")->itemText(0), "~Only synchronize manually");
  EXPECT_EQ(form.windowTitle(), "~Synchronization");
  ExpectCommonFrame(form);
}

TEST(SynchronizationInfoFormTest, CloudBoxOnlyWhereTheCloudCanSynchronise) {
  TVantiro2014SynchronizationInfoForm form;
  form.SetOnTranslate(Marked);
  form.Initialize(true);
  auto* box = Child<QCheckBox>(form, "CheckBox_CloudSync");
  EXPECT_EQ(form.height(), 120);
  EXPECT_EQ(box->text(), "~Synchronize in the cloud");
  EXPECT_FALSE(form.CloudSync());
  form.SetCloudSync(true);
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(form.CloudSync());

  form.Initialize(false);
  EXPECT_EQ(form.height(), 92);
  ExpectCommonFrame(form);
  EXPECT_TRUE(box->isHidden());
  EXPECT_FALSE(box->isChecked());
  form.SetCloudSync(true);
  EXPECT_FALSE(form.CloudSync());
  EXPECT_FALSE(box->isChecked());
}

TEST(CallFieldValuesFormTest, LaysOutOnlyTheUsedFields) {
  TCallFieldValuesForm form;
  form.SetOnTranslate(Marked);
  form.Initialize();
  EXPECT_EQ(form.windowTitle(), "~Enter the call field values to test the script with");
  const char* const labels[] = {"Caller number", "Caller name", "Device number", "Device name", "Ddi number", "Ddi name",
                                "CallRecordingId"};
  const char* const rows[] = {"CallerNumber", "CallerNumberName", "DeviceNumber", "DeviceNumberName",
                              "DdiNumber",    "DdiNumberName",    "CallRecordingId"};
  for (int row = 0; row < 7; ++row)
    EXPECT_EQ(Child<QLabel>(form, QByteArray("Label_").append(rows[row]).constData())->text(), QString("~") + labels[row]);

  form.SetVisibleFields(true, true, false, false, false, false, false);
  EXPECT_EQ(form.height(), 105);
  ExpectCommonFrame(form);
  EXPECT_EQ(Child<QLabel>(form, "Label_CallerNumber")->y(), 12);
  EXPECT_EQ(Child<QLineEdit>(form, "Edit_CallerNumber")->y(), 9);
  EXPECT_EQ(Child<QLabel>(form, "Label_CallerNumberName")->y(), 39);
  EXPECT_EQ(Child<QLineEdit>(form, "Edit_CallerNumberName")->y(), 36);
  for (int row = 2; row < 7; ++row) {
    EXPECT_TRUE(Child<QLabel>(form, QByteArray("Label_").append(rows[row]).constData())->isHidden());
    EXPECT_TRUE(Child<QLineEdit>(form, QByteArray("Edit_").append(rows[row]).constData())->isHidden());
  }

  form.SetVisibleFields(false, false, false, false, false, false, true);
  EXPECT_EQ(Child<QLabel>(form, "Label_CallRecordingId")->y(), 12);
  EXPECT_FALSE(Child<QLabel>(form, "Label_CallRecordingId")->isHidden());
  EXPECT_EQ(form.height(), 78);
}

TEST(CallFieldValuesFormTest, EditsStretchWithTheDialog) {
  TCallFieldValuesForm form;
  form.SetOnTranslate(Marked);
  form.Initialize();
  auto* edit = Child<QLineEdit>(form, "Edit_DdiNumber");
  EXPECT_EQ(form.size(), QSize(508, 243));
  EXPECT_EQ(edit->geometry().left(), 120);
  EXPECT_EQ(edit->width(), 382);
  form.show();
  form.resize(608, 243);
  EXPECT_EQ(edit->width(), 482);
  ExpectCommonFrame(form);
}

TEST(CallFieldValuesFormTest, PropertiesAreTheEditTexts) {
  TCallFieldValuesForm form;
  form.SetCallerNumber("0123");
  form.SetCallerNumberName("John");
  form.SetDeviceNumber("100");
  form.SetDeviceNumberName("Desk");
  form.SetDdiNumber("200");
  form.SetDdiNumberName("Support");
  form.SetCallRecordingId("rec-1");
  EXPECT_EQ(Child<QLineEdit>(form, "Edit_DeviceNumberName")->text(), "Desk");
  EXPECT_EQ(QStringList({form.CallerNumber(), form.CallerNumberName(), form.DeviceNumber(), form.DeviceNumberName(),
                         form.DdiNumber(), form.DdiNumberName(), form.CallRecordingId()}),
            QStringList({"0123", "John", "100", "Desk", "200", "Support", "rec-1"}));
}

}  // namespace
