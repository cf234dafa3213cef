#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <functional>
#include <memory>

#include "scripts/keyboard/VirtualKeyboardKey.h"

namespace {

// A key of its own inside a shown window, as the keystroke step places its extra keys.
class VirtualKeyboardKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mHost = std::make_unique<QWidget>();
    mHost->resize(200, 120);
    mKey = new TVirtualKeyboardKey(mHost.get());
    mKey->setGeometry(10, 10, 30, 30);
    mHost->show();
  }

  QImage Picture() const { return mKey->grab().toImage(); }

  std::unique_ptr<QWidget> mHost;
  TVirtualKeyboardKey* mKey = nullptr;
};

void Hover(TVirtualKeyboardKey& aKey) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&aKey, &enter);
}

TEST_F(VirtualKeyboardKeyTest, ANewKeyIsAnEmptyOrdinaryKey) {
  TVirtualKeyboardKey key;
  EXPECT_TRUE(key.KeyCaption().isEmpty());
  EXPECT_TRUE(key.KeyCaption2().isEmpty());
  EXPECT_EQ(key.KeyType(), eKeyTypeSingleText);
  EXPECT_EQ(key.Modifier(), 0u);
  EXPECT_FALSE(key.SpecialKey());
  EXPECT_EQ(key.VirtualKey(), 0u);
  EXPECT_FALSE(key.Clicked());
  EXPECT_EQ(key.CurrentPicture(), eKeyPictureIdle);
}

struct TPixel {
  QPoint Position;
  QColor Colour;
};

struct TPictureCase {
  const char* Name;
  std::function<void(TVirtualKeyboardKey&)> Setup;
  TKeyPictureEnum Picture;
  QList<TPixel> Pixels;
};

TEST_F(VirtualKeyboardKeyTest, PicturesShowTheirStateColours) {
  const QColor white(Qt::white), black(Qt::black);
  // The corners are rounded: (1, 1) lies on the outline, (0, 0) outside it.
  const QList<TPixel> outline{{{15, 0}, black}, {{0, 15}, black}, {{29, 15}, black}, {{15, 29}, black},
                              {{1, 1}, black},  {{0, 0}, white},  {{29, 29}, white}};
  const QList<TPixel> pressed = outline + QList<TPixel>{{{5, 1}, white}, {{2, 5}, white}, {{27, 27}, white}};
  const TPictureCase cases[] = {
      {"idle", [](TVirtualKeyboardKey&) {}, eKeyPictureIdle,
       outline + QList<TPixel>{{{5, 1}, QColor(145, 145, 145)}, {{5, 28}, QColor(64, 64, 64)},
                               {{1, 5}, QColor(133, 133, 133)}, {{5, 2}, QColor(59, 59, 59)},
                               {{5, 27}, QColor(7, 7, 7)}}},
      {"idle special", [](TVirtualKeyboardKey& aKey) { aKey.SetSpecialKey(true); }, eKeyPictureIdle,
       outline + QList<TPixel>{{{5, 1}, QColor(145, 145, 145)}, {{5, 28}, QColor(64, 64, 64)},
                               {{5, 2}, QColor(59, 107, 171)}, {{5, 27}, QColor(7, 55, 103)}}},
      {"hovered", [](TVirtualKeyboardKey& aKey) { Hover(aKey); }, eKeyPictureMouseOver,
       outline + QList<TPixel>{{{5, 1}, QColor(226, 226, 226)}, {{5, 28}, QColor(80, 80, 80)},
                               {{5, 2}, QColor(138, 138, 138)}, {{5, 27}, QColor(80, 80, 80)}}},
      {"latched", [](TVirtualKeyboardKey& aKey) { aKey.SetClicked(true); }, eKeyPictureMouseDown, pressed},
      {"held", [](TVirtualKeyboardKey& aKey) { QTest::mousePress(&aKey, Qt::LeftButton); }, eKeyPictureMouseDown,
       pressed},
      {"latched under the mouse",
       [](TVirtualKeyboardKey& aKey) {
         Hover(aKey);
         aKey.SetClicked(true);
       },
       eKeyPictureMouseDown, pressed},
  };
  for (const TPictureCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    c.Setup(*mKey);
    EXPECT_EQ(mKey->CurrentPicture(), c.Picture);
    const QImage picture = Picture();
    for (const TPixel& pixel : c.Pixels)
      EXPECT_EQ(picture.pixelColor(pixel.Position), pixel.Colour) << pixel.Position.x() << "," << pixel.Position.y();
  }
}

