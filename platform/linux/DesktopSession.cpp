#include "platform/DesktopSession.h"

#include <QByteArray>
#include <QtGlobal>

TDesktopSessionKind CurrentDesktopSessionKind() {
  // The session manager's word comes first: a Wayland session may still
  // export DISPLAY for XWayland, and an X11 session may leak WAYLAND_DISPLAY
  // from a nested compositor.
  const QByteArray sessionType = qgetenv("XDG_SESSION_TYPE").trimmed().toLower();
  if (sessionType == "wayland") return TDesktopSessionKind::Wayland;
  if (sessionType == "x11") return TDesktopSessionKind::X11;
  if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return TDesktopSessionKind::Wayland;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) return TDesktopSessionKind::X11;
  return TDesktopSessionKind::None;
}
