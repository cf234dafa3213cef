#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "tests/ui/QtPrinting.h"
#include "ui/config/InputNames.h"

namespace {

QString Announced(QWidget* aWidget) {
  return QAccessible::queryAccessibleInterface(aWidget)->text(QAccessible::Name);
}

QLabel* Label(QWidget& aHost, const char* aText, QRect aPlace) {
  auto* label = new QLabel(QString::fromUtf8(aText), &aHost);
  label->setGeometry(aPlace);
  return label;
}

// A small window laid out by position, as the steps and dialogs are, and the
// name its one tested input should get.
struct TLayoutCase {
  const char* Name;
  std::function<QWidget*(QWidget& aHost)> Build;  // gives the tested input
  QString Expected;
};

class InputNamesTest : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(InputNamesTest, NamesTheInputAsASightedReaderWould) {
  QWidget host;
  host.resize(600, 300);
  host.setWindowTitle(QStringLiteral("Window title"));
  QWidget* input = GetParam().Build(host);
  host.show();
  NameInputsByTheirLabels(host);
  EXPECT_EQ(Announced(input), GetParam().Expected);
}

const TLayoutCase kLayoutCases[] = {
    {"LabelOnTheLeft",
     [](QWidget& aHost) {
       Label(aHost, "Area code", {10, 20, 80, 15});
       auto* edit = new QLineEdit(&aHost);
       edit->setGeometry(100, 16, 120, 21);
       return edit;
     },
     "Area code"},
    {"LabelAbove",
     [](QWidget& aHost) {
       Label(aHost, "Script name", {100, 10, 120, 15});
       auto* edit = new QLineEdit(&aHost);
       edit->setGeometry(100, 30, 120, 21);
       return edit;
     },
     "Script name"},
    {"TheLeftLabelBeatsTheOneAbove",
     [](QWidget& aHost) {
       Label(aHost, "Header of the page", {100, 10, 200, 15});
       Label(aHost, "Country code", {10, 34, 80, 15});
       auto* edit = new QLineEdit(&aHost);
       edit->setGeometry(100, 30, 120, 21);
       return edit;
     },
     "Country code"},
    {"TheNearestLeftLabel",
     [](QWidget& aHost) {
       Label(aHost, "Far", {10, 20, 40, 15});
       Label(aHost, "Near", {60, 20, 30, 15});
       auto* combo = new QComboBox(&aHost);
       combo->setGeometry(100, 16, 120, 21);
       return combo;
     },
     "Near"},
    {"ALabelOnAnotherLineIsNotTaken",
     [](QWidget& aHost) {
       Label(aHost, "Elsewhere", {10, 200, 80, 15});
       auto* edit = new QLineEdit(&aHost);
       edit->setPlaceholderText(QStringLiteral("Search"));
       edit->setGeometry(100, 16, 120, 21);
       return edit;
     },
     "Search"},
    {"TheOneInputOfAWindowTakesItsTitle",
     [](QWidget& aHost) {
       auto* memo = new QPlainTextEdit(&aHost);
       memo->setGeometry(10, 10, 500, 200);
       return memo;
     },
     "Window title"},
    {"ANameGivenByTheWindowStays",
     [](QWidget& aHost) {
       Label(aHost, "Label", {10, 20, 80, 15});
       auto* edit = new QLineEdit(&aHost);
       edit->setGeometry(100, 16, 120, 21);
       edit->setAccessibleName(QStringLiteral("Own name"));
       return edit;
     },
     "Own name"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, InputNamesTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A language change gives the labels new texts: a second pass renews the names it gave.
TEST(InputNames, ASecondPassFollowsTheLabelsNewText) {
  QWidget host;
  host.resize(400, 100);
  QLabel* label = Label(host, "Area code", {10, 20, 80, 15});
  auto* edit = new QLineEdit(&host);
  edit->setGeometry(100, 16, 120, 21);
  host.show();
  NameInputsByTheirLabels(host);
  label->setText(QStringLiteral("Vorwahl"));
  NameInputsByTheirLabels(host);
  EXPECT_EQ(Announced(edit), "Vorwahl");
}

}  // namespace