// Where the ink of one caption lies on the pressed picture (white ground).
struct TInk {
  QRect Bounds;
  int Darkest = 255;
};

TInk InkOf(const QImage& aPicture) {
  TInk ink;
  // Inside the outline and its rounded corners.
  for (int y = 2; y < aPicture.height() - 2; ++y)
    for (int x = 2; x < aPicture.width() - 2; ++x) {
      const QColor colour = aPicture.pixelColor(x, y);
      if (colour == QColor(Qt::white)) continue;
      ink.Bounds |= QRect(x, y, 1, 1);
      ink.Darkest = std::min(ink.Darkest, colour.red());
    }
  return ink;
}

struct TCaptionCase {
  const char* Name;
  QSize Size;
  TKeyTypeEnum KeyType;
  const char16_t* Caption;
  const char16_t* Caption2;
  QRect Area;  // all ink lies here; a null area means no ink at all
  bool SecondColour;
  int LeftFrom = -1;  // when set, the ink starts within 3 pixels right of it
  bool CentredX = false;
  bool CentredY = false;
};

TEST_F(VirtualKeyboardKeyTest, CaptionsAreDrawnWhereTheirKindPutsThem) {
  const TCaptionCase cases[] = {
      {"single letter", {30, 30}, eKeyTypeSingleText, u"A", u"", {2, 2, 26, 26}, false, -1, true, true},
      {"short word", {30, 30}, eKeyTypeSingleText, u"Esc", u"", {2, 2, 26, 26}, false, -1, true, true},
      {"long word fits", {30, 30}, eKeyTypeSingleText, u"Insert", u"", {3, 2, 24, 26}, false, -1, true, true},
      {"forced left", {42, 30}, eKeyTypeSingleTextForceLeft, u"Ctrl", u"", {4, 2, 36, 26}, false, 4, false, true},
      {"double, upper", {30, 30}, eKeyTypeDoubleText, u"Page", u"", {3, 3, 25, 12}, false, 3},
      {"double, lower", {30, 30}, eKeyTypeDoubleText, u"", u"Up", {3, 15, 25, 13}, false, 3},
      {"shift, main character", {30, 30}, eKeyTypeTextShiftText, u"1", u"", {15, 13, 12, 15}, false},
      {"shift, main word", {30, 30}, eKeyTypeTextShiftText, u"Home", u"", {2, 15, 26, 13}, false, 2},
      {"shift, wide main word", {30, 30}, eKeyTypeTextShiftText, u"Pg Up", u"", {2, 15, 26, 13}, false, 1},
      {"shift, second character", {30, 30}, eKeyTypeTextShiftText, u"", u"!", {4, 2, 10, 12}, true, 4},
      {"icon, second character", {30, 30}, eKeyTypeIconShiftText, u"", u"8", {4, 2, 10, 12}, true, 4},
      {"icon shift shows no main caption", {30, 30}, eKeyTypeIconShiftText, u"Z", u"", {}, false},
      {"icon shows no caption", {30, 30}, eKeyTypeSingleIcon, u"Z", u"9", {}, false},
  };
  for (const TCaptionCase& c : cases) {
    SCOPED_TRACE(c.Name);
    mKey->resize(c.Size);
    mKey->SetKeyType(c.KeyType);
    mKey->SetKeyCaption(QString::fromUtf16(c.Caption));
    mKey->SetKeyCaption2(QString::fromUtf16(c.Caption2));
    mKey->SetClicked(true);
    const TInk ink = InkOf(Picture());
    if (c.Area.isNull()) {
      EXPECT_TRUE(ink.Bounds.isNull());
      continue;
    }
    ASSERT_FALSE(ink.Bounds.isNull());
    EXPECT_TRUE(c.Area.contains(ink.Bounds)) << ink.Bounds.x() << "," << ink.Bounds.y() << " "
                                             << ink.Bounds.width() << "x" << ink.Bounds.height();
    if (c.SecondColour) {
      EXPECT_GE(ink.Darkest, 160);  // RGB(170, 170, 170), smoothed towards white
      EXPECT_LE(ink.Darkest, 180);
    } else {
      EXPECT_LT(ink.Darkest, 60);
    }
    if (c.LeftFrom >= 0) {
      EXPECT_GE(ink.Bounds.left(), c.LeftFrom);
      EXPECT_LE(ink.Bounds.left(), c.LeftFrom + 3);
    }
    const QPoint middle = ink.Bounds.center();
    if (c.CentredX) {
      EXPECT_LE(std::abs(2 * middle.x() - c.Size.width()), 4);
    }
    if (c.CentredY) {
      EXPECT_LE(std::abs(2 * middle.y() - c.Size.height()), 5);
    }
  }
}

