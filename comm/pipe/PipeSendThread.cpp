#include "comm/pipe/PipeSendThread.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "comm/pipe/PipeError.h"

TPipeSendThread::TPipeSendThread(TMessageWindow::THandle aResultWindow, TPipePeerUsers aServerUsers)
    : mResultWindow(aResultWindow), mServerUsers(std::move(aServerUsers)) {
  mStopEvent = ::eventfd(0, EFD_CLOEXEC);
  if (mStopEvent < 0) throw EPipeError(SystemErrorText(errno));
  mThread = std::thread([this] { Execute(); });
}

TPipeSendThread::~TPipeSendThread() {
  {
    std::lock_guard lock(mLock);
    mTerminated = true;
    mJobs.clear();
  }
  mJobAdded.notify_all();
  const quint64 one = 1;
  if (::write(mStopEvent, &one, sizeof one) < 0) {
    // The counter cannot overflow from one write; nothing to recover.
  }
  mThread.join();
  ::close(mStopEvent);
}

void TPipeSendThread::Add(TPipeSendJob aJob) {
  {
    std::lock_guard lock(mLock);
    mJobs.push_back(std::move(aJob));
  }
  mJobAdded.notify_one();
}

bool TPipeSendThread::TakeJob(TPipeSendJob& aJob) {
  std::unique_lock lock(mLock);
  mJobAdded.wait(lock, [this] { return mTerminated || !mJobs.empty(); });
  if (mTerminated) return false;
  aJob = std::move(mJobs.front());
  mJobs.pop_front();
  return true;
}

void TPipeSendThread::Execute() {
  TPipeSendJob job;
  while (TakeJob(job)) {
    TPipeSendResult result = TPipeClient::Send(job.Path, job.Data, job.Verify, mServerUsers, mStopEvent);
    std::lock_guard lock(mLock);
    if (mTerminated) return;
    TMessageWindow::Post(mResultWindow, kMessagePipeSendDone,
                         std::make_unique<TPipeSendThreadResult>(job.Id, std::move(result)));
  }
}
