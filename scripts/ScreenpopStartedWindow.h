#pragma once

#include <QSet>
#include <QtGlobal>
#include <functional>

// Which window a program just started stands for. A single-instance program
// hands the request to its running copy and ends at once, and a start by the
// desktop's opener has no process at all, so waiting for a window of the
// started process alone is not enough: a window that appears, or one that
// becomes active, counts as well. Windows of this program never count.
class TStartedWindowWatch {
 public:
  // Notes what the desktop shows before the start.
  TStartedWindowWatch();
  // Waits up to aTimeoutMs (or until aStopped answers true) for a window of
  // aProcessId (when above 0), a new window, or a window that became active,
  // in that order; 0 for none.
  quint64 Wait(qint64 aProcessId, int aTimeoutMs, const std::function<bool()>& aStopped) const;

 private:
  quint64 Chosen(qint64 aProcessId, bool& aAppeared) const;

  QSet<quint64> mBefore;
  quint64 mActiveBefore = 0;
};
