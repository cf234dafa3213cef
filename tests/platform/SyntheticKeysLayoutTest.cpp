// Runs on a private Xorg server (with-xorg-dummy.sh), which takes keyboard map
// changes: every key of both virtual keyboards is typed under several maps.
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/SyntheticKeys.h"
#include "platform/TopLevelWindows.h"
#include "scripts/keyboard/VirtualKeyboardKeyDefinition.h"

namespace {

constexpr int kWaitMs = 15000;
constexpr quint32 kControl = 162;
constexpr quint32 kShift = 160;
constexpr quint32 kAlt = 18;
constexpr int kQtShift = 0x02000000;
constexpr int kQtControl = 0x04000000;
constexpr int kQtAlt = 0x08000000;

bool WaitUntil(const std::function<bool()>& aDone) {
  QElapsedTimer timer;
  timer.start();
  while (!aDone() && timer.elapsed() < kWaitMs) QTest::qWait(20);
  return aDone();
}

struct TMapCase {
  const char* Name;
  const char* Layout;
  const char* Variant;
  // Whose captions the punctuation codes type: the German keyboard's on a German map.
  TVirtualKeyboardTypeEnum Keyboard;
  int CtrlPlusKey;         // the Qt key Ctrl with code 187 arrives as
  int CtrlShiftPlusKey;    // ... and Ctrl+Shift with code 187
  const char16_t* AltGrE;  // what Ctrl+Alt+E types; empty: it arrives as that chord
};

// The window of the screen-pop tests' target program; what it receives is in its record file.
class TTarget {
 public:
  explicit TTarget(const QString& aRecord) : mRecord(aRecord) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("RCT_TARGET_RECORD"), aRecord);
    mProcess.setProcessEnvironment(environment);
    mProcess.start(qEnvironmentVariable("RCT_TEST_TARGET"), {QStringLiteral("Layout Target")});
  }
  ~TTarget() {
    mProcess.kill();
    mProcess.waitForFinished(5000);
  }
  bool WaitFocused() {
    quint64 window = 0;
    if (!WaitUntil([&] { return Lines().contains("ready") && (window = Window()) != 0; })) return false;
    return TTopLevelWindows::Focus(window) && WaitUntil([&] { return Lines().contains("focus"); });
  }
  QStringList Lines() const {
    QFile file(mRecord);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  QString Text() const {
    QString text;
    for (const QString& line : Lines())
      if (line.startsWith("text ")) text = QString::fromUtf8(QByteArray::fromHex(line.mid(5).toLatin1()));
    return text;
  }
  bool Received(const QString& aLineStart) const {
    for (const QString& line : Lines())
      if (line.startsWith(aLineStart)) return true;
    return false;
  }

 private:
  quint64 Window() const {
    for (const TTopLevelWindow& window : TTopLevelWindows::List())
      if (window.ProcessId == mProcess.processId()) return window.Handle;
    return 0;
  }
  QString mRecord;
  QProcess mProcess;
};

// The rules names and the compiled symbols of the server's map, so a test on
// a map that did not take cannot pass.
struct TActiveMap {
  QString Layout;
  QString Variant;
  QString Symbols;
};

TActiveMap ActiveMap() {
  TActiveMap map;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return map;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_XKB_RULES_NAMES", False), 0,
                         1024, False, AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    // rules, model, layout, variant, options
    const QList<QByteArray> fields = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count)).split('\0');
    map.Layout = QString::fromLatin1(fields.value(2));
    map.Variant = QString::fromLatin1(fields.value(3));
  }
  if (data) XFree(data);
  if (XkbDescPtr xkb = XkbAllocKeyboard()) {
    if (XkbGetNames(display, XkbSymbolsNameMask, xkb) == Success && xkb->names && xkb->names->symbols != None) {
      char* symbols = XGetAtomName(display, xkb->names->symbols);
      map.Symbols = QString::fromLatin1(symbols);
      XFree(symbols);
    }
    XkbFreeKeyboard(xkb, 0, True);
  }
  XCloseDisplay(display);
  return map;
}

