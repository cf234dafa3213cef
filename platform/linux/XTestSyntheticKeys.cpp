#include "platform/linux/XTestSyntheticKeys.h"

#include <QHash>
#include <QThread>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <map>
#include <vector>

#include "platform/linux/X11Display.h"
#include "platform/linux/XkbKeyboardMap.h"

namespace {

// Programs read a changed keyboard map when they get round to it, and then
// read the map as it is at that moment, not as it was when the key was sent:
// a binding stays as long as the keys live (or until the spare keys run out)
// and is put back only after a busy program has surely caught up.
constexpr int kMapSettleMs = 30;
constexpr int kMapKeepMs = 500;

class TXTestKeys : public TSyntheticKeys {
 public:
  TXTestKeys() {
    if (!mDisplay) return;
    XDisplayKeycodes(mDisplay.Get(), &mMinKeycode, &mMaxKeycode);
    FindSpareKeycodes();
  }
  ~TXTestKeys() override { RestoreSpareKeycodes(); }

  bool Usable() const {
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    return mDisplay && XTestQueryExtension(mDisplay.Get(), &event, &error, &major, &minor);
  }

  bool Key(quint32 aVirtualKey, bool aDown) override { return aDown ? Press(aVirtualKey) : Release(aVirtualKey); }

  bool Type(const QString& aText, int aPauseMs) override {
    if (mSpare.empty()) return false;
    std::vector<KeySym> keysyms;
    for (const char32_t codePoint : aText.toUcs4()) keysyms.push_back(CodePointToKeysym(codePoint));
    if (aPauseMs > 0) QThread::msleep(ulong(aPauseMs) * ulong(aText.size()));
    // As many different characters at a time as there are spare keys.
    for (size_t at = 0; at < keysyms.size();) {
      std::vector<KeySym> batch;
      QHash<KeySym, KeyCode> codes;
      size_t end = at;
      for (; end < keysyms.size(); ++end) {
        if (!codes.contains(keysyms[end]) && size_t(codes.size()) == mSpare.size()) break;
        codes.insert(keysyms[end], 0);
      }
      for (auto it = codes.begin(); it != codes.end(); ++it) batch.push_back(it.key());
      const std::vector<KeyCode> bound = Bind(batch);
      if (bound.size() != batch.size()) return false;
      for (size_t i = 0; i < batch.size(); ++i) codes[batch[i]] = bound[i];
      for (size_t i = at; i < end; ++i) {
        XTestFakeKeyEvent(mDisplay.Get(), codes[keysyms[i]], True, CurrentTime);
        XTestFakeKeyEvent(mDisplay.Get(), codes[keysyms[i]], False, CurrentTime);
      }
      XSync(mDisplay.Get(), False);
      at = end;
    }
    return true;
  }

 private:
  // What pressing one recorded key did, undone when it is released.
  struct TPressed {
    KeyCode Code = 0;
    std::vector<KeyCode> Added;   // modifier keys its level needed
    std::vector<KeyCode> Lifted;  // recorded Ctrl and Alt, let go for AltGr
  };

  bool Press(quint32 aVirtualKey) {
    const TXkbKeyboardMap map(mDisplay.Get());
    if (!map) return false;
    const KeySym keysym = VirtualKeyToKeysym(aVirtualKey, VirtualKeyReadingOf(map.ActiveLayout()));
    if (keysym == 0) return false;
    TPressed pressed;
    TKeyPlace place = map.Find(keysym);
    if (place.Code != 0 && !IsModifierKey(aVirtualKey) && ControlAndAltHeld()) {
      // Ctrl+Alt is how Windows spells AltGr: the key's third level, where it has one.
      const TKeyPlace third = map.ThirdLevelOf(place.Code);
      if (third.Code != 0) {
        place = third;
        pressed.Lifted = HeldKeys([](quint32 aKey) { return IsControlKey(aKey) || IsAltKey(aKey); });
      }
    }
    if (place.Code == 0) {
      const std::vector<KeyCode> bound = Bind({keysym});
      if (bound.empty()) return false;
      place.Code = bound.front();
    }
    for (const KeyCode code : pressed.Lifted) XTestFakeKeyEvent(mDisplay.Get(), code, False, CurrentTime);
    const unsigned int held = pressed.Lifted.empty() ? map.HeldModifiers() : 0;
    unsigned int bit = 1;
    for (const KeyCode modifier : place.Modifiers) {
      while ((place.Mask & bit) == 0) bit <<= 1;
      if ((held & bit) == 0) {
        XTestFakeKeyEvent(mDisplay.Get(), modifier, True, CurrentTime);
        pressed.Added.push_back(modifier);
      }
      bit <<= 1;
    }
    XTestFakeKeyEvent(mDisplay.Get(), place.Code, True, CurrentTime);
    XSync(mDisplay.Get(), False);
    pressed.Code = place.Code;
    mPressed[aVirtualKey] = pressed;
    return true;
  }

  bool Release(quint32 aVirtualKey) {
    const auto it = mPressed.find(aVirtualKey);
    if (it == mPressed.end()) return VirtualKeyToKeysym(aVirtualKey) != 0;
    const TPressed pressed = it->second;
    mPressed.erase(it);
    XTestFakeKeyEvent(mDisplay.Get(), pressed.Code, False, CurrentTime);
    for (auto added = pressed.Added.rbegin(); added != pressed.Added.rend(); ++added)
      XTestFakeKeyEvent(mDisplay.Get(), *added, False, CurrentTime);
    for (const KeyCode code : pressed.Lifted) XTestFakeKeyEvent(mDisplay.Get(), code, True, CurrentTime);
    XSync(mDisplay.Get(), False);
    return true;
  }

