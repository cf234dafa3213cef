#include <gtest/gtest.h>

#include <vector>

#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <memory>

#include "comm/Vantiro2014CommunicationApi.h"
#include "scripts/keyboard/KeystrokeEncoding.h"
#include "scripts/keyboard/VirtualKeyboardFrame.h"
#include "scripts/keyboard/VirtualKeyboardKey.h"
#include "scripts/keyboard/VirtualKeyboardKeyDefinition.h"

namespace {

class VirtualKeyboardFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mCommands.clear();
    mFrame = std::make_unique<TVirtualKeyboardFrame>();
    mFrame->SetOnKeyCommand([this](quint64 aCommand) { mCommands << aCommand; });
    mFrame->show();
  }

  QComboBox* ComboBox() const { return mFrame->findChild<QComboBox*>(QStringLiteral("ComboBox_KeyboardTypes")); }

  TVirtualKeyboardKey* Key(const QString& aName) const {
    return mFrame->findChild<TVirtualKeyboardKey*>(QStringLiteral("Key_") + aName);
  }

  void ChooseLayout(TVirtualKeyboardTypeEnum aLayout) {
    // As a user would: the arrow keys step through the list.
    while (ComboBox()->currentIndex() < aLayout) QTest::keyClick(ComboBox(), Qt::Key_Down);
    while (ComboBox()->currentIndex() > aLayout) QTest::keyClick(ComboBox(), Qt::Key_Up);
  }

  // Clicks the named keys in turn; false when one does not exist.
  bool ClickKeys(const QStringList& aNames) {
    for (const QString& name : aNames) {
      TVirtualKeyboardKey* key = Key(name);
      if (!key) {
        ADD_FAILURE() << "no key " << qPrintable(name);
        return false;
      }
      QTest::mouseClick(key, Qt::LeftButton);
    }
    return true;
  }

  QStringList LatchedKeys() const {
    QStringList names;
    for (TVirtualKeyboardKey* key : mFrame->Keys())
      if (key->Clicked()) names << key->objectName().mid(4);
    return names;
  }

  std::unique_ptr<TVirtualKeyboardFrame> mFrame;
  QList<quint64> mCommands;
};

TEST_F(VirtualKeyboardFrameTest, StartsWithTheUnitedStatesLayoutAndItsList) {
  EXPECT_EQ(mFrame->size(), QSize(732, 202));
  EXPECT_EQ(mFrame->KeyboardType(), eVirtualKeyboardTypeUnitedStates);
  QComboBox* combo = ComboBox();
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->isEditable());
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("United States"));
  EXPECT_EQ(combo->itemText(1), QStringLiteral("German T2"));
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(combo->geometry().topLeft(), QPoint(606, 2));
  EXPECT_EQ(combo->width(), 126);
  EXPECT_EQ(combo->font().pixelSize(), 11);
  EXPECT_FALSE(combo->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(mFrame->Keys().size(), 104);
  EXPECT_TRUE(LatchedKeys().isEmpty());
  EXPECT_TRUE(mCommands.isEmpty());
}

TEST_F(VirtualKeyboardFrameTest, EveryKeyIsBuiltAsItsLayoutDefinesIt) {
  for (TVirtualKeyboardTypeEnum layout : {eVirtualKeyboardTypeUnitedStates, eVirtualKeyboardTypeGermanT2}) {
    SCOPED_TRACE(layout);
    ChooseLayout(layout);
    ASSERT_EQ(mFrame->KeyboardType(), layout);
    const QList<TVirtualKeyboardKeyDefinition> definitions = VirtualKeyboardKeyDefinitions(layout);
    ASSERT_EQ(mFrame->Keys().size(), definitions.size());
    EXPECT_EQ(mFrame->findChildren<TVirtualKeyboardKey*>().size(), definitions.size());
    for (qsizetype i = 0; i < definitions.size(); ++i) {
      const TVirtualKeyboardKeyDefinition& definition = definitions[i];
      TVirtualKeyboardKey* key = mFrame->Keys()[i];
      SCOPED_TRACE(definition.Name);
      EXPECT_EQ(key->objectName(), QStringLiteral("Key_") + QLatin1String(definition.Name));
      EXPECT_EQ(key->geometry(), QRect(definition.Left, definition.Top, definition.Width, definition.Height));
      EXPECT_EQ(key->KeyCaption(), QString::fromUtf16(definition.KeyCaption));
      EXPECT_EQ(key->KeyCaption2(), QString::fromUtf16(definition.KeyCaption2));
      EXPECT_EQ(key->KeyType(), definition.KeyType);
      EXPECT_EQ(key->Modifier(), definition.Modifier);
      EXPECT_EQ(key->VirtualKey(), definition.VirtualKey);
      EXPECT_FALSE(key->SpecialKey());
      EXPECT_TRUE(key->isVisible());
    }
  }
}

