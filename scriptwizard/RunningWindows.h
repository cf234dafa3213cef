#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

// A top-level window of the desktop as the window seam reports it.
struct TRunningWindow {
  quint64 Handle = 0;
  QString Title;
  qint64 ProcessId = 0;
  QString ExecutablePath;
  QImage Icon;                // the window's own icon; null when it has none
  bool DesktopOrDock = false; // the desktop or a panel: the "Program Manager" of this system
};

// Lists the desktop's top-level windows, top first.
using TRunningWindowSource = std::function<QList<TRunningWindow>()>;

// The source every running-applications dialog uses unless given its own; none lists nothing.
void SetDefaultRunningWindowSource(TRunningWindowSource aSource);
const TRunningWindowSource& DefaultRunningWindowSource();
