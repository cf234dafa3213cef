#pragma once

#include <QString>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <vector>

// Where a key symbol sits on the keyboard map: the key, and the modifier keys
// that must be held for the level that carries it (none for the unshifted level).
struct TKeyPlace {
  KeyCode Code = 0;
  unsigned int Mask = 0;           // the real modifiers of that level
  std::vector<KeyCode> Modifiers;  // one key per modifier of Mask
};

// The server's keyboard map and active group as they are when made; made anew
// for every key, so a layout switched meanwhile is followed.
class TXkbKeyboardMap {
 public:
  explicit TXkbKeyboardMap(Display* aDisplay);
  ~TXkbKeyboardMap();
  TXkbKeyboardMap(const TXkbKeyboardMap&) = delete;
  TXkbKeyboardMap& operator=(const TXkbKeyboardMap&) = delete;

  explicit operator bool() const { return mXkb != nullptr; }
  // The XKB layout name of the active group ("de"); empty when not named.
  QString ActiveLayout() const { return mLayout; }
  // The real modifiers in effect now (recorded modifiers already held).
  unsigned int HeldModifiers() const;
  // The key carrying aKeysym in the active group: on its unshifted level where
  // there is one, else on the level needing the fewest modifiers that have a
  // key to hold them. Code 0 when no key carries it.
  TKeyPlace Find(KeySym aKeysym) const;
  // The same key on its third level (what AltGr gives); Code 0 when the key
  // has no such level or the map has no key choosing it.
  TKeyPlace ThirdLevelOf(KeyCode aCode) const;

 private:
  int GroupOf(KeyCode aCode) const;
  // The key sets its modifiers while held (no lock, no group switch).
  bool HoldsModifier(KeyCode aCode) const;
  // The modifier keys for aMask; empty when one of them has no key that holds it.
  std::vector<KeyCode> KeysFor(unsigned int aMask) const;
  bool PlaceOnLevel(KeyCode aCode, int aLevel, TKeyPlace& aPlace) const;
  KeySym SymbolAt(KeyCode aCode, int aLevel) const;

  Display* mDisplay;
  XkbDescPtr mXkb = nullptr;
  int mGroup = 0;
  QString mLayout;
};
