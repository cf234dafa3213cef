#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QtGlobal>

// One top-level application window of the desktop.
struct TTopLevelWindow {
  quint64 Handle = 0;
  QString Title;           // at most 129 characters
  qint64 ProcessId = 0;    // 0 when the window does not name its process
  QString ExecutablePath;  // the process's program; its argv[0] when that cannot be read
  bool Minimised = false;
  bool DesktopOrDock = false;  // the desktop itself or a panel, by its window type
};

// The desktop's top-level windows and the input focus among them. Every call
// talks to the display named by $DISPLAY; without one, lists are empty and
// focusing fails. Window contents come from the display server, never from the
// window's program, so a program that hangs cannot stall a search.
class TTopLevelWindows {
 public:
  static bool Available();
  static bool WindowManagerRunning();
  // Top first. Dialogs that belong to another window are left out; minimised
  // windows are kept.
  static QList<TTopLevelWindow> List();
  // The same without ExecutablePath, for a search that reads the program only
  // of the windows it gets to compare (ExecutablePathOf).
  static QList<TTopLevelWindow> ListWithoutPaths();
  // A window's program as List() gives it; empty for process 0.
  static QString ExecutablePathOf(qint64 aProcessId);
  // The window's own icon, the size nearest to aSize; null when it has none.
  static QImage Icon(quint64 aHandle, int aSize = 32);
  // Restores, raises and focuses the window; true when it is the active
  // window afterwards (up to three tries).
  static bool Focus(quint64 aHandle);
  // The active window; 0 for none.
  static quint64 ActiveWindow();
  // The process that says it owns the window; 0 when it names none.
  static qint64 ProcessId(quint64 aHandle);
};
