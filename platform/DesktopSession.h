#pragma once

// The kind of graphical session the program runs in. Native Wayland windows
// are invisible to the X11 window list and deaf to XTest keys, so what a
// screen pop can reach depends on it.
enum class TDesktopSessionKind {
  X11,      // an X server, no Wayland compositor
  Wayland,  // a Wayland compositor; X11 programs run under XWayland
  None,     // no graphical session at all
};

// Read from the session's environment (XDG_SESSION_TYPE, WAYLAND_DISPLAY,
// DISPLAY) as it was when the program started.
TDesktopSessionKind CurrentDesktopSessionKind();
