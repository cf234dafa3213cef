/*
 * Lists X11 top-level windows, reads their icons and process ids and moves the input focus to one
 * of them. The lists come from the XCB survey; the methods that ask about a single window or the
 * manager open an X connection for the length of the call and give an empty, false or zero answer
 * when there is no display. Focus() alone alters the desktop: it checks, requests and polls in
 * turn until the window holds the focus or the tries run out. A handle is the X window id, with 0
 * for no window.
 */
#include "platform/TopLevelWindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "platform/ProcessPath.h"
#include "platform/linux/X11Display.h"
#include "platform/linux/XcbWindowSurvey.h"

namespace {

constexpr int kFocusTries = 3;
// This is the wait for one try, so three failed tries block the caller of Focus() for a little
// over three seconds.
constexpr int kFocusWaitMs = 1000;
constexpr int kFocusPollMs = 10;

// argv[0] of a process whose executable cannot be read (another user's, say).
QString FirstArgument(qint64 aProcessId) {
  QFile file(QStringLiteral("/proc/%1/cmdline").arg(aProcessId));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray line = file.read(4096);
  return QString::fromLocal8Bit(line.left(line.indexOf('\0')));
}

bool IsMinimised(const TX11Display& aDisplay, Window aWindow) {
  constexpr unsigned long kIconicState = 3;
  // A window without WM_STATE, as when no manager has taken it on, counts as not minimised.
  const std::vector<unsigned long> state = aDisplay.Cardinals(aWindow, "WM_STATE");
  return !state.empty() && state.front() == kIconicState;
}

// The root's child that holds the window: its own top-level or a manager's frame.
Window RootChildOf(const TX11Display& aDisplay, Window aWindow) {
  // Climbs parent by parent: a text field inside an application window inside a manager's frame
  // leads to the frame, the one whose parent is the root. The root itself, or a window that
  // vanishes on the way, gives 0.
  Window current = aWindow;
  while (current != 0 && current != aDisplay.Root()) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(aDisplay.Get(), current, &root, &parent, &children, &count)) return 0;
    // Only the parent is wanted, but Xlib allocates the list of children too and leaves it to the
    // caller to free.
    if (children) XFree(children);
    if (parent == aDisplay.Root()) return current;
    current = parent;
  }
  return 0;
}

quint64 ActiveWindowOn(const TX11Display& aDisplay) {
  // A manager publishes the client window itself, so no climb is needed; the raw input focus below
  // may sit on a child and has to be traced up.
  if (aDisplay.WindowManagerRunning()) return aDisplay.Cardinal(aDisplay.Root(), "_NET_ACTIVE_WINDOW");
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(aDisplay.Get(), &focus, &revert);
  if (focus == None || focus == PointerRoot) return 0;
  return RootChildOf(aDisplay, focus);
}

void SendActivateRequest(const TX11Display& aDisplay, Window aWindow) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = aWindow;
  event.xclient.message_type = aDisplay.Intern("_NET_ACTIVE_WINDOW");
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // from a pager: the manager should not second-guess it
  event.xclient.data.l[1] = CurrentTime;
  // Sent to the root with the substructure masks because the manager listens there; the window
  // itself would not pass the message on.
  XSendEvent(aDisplay.Get(), aDisplay.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// A manager may turn a request down (focus stealing prevention); a later try
// then sets the input focus itself, which the manager follows.
void RequestFocus(const TX11Display& aDisplay, Window aWindow, bool aInsist) {
  if (aDisplay.WindowManagerRunning()) {
    if (IsMinimised(aDisplay, aWindow)) XMapWindow(aDisplay.Get(), aWindow);  // how a manager is asked to restore
    SendActivateRequest(aDisplay, aWindow);
    XRaiseWindow(aDisplay.Get(), aWindow);
    XWindowAttributes attributes;
    // The server refuses the focus to a window that is not viewable, and a restore asked for above
    // may not have happened yet.
    if (aInsist && XGetWindowAttributes(aDisplay.Get(), aWindow, &attributes) && attributes.map_state == IsViewable)
      XSetInputFocus(aDisplay.Get(), aWindow, RevertToParent, CurrentTime);
  } else {
    // With no manager to intercept the requests, mapping, raising and focusing act on the window
    // directly.
    XMapRaised(aDisplay.Get(), aWindow);
    XSetInputFocus(aDisplay.Get(), aWindow, RevertToParent, CurrentTime);
  }
  // Waits until the server has processed the requests, so the polling that follows does not run
  // ahead of them.
  XSync(aDisplay.Get(), False);
}

bool HoldsInputFocus(const TX11Display& aDisplay, Window aWindow) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(aDisplay.Get(), &focus, &revert);
  if (focus == None || focus == PointerRoot) return false;
  // The focus may lie on a child of the window or on the manager's frame around it, so both sides
  // are compared by their root child. The test for 0 keeps two failed climbs from counting as a
  // match.
  const Window holder = RootChildOf(aDisplay, aWindow);
  return holder != 0 && RootChildOf(aDisplay, focus) == holder;
}

