#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// Key presses that programs take as the user's own. Keys are named by the
// Windows virtual-key codes stored scripts carry.
class TSyntheticKeys {
 public:
  virtual ~TSyntheticKeys() = default;
  // False when the code has no key here.
  virtual bool Key(quint32 aVirtualKey, bool aDown) = 0;
  // Types every character of aText as itself, whatever the keyboard layout;
  // aPauseMs is waited per UTF-16 unit before the characters are sent.
  virtual bool Type(const QString& aText, int aPauseMs) = 0;
};

// Keys for the current display; null without one.
std::unique_ptr<TSyntheticKeys> CreateSyntheticKeys();

// The key symbol a virtual-key code stands for on a US keyboard; 0 for none.
quint32 VirtualKeyToKeysym(quint32 aVirtualKey);
// The key symbol that types one Unicode code point.
quint32 CodePointToKeysym(char32_t aCodePoint);