  bool HoldsBoundKey() const {
    for (const auto& [key, pressed] : mPressed)
      for (size_t i = 0; i < mBound; ++i)
        if (pressed.Code == mSpare[i]) return true;
    return false;
  }

  static bool IsControlKey(quint32 aKey) { return aKey == 17 || aKey == 162 || aKey == 163; }
  static bool IsAltKey(quint32 aKey) { return aKey == 18 || aKey == 164 || aKey == 165; }
  static bool IsModifierKey(quint32 aKey) {
    return IsControlKey(aKey) || IsAltKey(aKey) || aKey == 16 || aKey == 160 || aKey == 161 || aKey == 91 ||
           aKey == 92 || aKey == 194;
  }
  bool ControlAndAltHeld() const {
    return !HeldKeys(IsControlKey).empty() && !HeldKeys(IsAltKey).empty();
  }
  std::vector<KeyCode> HeldKeys(bool (*aWhich)(quint32)) const {
    std::vector<KeyCode> keys;
    for (const auto& [key, pressed] : mPressed)
      if (aWhich(key)) keys.push_back(pressed.Code);
    return keys;
  }

  // Keycodes without any symbol: nobody can be using them.
  void FindSpareKeycodes() {
    int perCode = 0;
    const int count = mMaxKeycode - mMinKeycode + 1;
    KeySym* map = XGetKeyboardMapping(mDisplay.Get(), KeyCode(mMinKeycode), count, &perCode);
    if (!map) return;
    for (int code = mMaxKeycode; code >= mMinKeycode; --code) {
      bool empty = true;
      for (int i = 0; i < perCode; ++i) empty = empty && map[(code - mMinKeycode) * perCode + i] == NoSymbol;
      if (empty) mSpare.push_back(KeyCode(code));
    }
    XFree(map);
  }

  // Both levels carry the symbol, so Shift or Caps Lock cannot change it. A
  // symbol bound before keeps its key. A server may refuse or ignore the
  // change; then nothing is bound, so no other character is typed in its place.
  std::vector<KeyCode> Bind(const std::vector<KeySym>& aKeysyms) {
    if (Unbound(aKeysyms) > mSpare.size() - mBound && !HoldsBoundKey()) RestoreSpareKeycodes();
    std::vector<KeyCode> codes;
    const size_t before = mBound;
    for (const KeySym keysym : aKeysyms) {
      const KeyCode code = CodeBoundTo(keysym);
      if (code != 0) {
        codes.push_back(code);
        continue;
      }
      if (mBound == mSpare.size()) return {};
      KeySym pair[2] = {keysym, keysym};
      XChangeKeyboardMapping(mDisplay.Get(), mSpare[mBound], 2, pair, 1);
      mBoundSymbols.push_back(keysym);
      codes.push_back(mSpare[mBound++]);
    }
    if (mBound == before) return codes;
    XSync(mDisplay.Get(), False);
    for (size_t i = before; i < mBound; ++i) {
      if (BoundSymbol(mSpare[i]) == mBoundSymbols[i]) continue;
      RestoreSpareKeycodes();
      return {};
    }
    QThread::msleep(kMapSettleMs);
    return codes;
  }

  KeyCode CodeBoundTo(KeySym aKeysym) const {
    for (size_t i = 0; i < mBound; ++i)
      if (mBoundSymbols[i] == aKeysym) return mSpare[i];
    return 0;
  }
  size_t Unbound(const std::vector<KeySym>& aKeysyms) const {
    size_t unbound = 0;
    for (const KeySym keysym : aKeysyms) unbound += CodeBoundTo(keysym) == 0 ? 1 : 0;
    return unbound;
  }

  KeySym BoundSymbol(KeyCode aCode) const {
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(mDisplay.Get(), aCode, 1, &perCode);
    if (!map) return NoSymbol;
    const KeySym first = perCode > 0 ? map[0] : NoSymbol;
    XFree(map);
    return first;
  }

  void RestoreSpareKeycodes() {
    if (mBound == 0) return;
    QThread::msleep(kMapKeepMs);
    for (size_t i = 0; i < mBound; ++i) {
      KeySym none[2] = {NoSymbol, NoSymbol};
      XChangeKeyboardMapping(mDisplay.Get(), mSpare[i], 2, none, 1);
    }
    mBound = 0;
    mBoundSymbols.clear();
    XSync(mDisplay.Get(), False);
  }

  TX11Display mDisplay;
  int mMinKeycode = 8;
  int mMaxKeycode = 255;
  std::vector<KeyCode> mSpare;
  size_t mBound = 0;  // the first spare keys carry mBoundSymbols
  std::vector<KeySym> mBoundSymbols;
  std::map<quint32, TPressed> mPressed;
};

}  // namespace

std::unique_ptr<TSyntheticKeys> CreateXTestSyntheticKeys() {
  auto keys = std::make_unique<TXTestKeys>();
  if (!keys->Usable()) return nullptr;
  return keys;
}
