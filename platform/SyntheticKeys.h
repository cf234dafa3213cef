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

// Keys for the current graphical session: XTest on X11, the desktop portal on
// Wayland; null where no keys can be sent (no display, no portal).
std::unique_ptr<TSyntheticKeys> CreateSyntheticKeys();

// How a recorded punctuation key is read. The German virtual keyboard records
// the codes Windows gives its keys under the German layout, and the same codes
// name other characters on a US keyboard; which one the user meant follows the
// layout the keys are typed under, as on Windows.
enum class TVirtualKeyReading { UnitedStates, German };
// The reading for the XKB layout name of the active group ("de", "us", "fr").
TVirtualKeyReading VirtualKeyReadingOf(const QString& aXkbLayout);

// The key symbol a virtual-key code stands for, read as aReading says; 0 for none.
quint32 VirtualKeyToKeysym(quint32 aVirtualKey, TVirtualKeyReading aReading = TVirtualKeyReading::UnitedStates);
// The key symbol that types one Unicode code point.
quint32 CodePointToKeysym(char32_t aCodePoint);