struct TKeySpot {
  TVirtualKeyboardTypeEnum Layout;
  const char* Name;
  QRect Geometry;
  const char16_t* Caption;
  const char16_t* Caption2;
  TKeyTypeEnum KeyType;
  quint32 VirtualKey;
  quint32 Modifier;
};

TEST_F(VirtualKeyboardFrameTest, KeysStandWhereTheLayoutsPutThem) {
  const auto us = eVirtualKeyboardTypeUnitedStates;
  const auto de = eVirtualKeyboardTypeGermanT2;
  const TKeySpot spots[] = {
      {us, "Escape", {2, 2, 30, 30}, u"Esc", u"", eKeyTypeSingleText, 27, 0},
      {us, "F12", {450, 2, 30, 30}, u"F12", u"", eKeyTypeSingleText, 123, 0},
      {us, "PrintScreen", {496, 2, 30, 30}, u"Print", u"Scrn", eKeyTypeDoubleText, 42, 0},
      {us, "Grave", {2, 42, 30, 30}, u"`", u"~", eKeyTypeTextShiftText, 192, 0},
      {us, "0", {322, 42, 30, 30}, u"0", u")", eKeyTypeTextShiftText, 48, 0},
      {us, "Backspace", {418, 42, 62, 30}, u"", u"", eKeyTypeSingleIcon, 8, 0},
      {us, "Tab", {2, 74, 42, 30}, u"", u"", eKeyTypeSingleIcon, 9, 0},
      {us, "P", {334, 74, 30, 30}, u"P", u"", eKeyTypeSingleText, 80, 0},
      {us, "Backslash", {430, 74, 50, 30}, u"\\", u"|", eKeyTypeTextShiftText, 220, 0},
      {us, "End", {528, 74, 30, 30}, u"End ", u"", eKeyTypeSingleText, 35, 0},
      {us, "NumPad8", {638, 74, 30, 30}, u"", u"8", eKeyTypeIconShiftText, 104, 0},
      {us, "NumPadAdd", {702, 74, 30, 62}, u"+", u"", eKeyTypeSingleText, 107, 0},
      {us, "CapsLock", {2, 106, 60, 30}, u"Caps", u"Lock", eKeyTypeDoubleText, 20, 0},
      {us, "Return", {416, 106, 64, 30}, u"", u"", eKeyTypeSingleIcon, 13, 0},
      {us, "ShiftLeft", {2, 138, 76, 30}, u"", u"", eKeyTypeSingleIcon, 160, 160},
      {us, "Slash", {368, 138, 30, 30}, u"/", u"?", eKeyTypeTextShiftText, 191, 0},
      {us, "ShiftRight", {400, 138, 80, 30}, u"", u"", eKeyTypeSingleIcon, 161, 161},
      {us, "NumPadEnter", {702, 138, 30, 62}, u"Enter", u"", eKeyTypeSingleText, 13, 0},
      {us, "ControlLeft", {2, 170, 42, 30}, u"Ctrl", u"", eKeyTypeSingleTextForceLeft, 162, 162},
      {us, "WindowsLeft", {46, 170, 36, 30}, u"", u"", eKeyTypeSingleIcon, 91, 91},
      {us, "Alt", {84, 170, 42, 30}, u"Alt ", u"", eKeyTypeSingleTextForceLeft, 18, 18},
      {us, "Space", {128, 170, 188, 30}, u" ", u"", eKeyTypeSingleText, 32, 0},
      {us, "AltGr", {318, 170, 42, 30}, u"Alt Gr", u"", eKeyTypeSingleTextForceLeft, 18, 18},
      {us, "Menu", {400, 170, 36, 30}, u"", u"", eKeyTypeSingleIcon, 18, 0},
      {us, "ControlRight", {438, 170, 42, 30}, u"Ctrl", u"", eKeyTypeSingleTextForceLeft, 163, 163},
      {us, "NumPad0", {606, 170, 62, 30}, u"Ins", u"0", eKeyTypeTextShiftText, 96, 0},
      {us, "NumPadDecimal", {670, 170, 30, 30}, u"Del", u".", eKeyTypeTextShiftText, 46, 0},
      {de, "PrintScreen", {496, 2, 30, 30}, u"Druck", u"", eKeyTypeSingleText, 42, 0},
      {de, "Scroll", {528, 2, 30, 30}, u"", u"", eKeyTypeSingleIcon, 145, 0},
      {de, "Circumflex", {2, 42, 30, 30}, u"^", u"°", eKeyTypeTextShiftText, 192, 0},
      {de, "3", {98, 42, 30, 30}, u"3", u"§", eKeyTypeTextShiftText, 51, 0},
      {de, "SharpS", {354, 42, 30, 30}, u"ß", u"?", eKeyTypeTextShiftText, 219, 0},
      {de, "Acute", {386, 42, 30, 30}, u"'", u"`", eKeyTypeTextShiftText, 221, 0},
      {de, "PageUp", {560, 42, 30, 30}, u"", u"", eKeyTypeSingleIcon, 33, 0},
      {de, "NumLock", {606, 42, 30, 30}, u"Num", u"Lock", eKeyTypeSingleIcon, 144, 0},
      {de, "NumPadDivide", {638, 42, 30, 30}, u"÷", u"", eKeyTypeSingleText, 111, 0},
      {de, "Tab", {2, 74, 52, 30}, u"", u"", eKeyTypeSingleIcon, 9, 0},
      {de, "Z", {216, 74, 30, 30}, u"Z", u"", eKeyTypeSingleText, 90, 0},
      {de, "UDiaeresis", {376, 74, 30, 30}, u"Ü", u"", eKeyTypeSingleText, 186, 0},
      {de, "Plus", {408, 74, 30, 30}, u"+", u"*", eKeyTypeTextShiftText, 187, 0},
      {de, "Return", {440, 74, 40, 62}, u"", u"", eKeyTypeSingleIcon, 13, 0},
      {de, "NumPad9", {670, 74, 30, 30}, u"", u"9", eKeyTypeIconShiftText, 105, 0},
      {de, "CapsLock", {2, 106, 60, 30}, u"", u"", eKeyTypeSingleIcon, 20, 0},
      {de, "ODiaeresis", {352, 106, 30, 30}, u"Ö", u"", eKeyTypeSingleText, 192, 0},
      {de, "ADiaeresis", {384, 106, 30, 30}, u"Ä", u"", eKeyTypeSingleText, 222, 0},
      {de, "NumberSign", {416, 106, 30, 30}, u"#", u"|", eKeyTypeTextShiftText, 191, 0},
      {de, "ShiftLeft", {2, 138, 42, 30}, u"", u"", eKeyTypeSingleIcon, 160, 160},
      {de, "Less", {46, 138, 30, 30}, u"<", u">", eKeyTypeTextShiftText, 226, 0},
      {de, "Y", {78, 138, 30, 30}, u"Y", u"", eKeyTypeSingleText, 89, 0},
      {de, "Minus", {366, 138, 30, 30}, u"-", u"_", eKeyTypeTextShiftText, 189, 0},
      {de, "ShiftRight", {398, 138, 82, 30}, u"", u"", eKeyTypeSingleIcon, 161, 161},
      {de, "NumPad3", {670, 138, 30, 30}, u"", u"3", eKeyTypeIconShiftText, 99, 0},
      {de, "ControlLeft", {2, 170, 42, 30}, u"Strg", u"", eKeyTypeSingleTextForceLeft, 162, 162},
      {de, "ControlRight", {438, 170, 42, 30}, u"Strg", u"", eKeyTypeSingleTextForceLeft, 163, 163},
      {de, "NumPad0", {606, 170, 62, 30}, u"Einfg", u"0", eKeyTypeTextShiftText, 96, 0},
      {de, "Alt", {84, 170, 42, 30}, u"Alt ", u"", eKeyTypeSingleTextForceLeft, 18, 18},
  };
  for (const TKeySpot& spot : spots) {
    SCOPED_TRACE(spot.Name);
    ChooseLayout(spot.Layout);
    TVirtualKeyboardKey* key = Key(QLatin1String(spot.Name));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->geometry(), spot.Geometry);
    EXPECT_EQ(key->KeyCaption(), QString::fromUtf16(spot.Caption));
    EXPECT_EQ(key->KeyCaption2(), QString::fromUtf16(spot.Caption2));
    EXPECT_EQ(key->KeyType(), spot.KeyType);
    EXPECT_EQ(key->VirtualKey(), spot.VirtualKey);
    EXPECT_EQ(key->Modifier(), spot.Modifier);
  }
}

