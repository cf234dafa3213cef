/*
 * Checks where the settings pages put their labels, inputs and state line, using pages without a
 * parent at the wizard's design size. OpenPage prepares a page the way the tests need it, with a
 * translator of the test's own where captions matter. Most expectations are fixed pixel positions,
 * while those that depend on text are worked out from the label's font. The last test saves
 * pictures of a selection of pages and checks just that the saving works.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <memory>

#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "datasources/pages/SettingInputControls.h"
#include "tests/datasources/PageRecorder.h"

namespace {

std::unique_ptr<TWizardStepDataSourceSettingsFrame> OpenPage(const TVantiroConfiguration2014DatasourcePool& aPool,
                                                             const char* aType, TStringToStringEvent::THandler aTranslate = {}) {
  // There is no parent, so the returned unique_ptr is the sole owner.
  std::unique_ptr<TWizardStepDataSourceSettingsFrame> page(aPool.CreateWizardStepFrame(QString::fromUtf8(aType), nullptr));
  // The translator must be set before Initialize for the captions created there to use it. Without
  // one the texts stay as they are, with no mark.
  if (aTranslate) page->Events().mTranslateEvent.Set(std::move(aTranslate));
  page->Initialize();
  page->resize(TWizardStepFrame::kDesignWidth, TWizardStepFrame::kDesignHeight);
  return page;
}

TEST(SettingsPageLayout, LabelsAt12InputsAt104InRows27Apart) {
  TVantiroConfiguration2014DatasourcePool pool;
  auto page = OpenPage(pool, "activecampaign simple");
  // The three rows start at 48, 75 and 102.
  int top = 48;
  for (const char* name : {"AccountUrl", "ApiUrl", "ApiKey"}) {
    auto* label = page->findChild<QLabel*>(QStringLiteral("Label_") + name);
    auto* edit = page->findChild<QLineEdit*>(QStringLiteral("Edit_") + name);
    ASSERT_TRUE(label && edit) << name;
    EXPECT_EQ(label->x(), 12) << name;
    EXPECT_EQ(edit->geometry().topLeft(), QPoint(104, top)) << name;
    EXPECT_EQ(edit->width(), 313) << name;
    top += 27;
  }
}

TEST(SettingsPageLayout, ALongerTranslatedCaptionPushesTheInputsRight) {
  TVantiroConfiguration2014DatasourcePool pool;
  auto page = OpenPage(pool, "activecampaign simple", [](const QString& aText) {
    // Only one caption grows, yet all three inputs are expected to move, because the rows share
    // one input column.
    return aText == QLatin1String("API key") ? QStringLiteral("Schlüssel für die Programmierschnittstelle") : aText;
  });
  auto* label = page->findChild<QLabel*>(QStringLiteral("Label_ApiKey"));
  // The left margin of 12, the width of the text and a gap of 8.
  const int needed = 12 + label->fontMetrics().horizontalAdvance(label->text()) + 8;
  // Makes sure the caption really is too wide for the normal column; otherwise the checks below
  // would prove nothing.
  ASSERT_GT(needed, 104);
  for (const char* name : {"AccountUrl", "ApiUrl", "ApiKey"})
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("Edit_") + name)->x(), needed) << name;
  // The widest label decides, with 104 as the minimum: 12 + 40 + 8 = 60 stays at 104, while 12 +
  // 200 + 8 gives 220.
  EXPECT_EQ(SettingsInputColumn(std::array{10, 40}), 104);
  EXPECT_EQ(SettingsInputColumn(std::array{10, 200}), 220);
}

TEST(SettingsPageLayout, DynamicsEmpiresLongCaptionWrapsAboveItsInput) {
  TVantiroConfiguration2014DatasourcePool pool;
  auto page = OpenPage(pool, "DynamicsEmpire LIVE");
  auto* label = page->findChild<QLabel*>(QStringLiteral("Label_ScreenpopDomain"));
  auto* edit = page->findChild<QLineEdit*>(QStringLiteral("Edit_ScreenpopDomain"));
  EXPECT_TRUE(label->wordWrap());
  EXPECT_EQ(label->x(), 12);
  // The wrapped caption may use at most 725 pixels from its left edge, and its input has to start
  // at or below its bottom.
  EXPECT_LE(label->geometry().right(), 12 + 725);
  EXPECT_GE(edit->y(), label->geometry().bottom());
  // The long caption does not push the other inputs right.
  EXPECT_LT(page->findChild<QLineEdit*>(QStringLiteral("Edit_Username"))->x(),
            12 + label->fontMetrics().horizontalAdvance(label->text()) / 2);
}

TEST(SettingsPageLayout, CheckingShowsJustBelowTheLastRow) {
  TVantiroConfiguration2014DatasourcePool pool;
  auto page = OpenPage(pool, "activecampaign simple");
  page->StartDataRequest();
  // Three rows of 27 after the first top of 48 put the line at 129, where a fourth row would
  // begin.
  EXPECT_EQ(page->Label_State->pos(), QPoint(12, 48 + 3 * 27));
  EXPECT_EQ(page->StateText(), QStringLiteral("Checking ActiveCampaign"));
}

// Pictures of a few pages of each kind at 100 % and 200 %, for people to look at.
TEST(SettingsPageScreenshots, AreWrittenForEachKind) {
  const QString folder = QStringLiteral(RCT_BIN_DIR "/../screenshots/settings-pages");
  ASSERT_TRUE(QDir().mkpath(folder));
  TVantiroConfiguration2014DatasourcePool pool;
  for (const char* type : {"activecampaign simple", "carerix", "DynamicsEmpire LIVE", "Act", "Lightspeed", "HaloPSA",
                           "Flexkids LIVE", "Monday", "outlook exporter", "TheOfficeManager", "Datev",
                           "WebConfiguratorOnly", "exquise exporter", "perfectviewonline simple", "Redtail"}) {
    auto page = OpenPage(pool, type);
    page->SetStateText(QStringLiteral("State line"), false);
    for (int scale : {1, 2}) {
      // The pixmap has scale times as many pixels in each direction. With the matching pixel ratio
      // the page still draws in its own coordinates, so the second picture shows the same layout
      // in finer detail.
      QPixmap picture(page->size() * scale);
      picture.setDevicePixelRatio(scale);
      // A new pixmap has undefined contents, so it is filled before the page draws on it.
      picture.fill(Qt::white);
      page->render(&picture);
      const QString name = QString::fromUtf8(type).replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
      EXPECT_TRUE(picture.save(QStringLiteral("%1/%2@%3x.png").arg(folder, name).arg(scale))) << type;
    }
  }
}

}  // namespace