// The character a code types under a map: a punctuation code the caption of
// the map's own virtual keyboard (the other's where it has no such key), any
// other code the US keyboard's. Keys whose caption is no single character
// (Esc, F1, the number pad's editing keys) are left out.
QHash<quint32, QString> ExpectedCharacters(TVirtualKeyboardTypeEnum aKeyboard) {
  const auto captions = [](TVirtualKeyboardTypeEnum aType) {
    QHash<quint32, QString> byCode;
    // The German "^" key records the code of "Ö", which comes later and wins.
    for (const TVirtualKeyboardKeyDefinition& key : VirtualKeyboardKeyDefinitions(aType))
      if (key.Modifier == 0 && QString::fromUtf16(key.KeyCaption).size() == 1)
        byCode.insert(key.VirtualKey, QString::fromUtf16(key.KeyCaption).toLower());
    return byCode;
  };
  const TVirtualKeyboardTypeEnum other = aKeyboard == eVirtualKeyboardTypeGermanT2 ? eVirtualKeyboardTypeUnitedStates
                                                                                   : eVirtualKeyboardTypeGermanT2;
  const QHash<quint32, QString> own = captions(aKeyboard);
  const QHash<quint32, QString> others = captions(other);
  const QHash<quint32, QString> us = captions(eVirtualKeyboardTypeUnitedStates);
  QHash<quint32, QString> expected;
  for (const QHash<quint32, QString>* source : {&own, &others})
    for (auto it = source->begin(); it != source->end(); ++it) {
      const bool punctuation = (it.key() >= 186 && it.key() <= 192) || (it.key() >= 219 && it.key() <= 226);
      if (expected.contains(it.key())) continue;
      expected.insert(it.key(), punctuation || !us.contains(it.key()) ? it.value() : us.value(it.key()));
    }
  return expected;
}

class SyntheticKeysOnMap : public ::testing::TestWithParam<TMapCase> {
 protected:
  void SetUp() override {
    if (!TTopLevelWindows::Available()) GTEST_SKIP() << "no X display";
    QStringList arguments{QStringLiteral("-layout"), QString::fromLatin1(GetParam().Layout)};
    if (*GetParam().Variant) arguments << QStringLiteral("-variant") << QString::fromLatin1(GetParam().Variant);
    ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), arguments), 0);
    const TActiveMap map = ActiveMap();
    ASSERT_EQ(map.Layout, GetParam().Layout);
    ASSERT_EQ(map.Variant, GetParam().Variant);
    QString symbols = QStringLiteral("+") + GetParam().Layout;
    if (*GetParam().Variant) symbols += QStringLiteral("(%1)").arg(GetParam().Variant);
    ASSERT_TRUE(map.Symbols.contains(symbols)) << map.Symbols.toStdString();
    mTarget = std::make_unique<TTarget>(mFolder.filePath(QStringLiteral("target.record")));
    ASSERT_TRUE(mTarget->WaitFocused());
    mKeys = CreateSyntheticKeys();
    ASSERT_TRUE(mKeys);
  }

  // As a keystroke is sent: modifiers from the lowest 8 bits up, the key, the
  // modifiers released in the order they were pressed.
  void Chord(quint32 aModifiers, quint32 aVirtualKey) {
    QList<quint32> modifiers;
    for (quint32 rest = aModifiers; rest != 0; rest >>= 8) modifiers.append(rest & 0xFF);
    for (const quint32 modifier : modifiers) ASSERT_TRUE(mKeys->Key(modifier, true)) << modifier;
    ASSERT_TRUE(mKeys->Key(aVirtualKey, true)) << aVirtualKey;
    ASSERT_TRUE(mKeys->Key(aVirtualKey, false)) << aVirtualKey;
    for (const quint32 modifier : modifiers) ASSERT_TRUE(mKeys->Key(modifier, false)) << modifier;
  }

  QTemporaryDir mFolder;
  std::unique_ptr<TTarget> mTarget;
  std::unique_ptr<TSyntheticKeys> mKeys;
};

TEST_P(SyntheticKeysOnMap, EveryKeyOfBothKeyboardsTypesItsCharacter) {
  const QHash<quint32, QString> characters = ExpectedCharacters(GetParam().Keyboard);
  QString expected;
  for (const TVirtualKeyboardTypeEnum keyboard : {eVirtualKeyboardTypeUnitedStates, eVirtualKeyboardTypeGermanT2})
    for (const TVirtualKeyboardKeyDefinition& key : VirtualKeyboardKeyDefinitions(keyboard)) {
      if (!characters.contains(key.VirtualKey) || key.Modifier != 0) continue;
      Chord(0, key.VirtualKey);
      expected += characters.value(key.VirtualKey);
    }
  EXPECT_TRUE(WaitUntil([&] { return mTarget->Text() == expected; }))
      << "expected: " << expected.toStdString() << "\nreceived: " << mTarget->Text().toStdString();
}