constexpr quint64 Pack(std::initializer_list<quint64> aBytes) {
  quint64 value = 0;
  for (quint64 byte : aBytes) value = (value << 8) + byte;
  return value;
}

struct TLatchCase {
  const char* Name;
  TVirtualKeyboardTypeEnum Layout;
  QStringList Clicks;
  QList<quint64> Commands;
  QStringList LatchedAfter;
  const char* LastKeystrokeText;  // display text of the last command's keystroke
};

TEST_F(VirtualKeyboardFrameTest, ModifiersLatchUntilAnOrdinaryKeyCompletesTheKeystroke) {
  const auto us = eVirtualKeyboardTypeUnitedStates;
  const auto de = eVirtualKeyboardTypeGermanT2;
  const TLatchCase cases[] = {
      {"plain key", us, {"A"}, {65}, {}, "A"},
      {"Ctrl+C", us, {"ControlLeft", "C"}, {Pack({162, 67})}, {}, "Ctrl + C"},
      {"Shift and Ctrl", us, {"ShiftLeft", "ControlLeft", "A"}, {Pack({160, 162, 65})}, {}, "Ctrl + Shift + A"},
      {"key order, not click order", us, {"ControlLeft", "ShiftLeft", "A"}, {Pack({160, 162, 65})}, {},
       "Ctrl + Shift + A"},
      {"right-hand modifiers", us, {"ControlRight", "ShiftRight", "2"}, {Pack({161, 163, 50})}, {},
       "Ctrl + Shift + 2"},
      {"lone Alt", us, {"Alt", "Alt"}, {18}, {}, "Alt"},
      {"lone Alt Gr", us, {"AltGr", "AltGr"}, {18}, {}, "Alt"},
      {"lone Alt leaves Ctrl latched", us, {"ControlLeft", "Alt", "Alt"}, {18}, {"ControlLeft"}, "Alt"},
      {"Alt+F4", us, {"Alt", "F4"}, {Pack({18, 115})}, {}, "Alt + F4"},
      {"Shift released again", us, {"ShiftLeft", "ShiftLeft"}, {}, {}, nullptr},
      {"Shift stays latched", us, {"ShiftLeft"}, {}, {"ShiftLeft"}, nullptr},
      {"Windows+R", us, {"WindowsLeft", "R"}, {Pack({91, 82})}, {}, "Win + R"},
      {"menu key is a plain Alt press", us, {"ControlLeft", "Menu"}, {Pack({162, 18})}, {}, "Ctrl + Alt"},
      {"latches cleared after each keystroke", us, {"ShiftLeft", "1", "1"}, {Pack({160, 49}), 49}, {}, "1"},
      {"four modifiers all arrive", us, {"Alt", "WindowsLeft", "ControlLeft", "ShiftLeft", "Delete"},
       {Pack({160, 162, 91, 18, 46})}, {}, "Alt + Win + Ctrl + Shift + Delete"},
      {"five modifiers: the keystroke keeps the latest four in key order", us,
       {"ShiftLeft", "ShiftRight", "ControlLeft", "WindowsLeft", "Alt", "X"}, {Pack({160, 161, 162, 91, 18, 88})},
       {}, "Alt + Win + Ctrl + Shift + X"},
      {"Strg+Z on German", de, {"ControlLeft", "Z"}, {Pack({162, 90})}, {}, "Ctrl + Z"},
      {"Y sits where Z is on the US layout", de, {"Y"}, {89}, {}, "Y"},
      {"German open keys", de, {"SharpS", "Acute", "UDiaeresis", "ODiaeresis", "ADiaeresis", "NumberSign", "Less"},
       {219, 221, 186, 192, 222, 191, 226}, {}, ""},
      {"German Alt Gr", de, {"AltGr", "Q"}, {Pack({18, 81})}, {}, "Alt + Q"},
  };
  for (const TLatchCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    ChooseLayout(c.Layout);
    ASSERT_TRUE(ClickKeys(c.Clicks));
    // As vectors: Qt 6.4 compares two empty lists by memcmp on null, which UBSan stops at.
    EXPECT_EQ(std::vector<quint64>(mCommands.begin(), mCommands.end()),
              std::vector<quint64>(c.Commands.begin(), c.Commands.end()));
    EXPECT_EQ(LatchedKeys(), c.LatchedAfter);
    if (c.LastKeystrokeText && !mCommands.isEmpty()) {
      EXPECT_EQ(KeystrokeDisplayText(KeystrokeFromKeyCommand(mCommands.last())),
                QString::fromUtf8(c.LastKeystrokeText));
    }
  }
}

