/*
 * Wraps one Xlib connection and reads window properties through it. A read turns the property name
 * into an atom, copies the reply and frees Xlib's buffer, so the results outlive the connection.
 * Callers must test the object first: without a display the other methods would pass a null
 * connection to Xlib.
 */
#include "platform/linux/X11Display.h"

#include <X11/Xatom.h>
#include <mutex>

namespace {

// Windows vanish between listing and asking; such errors mean "no answer".
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// That is 4194304 items, while such an icon needs 1048576 pixels and two items for its size.
constexpr long kLongestProperty = 1L << 22;  // in 32-bit units: icons of 1024 x 1024 fit

}  // namespace

TX11Display::TX11Display() {
  static std::once_flag once;
  // Both settings hold for the whole process. Thread support has to come before other Xlib calls,
  // and Xlib's default error handler would end the program.
  std::call_once(once, [] {
    XInitThreads();
    XSetErrorHandler(IgnoreError);
  });
  mDisplay = XOpenDisplay(nullptr);
}

TX11Display::~TX11Display() {
  if (mDisplay) XCloseDisplay(mDisplay);
}

Atom TX11Display::Intern(const char* aName) const { return XInternAtom(mDisplay, aName, False); }

std::vector<unsigned long> TX11Display::Cardinals(Window aWindow, const char* aProperty, Atom aType) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(mDisplay, aWindow, Intern(aProperty), 0, kLongestProperty, False, aType, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib stores 32-bit items as longs, 8 bytes apart on 64-bit Linux, so they must not be read
    // as 32-bit integers.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

QByteArray TX11Display::Bytes(Window aWindow, const char* aProperty, Atom* aType) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  QByteArray bytes;
  // The length counts 32-bit units, so at most 16384 bytes are read and a longer property is cut.
  if (XGetWindowProperty(mDisplay, aWindow, Intern(aProperty), 0, 4096, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 8)
    bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count));
  if (data) XFree(data);
  if (aType) *aType = type;
  return bytes;
}

unsigned long TX11Display::Cardinal(Window aWindow, const char* aProperty) const {
  const std::vector<unsigned long> items = Cardinals(aWindow, aProperty);
  return items.empty() ? 0 : items.front();
}

bool TX11Display::HasProperty(Window aWindow, const char* aProperty) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // A length of 0 fetches no data; the type alone tells whether the property exists.
  const bool found = XGetWindowProperty(mDisplay, aWindow, Intern(aProperty), 0, 0, False, AnyPropertyType, &type,
                                        &format, &count, &after, &data) == Success &&
                     type != None;
  if (data) XFree(data);
  return found;
}

bool TX11Display::WindowManagerRunning() const {
  // The root names a check window, which must carry the same property naming itself.
  const Window check = Cardinal(Root(), "_NET_SUPPORTING_WM_CHECK");
  // A stale property from a manager that quit points to a window that is gone.
  return check != 0 && Cardinal(check, "_NET_SUPPORTING_WM_CHECK") == check;
}
