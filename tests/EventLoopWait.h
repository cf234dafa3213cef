#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

// How long a test waits for something before it gives up: long enough for a
// machine busy with other work. A limit to stop a hung test, never a figure
// a test asserts.
inline constexpr int kEventLoopWaitMs = 30000;

// Runs the event loop until aDone() holds or aMs have passed; true when it
// holds. Between events it sleeps (a tick wakes it to look again), so the
// waiting test leaves the processor to what it waits for.
inline bool ProcessEventsUntil(const std::function<bool()>& aDone, int aMs = kEventLoopWaitMs) {
  QElapsedTimer waited;
  waited.start();
  QTimer tick;
  tick.start(10);
  while (!aDone() && waited.elapsed() < aMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return aDone();
}

// Lets the event loop run for aMs, for checks that something did not happen.
inline void ProcessEventsFor(int aMs) {
  ProcessEventsUntil([] { return false; }, aMs);
}