TEST_F(VirtualKeyboardFrameTest, LatchedKeysShowThePressedPicture) {
  ASSERT_TRUE(ClickKeys({"ShiftLeft"}));
  EXPECT_EQ(Key("ShiftLeft")->CurrentPicture(), eKeyPictureMouseDown);
  EXPECT_EQ(Key("ShiftLeft")->grab().toImage().pixelColor(3, 3), QColor(Qt::white));
  ASSERT_TRUE(ClickKeys({"A"}));
  EXPECT_EQ(Key("ShiftLeft")->CurrentPicture(), eKeyPictureIdle);
  EXPECT_EQ(Key("A")->CurrentPicture(), eKeyPictureIdle);
  EXPECT_EQ(Key("ShiftLeft")->grab().toImage().pixelColor(3, 3), QColor(57, 57, 57));  // inner gradient, row 3
}

TEST_F(VirtualKeyboardFrameTest, ChangingTheLayoutBuildsAFreshKeyboardWithNothingLatched) {
  ASSERT_TRUE(ClickKeys({"ShiftLeft", "ControlLeft"}));
  const QPointer<TVirtualKeyboardKey> oldShift = Key("ShiftLeft");
  ChooseLayout(eVirtualKeyboardTypeGermanT2);
  EXPECT_EQ(mFrame->KeyboardType(), eVirtualKeyboardTypeGermanT2);
  EXPECT_TRUE(oldShift.isNull());
  EXPECT_EQ(mFrame->Keys().size(), 105);
  EXPECT_EQ(mFrame->findChildren<TVirtualKeyboardKey*>().size(), 105);
  EXPECT_TRUE(LatchedKeys().isEmpty());
  EXPECT_TRUE(mCommands.isEmpty());
  EXPECT_FALSE(ComboBox()->hasFocus());
  ASSERT_TRUE(ClickKeys({"A"}));
  EXPECT_EQ(mCommands, QList<quint64>{65});

  ChooseLayout(eVirtualKeyboardTypeUnitedStates);
  EXPECT_EQ(mFrame->KeyboardType(), eVirtualKeyboardTypeUnitedStates);
  EXPECT_EQ(mFrame->Keys().size(), 104);
  EXPECT_EQ(Key("Y")->VirtualKey(), 89u);
  EXPECT_EQ(Key("Y")->x(), 206);
}

TEST_F(VirtualKeyboardFrameTest, NoLayoutChosenLeavesNoKeys) {
  ComboBox()->setCurrentIndex(-1);
  EXPECT_TRUE(mFrame->Keys().isEmpty());
  EXPECT_TRUE(mFrame->findChildren<TVirtualKeyboardKey*>().isEmpty());
  ComboBox()->setCurrentIndex(1);
  EXPECT_EQ(mFrame->Keys().size(), 105);
}

TEST_F(VirtualKeyboardFrameTest, WithoutAListenerClicksStillLatchAndClear) {
  TVirtualKeyboardFrame frame;
  frame.show();
  auto* shift = frame.findChild<TVirtualKeyboardKey*>(QStringLiteral("Key_ShiftLeft"));
  auto* a = frame.findChild<TVirtualKeyboardKey*>(QStringLiteral("Key_A"));
  ASSERT_TRUE(shift && a);
  QTest::mouseClick(shift, Qt::LeftButton);
  EXPECT_TRUE(shift->Clicked());
  QTest::mouseClick(a, Qt::LeftButton);
  EXPECT_FALSE(shift->Clicked());
  EXPECT_FALSE(a->Clicked());
}

}  // namespace
