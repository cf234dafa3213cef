#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "comm/pipe/PipeClient.h"
#include "platform/MessageWindow.h"

// What the sending worker posts to its owner's window; the payload is a
// TPipeSendThreadResult.
inline constexpr int kMessagePipeSendDone = 0x5201;

struct TPipeSendJob {
  quint64 Id = 0;
  QString Path;
  QByteArray Data;
  bool Verify = true;
};

struct TPipeSendThreadResult : TMessagePayload {
  TPipeSendThreadResult(quint64 aId, TPipeSendResult aResult) : Id(aId), Result(std::move(aResult)) {}
  quint64 Id;
  TPipeSendResult Result;
};

// The worker that writes messages for the user-interface thread, one after
// the other in the order given, so a reader that is slow or stuck holds up
// only the messages behind it, never the window. Each result is posted to the
// owner's window.
class TPipeSendThread {
 public:
  TPipeSendThread(TMessageWindow::THandle aResultWindow, TPipePeerUsers aServerUsers);
  // Breaks off the message under way and drops the rest; no result of
  // theirs is posted.
  ~TPipeSendThread();
  TPipeSendThread(const TPipeSendThread&) = delete;
  TPipeSendThread& operator=(const TPipeSendThread&) = delete;

  void Add(TPipeSendJob aJob);

 private:
  void Execute();
  bool TakeJob(TPipeSendJob& aJob);

  TMessageWindow::THandle mResultWindow;
  TPipePeerUsers mServerUsers;
  int mStopEvent = -1;
  std::mutex mLock;
  std::condition_variable mJobAdded;
  std::deque<TPipeSendJob> mJobs;
  bool mTerminated = false;
  std::thread mThread;
};
