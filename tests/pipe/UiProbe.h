#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

// A timer on the user-interface thread that notes the longest wait between
// two of its ticks: how long the event loop was held up.
class TUiProbe {
 public:
  static constexpr int kTickMs = 20;

  TUiProbe() {
    mSinceTick.start();
    QObject::connect(&mTimer, &QTimer::timeout, [this] {
      mLongestGapMs = std::max(mLongestGapMs, mSinceTick.restart());
    });
    mTimer.start(kTickMs);
  }

  qint64 LongestGapMs() const { return std::max(mLongestGapMs, mSinceTick.elapsed()); }

 private:
  QTimer mTimer;
  QElapsedTimer mSinceTick;
  qint64 mLongestGapMs = 0;
};