// What typing needs: a manager may name a window active before the input
// focus has moved there, and keys go where the input focus is.
bool IsActive(const TX11Display& aDisplay, Window aWindow) { return HoldsInputFocus(aDisplay, aWindow); }

// A manager answers in its own time.
bool WaitUntilActive(const TX11Display& aDisplay, Window aWindow) {
  QElapsedTimer timer;
  timer.start();
  // The state is checked before the clock, so a window that becomes active during the last sleep
  // still counts.
  while (!IsActive(aDisplay, aWindow)) {
    if (timer.elapsed() > kFocusWaitMs) return false;
    QThread::msleep(kFocusPollMs);
  }
  return true;
}

// Does no bounds check: the caller must have made sure that width x height items follow aAt. In an
// image 16 wide, the pixel at x 1, y 2 is item aAt + 33.
QImage IconImage(const std::vector<unsigned long>& aData, size_t aAt, unsigned long aWidth, unsigned long aHeight) {
  QImage image(int(aWidth), int(aHeight), QImage::Format_ARGB32);
  for (unsigned long y = 0; y < aHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
    // Xlib hands out 32-bit items as longs, which are wider on 64-bit systems; the mask keeps the
    // ARGB part.
    for (unsigned long x = 0; x < aWidth; ++x) line[x] = QRgb(aData[aAt + y * aWidth + x] & 0xFFFFFFFFUL);
  }
  return image;
}

}  // namespace

bool TTopLevelWindows::Available() { return bool(TX11Display()); }

bool TTopLevelWindows::WindowManagerRunning() {
  const TX11Display display;
  return display && display.WindowManagerRunning();
}

QList<TTopLevelWindow> TTopLevelWindows::List() {
  QList<TTopLevelWindow> windows = SurveyTopLevelWindows();
  // Adds a path lookup for each window, the cost that ListWithoutPaths() spares.
  for (TTopLevelWindow& window : windows) window.ExecutablePath = ExecutablePathOf(window.ProcessId);
  return windows;
}

QList<TTopLevelWindow> TTopLevelWindows::ListWithoutPaths() { return SurveyTopLevelWindows(); }

QString TTopLevelWindows::ExecutablePathOf(qint64 aProcessId) {
  // 0 is what a window without a process id property reports.
  if (aProcessId <= 0) return {};
  const QString path = ProcessExecutablePath(aProcessId);
  return path.isEmpty() ? FirstArgument(aProcessId) : path;
}

QImage TTopLevelWindows::Icon(quint64 aHandle, int aSize) {
  const TX11Display display;
  if (!display) return {};
  // Images one after the other: width, height, then width x height ARGB pixels.
  const std::vector<unsigned long> data = display.Cardinals(aHandle, "_NET_WM_ICON", XA_CARDINAL);
  // The size of the data serves as "none found yet", since no image can start there.
  size_t best = data.size();
  long bestDistance = 0;
  for (size_t at = 0; at + 2 <= data.size();) {
    const unsigned long width = data[at];
    const unsigned long height = data[at + 1];
    // The limit of 1024 keeps the product at 1048576 at most, and the loop condition guarantees
    // the two items subtracted here. A malformed entry ends the walk, as the start of the next one
    // would be unknown; the best image so far is kept.
    if (width == 0 || height == 0 || width > 1024 || height > 1024 || data.size() - at - 2 < width * height) break;
    const long distance = qAbs(long(width) - aSize);
    // Only widths are compared, and the earlier image wins a tie: for a wanted size of 30, widths
    // 16, 32 and 48 are 14, 2 and 18 away, so 32 is taken.
    if (best == data.size() || distance < bestDistance) {
      best = at;
      bestDistance = distance;
    }
    at += 2 + width * height;
  }
  if (best == data.size()) return {};
  return IconImage(data, best + 2, data[best], data[best + 1]);
}

bool TTopLevelWindows::Focus(quint64 aHandle) {
  const TX11Display display;
  if (!display || aHandle == 0) return false;
  for (int attempt = 0; attempt < kFocusTries; ++attempt) {
    if (IsActive(display, aHandle)) return true;
    // The first try leaves the decision to the manager; the later ones insist.
    RequestFocus(display, aHandle, attempt > 0);
    if (WaitUntilActive(display, aHandle)) return true;
  }
  return false;
}

quint64 TTopLevelWindows::ActiveWindow() {
  const TX11Display display;
  return display ? ActiveWindowOn(display) : 0;
}

qint64 TTopLevelWindows::ProcessId(quint64 aHandle) {
  const TX11Display display;
  return display && aHandle != 0 ? qint64(display.Cardinal(aHandle, "_NET_WM_PID")) : 0;
}
