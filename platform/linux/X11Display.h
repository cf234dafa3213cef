#pragma once

#include <QByteArray>
#include <QString>
#include <X11/Xlib.h>
#include <vector>

// One connection to the display named by $DISPLAY, closed with the object.
// Errors about windows that went away meanwhile are expected and ignored.
class TX11Display {
 public:
  TX11Display();
  ~TX11Display();
  TX11Display(const TX11Display&) = delete;
  TX11Display& operator=(const TX11Display&) = delete;

  explicit operator bool() const { return mDisplay != nullptr; }
  Display* Get() const { return mDisplay; }
  Window Root() const { return DefaultRootWindow(mDisplay); }
  Atom Intern(const char* aName) const;

  // 32-bit items of a property (as the longs Xlib hands them out); empty when absent.
  std::vector<unsigned long> Cardinals(Window aWindow, const char* aProperty, Atom aType = AnyPropertyType) const;
  // The raw bytes of an 8-bit property; empty when absent.
  QByteArray Bytes(Window aWindow, const char* aProperty, Atom* aType = nullptr) const;
  // The first item of a 32-bit property, or 0.
  unsigned long Cardinal(Window aWindow, const char* aProperty) const;
  bool HasProperty(Window aWindow, const char* aProperty) const;

  // The managing window manager's check window is alive.
  bool WindowManagerRunning() const;

 private:
  Display* mDisplay;
};
