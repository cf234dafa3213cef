#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <functional>

#include "tests/ui/QtPrinting.h"
#include "ui/config/KeyPressPanel.h"
#include "ui/config/PanelEx.h"

namespace {

QAccessibleInterface& Accessible(QWidget* aWidget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(aWidget);
  EXPECT_NE(accessible, nullptr);
  return *accessible;
}

bool Press(QWidget* aWidget) {
  QAccessibleActionInterface* actions = Accessible(aWidget).actionInterface();
  if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) return false;
  actions->doAction(QAccessibleActionInterface::pressAction());
  return true;
}

// Each kind of self-drawn panel, as the windows make them.
struct TPanelCase {
  const char* Name;
  std::function<QWidget*(QWidget& aHost, int& aClicks)> Make;
  QAccessible::Role Role;
  QString Announced;
};

class PressableAccessibleTest : public ::testing::TestWithParam<TPanelCase> {};

TEST_P(PressableAccessibleTest, AnnouncesRoleAndNameAndPressesLikeAClick) {
  QWidget host;
  int clicks = 0;
  QWidget* panel = GetParam().Make(host, clicks);
  host.show();
  QAccessibleInterface& accessible = Accessible(panel);
  EXPECT_EQ(accessible.role(), GetParam().Role);
  EXPECT_EQ(accessible.text(QAccessible::Name), GetParam().Announced);
  EXPECT_TRUE(Press(panel));
  // The action answers first and presses on the next turn of the loop, so a
  // press that opens a modal window does not hold back the screen reader's reply.
  EXPECT_EQ(clicks, 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(clicks, 1);
  panel->setEnabled(false);
  EXPECT_FALSE(Press(panel));
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(accessible.state().disabled);
  EXPECT_EQ(clicks, 1);
}

const TPanelCase kPanelCases[] = {
    {"Link",
     [](QWidget& aHost, int& aClicks) {
       return TKeyPressPanel::CreateLink(&aHost, "Sign out", [&aClicks] { ++aClicks; }, 0, QPoint(), Qt::blue, Qt::white);
     },
     QAccessible::Link, "Sign out"},
    {"MenuEntry",
     [](QWidget& aHost, int& aClicks) {
       auto* entry = new TKeyPressPanel(&aHost);
       entry->SetCaption("         Salesforce Europe");
       entry->SetOnPaint([](QPainter&) {});
       entry->SetOnClick([&aClicks] { ++aClicks; });
       return entry;
     },
     QAccessible::Button, "Salesforce Europe"},
    {"ImageButtonByToolTip",
     [](QWidget& aHost, int& aClicks) {
       auto* button = new TKeyPressPanel(&aHost);
       button->SetPicture(QPixmap(16, 16));
       button->setToolTip("Remove this script");
       button->SetOnClick([&aClicks] { ++aClicks; });
       return button;
     },
     QAccessible::Button, "Remove this script"},
    {"NamedPanelEx",
     [](QWidget& aHost, int& aClicks) {
       auto* panel = new TPanelEx(&aHost);
       panel->setAccessibleName("Next");
       panel->SetOnClick([&aClicks] { ++aClicks; });
       return panel;
     },
     QAccessible::Button, "Next"},
};

INSTANTIATE_TEST_SUITE_P(Panels, PressableAccessibleTest, ::testing::ValuesIn(kPanelCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(PressableAccessibleStateTest, TheCurrentEntryIsSelected) {
  TKeyPressPanel entry;
  entry.SetCaption("General information");
  EXPECT_FALSE(Accessible(&entry).state().selected);
  entry.SetCurrent(true);
  EXPECT_TRUE(Accessible(&entry).state().selected);
  EXPECT_TRUE(Accessible(&entry).state().checked);
  entry.SetCurrent(false);
  EXPECT_FALSE(Accessible(&entry).state().selected);
}

TEST(KeyPressPanelWrapTest, ACaptionWiderThanTheLimitWrapsAndReportsTheExtraHeight) {
  QWidget host;
  auto* link = TKeyPressPanel::CreateLink(&host, "Open client", {}, 0, QPoint(), Qt::blue, Qt::white);
  link->SetPicture(QPixmap(16, 16));
  const int oneLine = link->height();
  const int limit = link->width() + 10;
  link->SetWidthLimit(limit);
  EXPECT_EQ(link->WrappedExtraHeight(), 0);
  EXPECT_EQ(link->height(), oneLine);
  link->SetCaption("Client öffnen (automatische Installation)");
  EXPECT_LE(link->width(), limit);
  EXPECT_GT(link->WrappedExtraHeight(), 0);
  EXPECT_GT(link->height(), oneLine);
  EXPECT_GE(link->Label()->height(), link->Label()->heightForWidth(link->Label()->width()));
  link->SetCaption("Open client");
  EXPECT_EQ(link->WrappedExtraHeight(), 0);
  EXPECT_EQ(link->height(), oneLine);
}

}  // namespace