// Keys without a character of their own (Esc, F1, the arrows, the number
// pad's editing keys) arrive as the key symbols their codes name; the lock
// keys are left out, as they would change what every later key types.
TEST_P(SyntheticKeysOnMap, EveryOtherKeyOfBothKeyboardsArrives) {
  const QHash<quint32, QString> characters = ExpectedCharacters(GetParam().Keyboard);
  const quint32 locks[] = {20, 144, 145};
  QStringList expected;
  for (const TVirtualKeyboardTypeEnum keyboard : {eVirtualKeyboardTypeUnitedStates, eVirtualKeyboardTypeGermanT2})
    for (const TVirtualKeyboardKeyDefinition& key : VirtualKeyboardKeyDefinitions(keyboard)) {
      if (characters.contains(key.VirtualKey) || key.Modifier != 0 || std::ranges::count(locks, key.VirtualKey))
        continue;
      Chord(0, key.VirtualKey);
      expected.append(QString::number(VirtualKeyToKeysym(key.VirtualKey)));
    }
  // The Shift and AltGr keys a level needed arrive too; they are not what is checked here.
  const QStringList levelModifiers{QString::number(XK_Shift_L), QString::number(XK_ISO_Level3_Shift)};
  const auto received = [&] {
    QStringList keysyms;
    for (const QString& line : mTarget->Lines()) {
      const QString keysym = line.section(u' ', 3, 3);
      if (line.startsWith("key ") && !levelModifiers.contains(keysym)) keysyms.append(keysym);
    }
    return keysyms;
  };
  EXPECT_TRUE(WaitUntil([&] { return received() == expected; }))
      << "expected: " << expected.join(u' ').toStdString() << "\nreceived: " << received().join(u' ').toStdString();
}

TEST_P(SyntheticKeysOnMap, ShortcutsArriveAsRecorded) {
  const auto keyLine = [](int aQtKey, int aModifiers) {
    return QStringLiteral("key %1 %2 ").arg(aQtKey).arg(aModifiers);
  };
  Chord(kControl, 187);
  EXPECT_TRUE(WaitUntil([&] { return mTarget->Received(keyLine(GetParam().CtrlPlusKey, kQtControl)); }));
  Chord(kControl | kShift << 8, 187);
  EXPECT_TRUE(
      WaitUntil([&] { return mTarget->Received(keyLine(GetParam().CtrlShiftPlusKey, kQtControl | kQtShift)); }));
  Chord(kControl | kShift << 8, 'Z');
  EXPECT_TRUE(WaitUntil([&] { return mTarget->Received(keyLine(Qt::Key_Z, kQtControl | kQtShift)); }));
  Chord(kControl | kAlt << 8, 'E');
  const QString altGr = QString::fromUtf16(GetParam().AltGrE);
  if (altGr.isEmpty())
    EXPECT_TRUE(WaitUntil([&] { return mTarget->Received(keyLine(Qt::Key_E, kQtControl | kQtAlt)); }));
  else
    EXPECT_TRUE(WaitUntil([&] { return mTarget->Text() == altGr; })) << mTarget->Text().toStdString();
  EXPECT_TRUE(mTarget->Text() == altGr) << "no shortcut may type a character: " << mTarget->Text().toStdString();
}

TEST_P(SyntheticKeysOnMap, TextTypesAsItIs) {
  const QString text = QString::fromUtf8("Zoë ^`´~ \"Z\", ß € 你好");
  ASSERT_TRUE(mKeys->Type(text, 0));
  EXPECT_TRUE(WaitUntil([&] { return mTarget->Text() == text; })) << mTarget->Text().toStdString();
}

// Characters the map lacks are typed through spare keys bound for the while;
// when the keys end, the map is as it was.
TEST_P(SyntheticKeysOnMap, TheMapIsAsItWasWhenTheKeysEnd) {
  const auto keyboardMap = [] {
    std::vector<KeySym> symbols;
    Display* display = XOpenDisplay(nullptr);
    int minimum = 0;
    int maximum = 0;
    XDisplayKeycodes(display, &minimum, &maximum);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, KeyCode(minimum), maximum - minimum + 1, &perCode);
    symbols.assign(map, map + (maximum - minimum + 1) * perCode);
    XFree(map);
    XCloseDisplay(display);
    return symbols;
  };
  const std::vector<KeySym> before = keyboardMap();
  const QString text = QString::fromUtf8("你好 ÿ 你");
  ASSERT_TRUE(mKeys->Type(text, 0));
  ASSERT_TRUE(mKeys->Type(QString::fromUtf8("好"), 0));
  EXPECT_TRUE(WaitUntil([&] { return mTarget->Text() == text + QString::fromUtf8("好"); }))
      << mTarget->Text().toStdString();
  mKeys.reset();
  EXPECT_TRUE(keyboardMap() == before);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, SyntheticKeysOnMap,
    ::testing::Values(TMapCase{"us", "us", "", eVirtualKeyboardTypeUnitedStates, Qt::Key_Equal, Qt::Key_Plus, u""},
                      TMapCase{"de", "de", "", eVirtualKeyboardTypeGermanT2, Qt::Key_Plus, Qt::Key_Asterisk, u"€"},
                      TMapCase{"fr", "fr", "", eVirtualKeyboardTypeUnitedStates, Qt::Key_Equal, Qt::Key_Plus, u"€"},
                      TMapCase{"us_intl", "us", "intl", eVirtualKeyboardTypeUnitedStates, Qt::Key_Equal,
                               Qt::Key_Plus, u"é"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
