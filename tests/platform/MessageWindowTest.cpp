/*
 * Posts and sends messages to a TMessageWindow from a worker thread and checks where, when and in
 * what order its handler runs. The window's thread must process events for messages from other
 * threads to be handled, so the tests pump the event loop themselves. Whether they pump before or
 * after joining the worker differs on purpose between Post and Send.
 */
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "platform/MessageWindow.h"
#include "tests/EventLoopWait.h"

namespace {

TEST(MessageWindow, PostedMessagesRunOnTheOwningThreadInOrder) {
  TMessageWindow window;
  std::vector<std::pair<int, qintptr>> received;
  std::vector<bool> onOwnThread;
  window.SetHandler([&](int aMessage, qintptr aWParam, qintptr) {
    received.emplace_back(aMessage, aWParam);
    onOwnThread.push_back(QThread::currentThread() == window.thread());
    return true;
  });
  const auto handle = window.Handle();
  std::thread worker([handle] {
    for (int i = 0; i < 100; ++i) TMessageWindow::Post(handle, 2524, i);
  });
  // Joined before any event is processed: this ends only because Post queues its message and
  // returns without waiting for the handler.
  worker.join();
  ProcessEventsUntil([&] { return received.size() == 100; });
  // An assertion rather than an expectation, since the loop below indexes both vectors up to 99.
  ASSERT_EQ(received.size(), 100u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(received[i].first, 2524);
    EXPECT_EQ(received[i].second, i);
    EXPECT_TRUE(onOwnThread[i]);
  }
}

TEST(MessageWindow, SendWaitsForTheHandlerAcrossThreads) {
  TMessageWindow window;
  std::atomic<int> handled{0};
  window.SetHandler([&](int aMessage, qintptr, qintptr) {
    handled = aMessage;
    return aMessage == 4224;
  });
  const auto handle = window.Handle();
  std::atomic<bool> done{false};
  std::atomic<bool> result{false};
  std::atomic<int> seenAtReturn{0};
  std::thread worker([&] {
    result = TMessageWindow::Send(handle, 4224);
    seenAtReturn = handled.load();
    done = true;
  });
  // Events must be processed before the join here. Send blocks the worker until the handler has
  // run on this thread, so joining first would leave both waiting.
  ProcessEventsUntil([&] { return done.load(); });
  worker.join();
  EXPECT_TRUE(result);
  EXPECT_EQ(seenAtReturn, 4224);  // handled before Send returned
  EXPECT_TRUE(TMessageWindow::Send(handle, 4224));  // same thread: handled at once
  // Send passes on the handler's own result, which is false for anything but 4224.
  EXPECT_FALSE(TMessageWindow::Send(handle, 1));
}

TEST(MessageWindow, AGoneWindowRefusesAndWakesItsSenders) {
  auto window = std::make_unique<TMessageWindow>();
  const auto handle = window->Handle();
  std::atomic<bool> done{false};
  std::atomic<bool> result{true};
  std::thread worker([&] {
    result = TMessageWindow::Send(handle, 4224);
    done = true;
  });
  // Destroy the window, most likely with the sent message still in its queue.
  QThread::msleep(20);
  // Destroying the window has to release a waiting sender, or the join below would never return.
  // If the worker is late and sends only now, the handle is already gone and the result is false
  // as well.
  window.reset();
  worker.join();
  EXPECT_FALSE(result);
  EXPECT_FALSE(TMessageWindow::Post(handle, 4025));
  EXPECT_FALSE(TMessageWindow::Send(handle, 4025));
}

TEST(MessageWindow, HandlesAreNotReused) {
  TMessageWindow first;
  TMessageWindow second;
  EXPECT_NE(first.Handle(), second.Handle());
  // Zero names no window, even while two of them are alive.
  EXPECT_FALSE(TMessageWindow::Post(0, 4025));
}

}  // namespace
