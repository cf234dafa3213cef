#include "platform/SyntheticKeys.h"

#include <QHash>
#include <QThread>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <vector>

#include "platform/linux/X11Display.h"

namespace {

// Programs read a changed keyboard map when they get round to it; a binding
// stays until they surely have, and is only then put back.
constexpr int kMapSettleMs = 30;
constexpr int kMapKeepMs = 150;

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

  bool Key(quint32 aVirtualKey, bool aDown) override {
    const KeySym keysym = VirtualKeyToKeysym(aVirtualKey);
    if (keysym == 0) return false;
    KeyCode code = XKeysymToKeycode(mDisplay.Get(), keysym);
    if (code == 0) {
      const std::vector<KeySym> one{keysym};
      const std::vector<KeyCode> bound = Bind(one);
      if (bound.empty()) return false;
      code = bound.front();
    }
    XTestFakeKeyEvent(mDisplay.Get(), code, aDown ? True : False, CurrentTime);
    XSync(mDisplay.Get(), False);
    if (!aDown) RestoreSpareKeycodes();
    return true;
  }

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
      for (size_t i = 0; i < batch.size(); ++i) codes[batch[i]] = bound[i];
      for (size_t i = at; i < end; ++i) {
        XTestFakeKeyEvent(mDisplay.Get(), codes[keysyms[i]], True, CurrentTime);
        XTestFakeKeyEvent(mDisplay.Get(), codes[keysyms[i]], False, CurrentTime);
      }
      XSync(mDisplay.Get(), False);
      RestoreSpareKeycodes();
      at = end;
    }
    return true;
  }

 private:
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

  // Both levels carry the symbol, so Shift or Caps Lock cannot change it.
  std::vector<KeyCode> Bind(const std::vector<KeySym>& aKeysyms) {
    std::vector<KeyCode> codes;
    for (size_t i = 0; i < aKeysyms.size() && i < mSpare.size(); ++i) {
      KeySym pair[2] = {aKeysyms[i], aKeysyms[i]};
      XChangeKeyboardMapping(mDisplay.Get(), mSpare[i], 2, pair, 1);
      codes.push_back(mSpare[i]);
    }
    mBound = codes.size();
    XSync(mDisplay.Get(), False);
    QThread::msleep(kMapSettleMs);
    return codes;
  }

  void RestoreSpareKeycodes() {
    if (mBound == 0) return;
    QThread::msleep(kMapKeepMs);
    for (size_t i = 0; i < mBound; ++i) {
      KeySym none[2] = {NoSymbol, NoSymbol};
      XChangeKeyboardMapping(mDisplay.Get(), mSpare[i], 2, none, 1);
    }
    mBound = 0;
    XSync(mDisplay.Get(), False);
  }

  TX11Display mDisplay;
  int mMinKeycode = 8;
  int mMaxKeycode = 255;
  std::vector<KeyCode> mSpare;
  size_t mBound = 0;
};

}  // namespace

std::unique_ptr<TSyntheticKeys> CreateSyntheticKeys() {
  auto keys = std::make_unique<TXTestKeys>();
  if (!keys->Usable()) return nullptr;
  return keys;
}