TEST_F(VirtualKeyboardKeyTest, TheIconPainterRunsForIconKindsWithThePenInTheMainColour) {
  struct TCase {
    TKeyTypeEnum KeyType;
    bool Painted;
  } cases[] = {{eKeyTypeSingleIcon, true},    {eKeyTypeIconShiftText, true},  {eKeyTypeSingleText, false},
               {eKeyTypeSingleTextForceLeft, false}, {eKeyTypeDoubleText, false}, {eKeyTypeTextShiftText, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.KeyType);
    SetUp();
    QList<QColor> pens;
    mKey->SetOnPaintKey([&pens](QPainter& aPainter) { pens << aPainter.pen().color(); });
    mKey->SetKeyType(c.KeyType);
    Picture();
    Hover(*mKey);
    Picture();
    mKey->SetClicked(true);
    Picture();
    const QList<QColor> expected = c.Painted ? QList<QColor>{Qt::white, Qt::white, Qt::black} : QList<QColor>{};
    EXPECT_EQ(pens, expected);
  }
}

TEST_F(VirtualKeyboardKeyTest, PicturesAreKeptUntilWhatTheyShowChanges) {
  struct TCase {
    const char* Name;
    std::function<void(TVirtualKeyboardKey&)> Change;
    int NewPictures;
  } cases[] = {
      {"nothing", [](TVirtualKeyboardKey&) {}, 0},
      {"free text", [](TVirtualKeyboardKey& aKey) { aKey.SetText(QStringLiteral("note")); }, 0},
      {"caption", [](TVirtualKeyboardKey& aKey) { aKey.SetKeyCaption(QStringLiteral("A")); }, 1},
      {"second caption", [](TVirtualKeyboardKey& aKey) { aKey.SetKeyCaption2(QStringLiteral("!")); }, 1},
      {"kind", [](TVirtualKeyboardKey& aKey) { aKey.SetKeyType(eKeyTypeIconShiftText); }, 1},
      {"modifier", [](TVirtualKeyboardKey& aKey) { aKey.SetModifier(160); }, 1},
      {"special", [](TVirtualKeyboardKey& aKey) { aKey.SetSpecialKey(true); }, 1},
      {"code", [](TVirtualKeyboardKey& aKey) { aKey.SetVirtualKey(65); }, 1},
      {"size", [](TVirtualKeyboardKey& aKey) { aKey.resize(40, 30); }, 1},
      {"latched: the pressed picture", [](TVirtualKeyboardKey& aKey) { aKey.SetClicked(true); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    int made = 0;
    mKey->SetOnPaintKey([&made](QPainter&) { ++made; });
    mKey->SetKeyType(eKeyTypeSingleIcon);
    Picture();
    Picture();
    ASSERT_EQ(made, 1);
    c.Change(*mKey);
    Picture();
    EXPECT_EQ(made, 1 + c.NewPictures);
  }
}

TEST_F(VirtualKeyboardKeyTest, ClicksToggleTheLatchAndReportEachTime) {
  int reported = 0;
  mKey->SetOnKeyPressed([&reported] { ++reported; });
  struct TStep {
    const char* Name;
    std::function<void(TVirtualKeyboardKey&)> Mouse;
    bool Clicked;
    int Reported;
  } steps[] = {
      {"click", [](TVirtualKeyboardKey& aKey) { QTest::mouseClick(&aKey, Qt::LeftButton); }, true, 1},
      {"click again", [](TVirtualKeyboardKey& aKey) { QTest::mouseClick(&aKey, Qt::LeftButton); }, false, 2},
      {"right button", [](TVirtualKeyboardKey& aKey) { QTest::mouseClick(&aKey, Qt::RightButton); }, false, 2},
      {"let go outside",
       [](TVirtualKeyboardKey& aKey) {
         QTest::mousePress(&aKey, Qt::LeftButton);
         QTest::mouseRelease(&aKey, Qt::LeftButton, {}, QPoint(45, 15));
       },
       false, 2},
      {"click", [](TVirtualKeyboardKey& aKey) { QTest::mouseClick(&aKey, Qt::LeftButton); }, true, 3},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Mouse(*mKey);
    EXPECT_EQ(mKey->Clicked(), step.Clicked);
    EXPECT_EQ(reported, step.Reported);
    EXPECT_FALSE(mKey->MouseDown());
  }
}

TEST_F(VirtualKeyboardKeyTest, HoldingTheButtonShowsThePressedPictureUntilLetGo) {
  QTest::mousePress(mKey, Qt::LeftButton);
  EXPECT_TRUE(mKey->MouseDown());
  EXPECT_EQ(Picture().pixelColor(5, 5), QColor(Qt::white));
  QTest::mouseRelease(mKey, Qt::LeftButton);
  EXPECT_FALSE(mKey->MouseDown());
  EXPECT_TRUE(mKey->Clicked());
}

TEST_F(VirtualKeyboardKeyTest, TheMouseEnteringAndLeavingSwitchesTheHoverPicture) {
  QTest::mouseMove(mHost.get(), QPoint(100, 100));
  EXPECT_FALSE(mKey->MouseOver());
  QTest::mouseMove(mKey, QPoint(15, 15));
  EXPECT_TRUE(mKey->MouseOver());
  EXPECT_EQ(Picture().pixelColor(5, 1), QColor(226, 226, 226));
  QTest::mouseMove(mHost.get(), QPoint(100, 100));
  EXPECT_FALSE(mKey->MouseOver());
  EXPECT_EQ(Picture().pixelColor(5, 1), QColor(145, 145, 145));
}

TEST_F(VirtualKeyboardKeyTest, KeysTooSmallForTheirGradientsStillPaint) {
  struct TCase {
    QSize Size;
    QPoint Probe;
    QColor Expected;  // invalid: only the picture's size is checked
  } cases[] = {
      {{30, 3}, {5, 1}, QColor(145, 145, 145)},  // a gradient one row high takes its top colour
      {{30, 4}, {5, 2}, QColor(64, 64, 64)},
      {{3, 30}, {1, 28}, QColor(64, 64, 64)},
      {{30, 2}, {}, {}},
      {{1, 1}, {}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Size.height());
    mKey->SetKeyCaption({});
    mKey->resize(c.Size);
    const QImage picture = Picture();
    EXPECT_EQ(picture.size(), c.Size);
    if (c.Expected.isValid()) {
      EXPECT_EQ(picture.pixelColor(c.Probe), c.Expected);
    }
    mKey->SetKeyCaption(QStringLiteral("Long caption"));
    EXPECT_EQ(Picture().size(), c.Size);
  }
}

}  // namespace

namespace {

// What a screen reader says of a key and what its press action does.
struct TKeyAccessibilityCase {
  const char* Name;
  quint32 VirtualKey;
  quint32 Modifier;
  const char* Caption;
  const char* Announced;
};

class VirtualKeyboardKeyAccessibilityTest : public ::testing::TestWithParam<TKeyAccessibilityCase> {};

TEST_P(VirtualKeyboardKeyAccessibilityTest, KeysAreNamedButtonsThatPressLikeAClick) {
  QWidget host;
  auto* key = new TVirtualKeyboardKey(&host);
  key->SetVirtualKey(GetParam().VirtualKey);
  key->SetModifier(GetParam().Modifier);
  key->SetKeyCaption(QString::fromUtf8(GetParam().Caption));
  int presses = 0;
  key->SetOnKeyPressed([&presses] { ++presses; });
  host.show();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(key);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(GetParam().Announced));
  EXPECT_EQ(accessible->state().checkable, GetParam().Modifier != 0);
  accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(presses, 0);  // pressed on the loop's next turn, after the action answered
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(key->Clicked());
  EXPECT_EQ(accessible->state().checked, GetParam().Modifier != 0);
}

const TKeyAccessibilityCase kKeyCases[] = {
    {"Letter", 65, 0, "A", "A"},
    {"Function", 112, 0, "F1", "F1"},
    {"Escape", 27, 0, "Esc", "Escape"},
    {"WindowsModifier", 91, 91, "", "Win"},
    {"Shift", 160, 160, "", "Shift"},
    {"CaptionOnly", 0, 0, "é", "é"},
};

INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyboardKeyAccessibilityTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
