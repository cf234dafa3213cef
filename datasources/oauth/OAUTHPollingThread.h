#pragma once

#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/MessageWindow.h"

class THttpsClient;

// Polls the OAuth relay for the code the data source delivered for one state
// value, and posts 33768 (code) or 33769 (failure) to a message window. It
// never gives up by itself: only a stop, or an answer, ends it. It touches
// nothing but its own client and texts.
class TOAUTHPollingThread {
 public:
  static constexpr int kConnectTimeoutMs = 5000;
  // Longer than the relay holds a poll, so a held poll is not a failure.
  static constexpr int kReadTimeoutMs = 35000;
  static constexpr int kRetryPauseMs = 1000;

  // aPollUrl: the relay's poll address without query; the state is added.
  TOAUTHPollingThread(TMessageWindow::THandle aSyncWindowHandle, const QString& aState, const QString& aPollUrl);
  // Stops: asks the thread to stop, ends a held poll at once, waits for it.
  ~TOAUTHPollingThread();
  TOAUTHPollingThread(const TOAUTHPollingThread&) = delete;
  TOAUTHPollingThread& operator=(const TOAUTHPollingThread&) = delete;

  void Start();
  void Stop();
  // The thread has ended (an answer, or a stop).
  bool Finished() const;
  QString PollUrl() const { return mPollUrl; }

 private:
  void Execute();
  // True when the answer ended the polling.
  bool HandleAnswer(int aCode, const QByteArray& aBody);
  void PostFailure(const QString& aError);
  void PauseBeforeRetry();

  const TMessageWindow::THandle mSyncWindowHandle;
  const std::unique_ptr<THttpsClient> mHttpClient;
  const QString mState;
  const QString mPollUrl;
  mutable std::mutex mMutex;
  std::condition_variable mWake;
  bool mStopRequested = false;
  bool mFinished = false;
  std::thread mThread;
};
