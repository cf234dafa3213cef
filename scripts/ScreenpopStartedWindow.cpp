#include "scripts/ScreenpopStartedWindow.h"

#include <QElapsedTimer>
#include <QThread>

#include "platform/TopLevelWindows.h"
#include "scripts/ScreenpopWindows.h"

namespace {

constexpr int kPollMs = 50;
// A window that just appeared is shown before its program reads input.
constexpr int kNewWindowSettleMs = 300;

}  // namespace

TStartedWindowWatch::TStartedWindowWatch() : mActiveBefore(TTopLevelWindows::ActiveWindow()) {
  for (const TTopLevelWindow& window : TTopLevelWindows::ListWithoutPaths()) mBefore.insert(window.Handle);
}

quint64 TStartedWindowWatch::Chosen(qint64 aProcessId, bool& aAppeared) const {
  const quint64 active = TTopLevelWindows::ActiveWindow();
  quint64 appeared = 0;
  quint64 activated = 0;
  for (const TTopLevelWindow& window : OtherProgramsWindowsNow()) {
    if (window.DesktopOrDock) continue;
    const bool isNew = !mBefore.contains(window.Handle);
    if (aProcessId > 0 && window.ProcessId == aProcessId) {
      aAppeared = isNew;
      return window.Handle;
    }
    if (isNew && appeared == 0) appeared = window.Handle;
    if (window.Handle == active && active != mActiveBefore) activated = window.Handle;
  }
  aAppeared = appeared != 0;
  return appeared != 0 ? appeared : activated;
}

quint64 TStartedWindowWatch::Wait(qint64 aProcessId, int aTimeoutMs, const std::function<bool()>& aStopped) const {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    bool appeared = false;
    if (const quint64 window = Chosen(aProcessId, appeared)) {
      if (appeared) QThread::msleep(kNewWindowSettleMs);
      return window;
    }
    if (timer.elapsed() >= aTimeoutMs || (aStopped && aStopped())) return 0;
    QThread::msleep(kPollMs);
  }
}
