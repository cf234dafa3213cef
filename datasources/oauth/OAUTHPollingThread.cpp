/*
 * Repeats one GET on a worker thread until a 200 answer arrives or a stop is requested; a 200
 * answer is posted to the window as either a code or a failure. Execute runs the loop,
 * HandleAnswer decides whether it ends, and Stop or the destructor breaks it off. The mutex guards
 * the two flags, while the state and address never change after construction and are read without
 * it.
 */
#include "datasources/oauth/OAUTHPollingThread.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "comm/HttpsClient.h"
#include "comm/MessageNumbers.h"
#include "datasources/oauth/OAUTHPollingThreadMessages.h"
#include "datasources/oauth/OAuthText.h"

TOAUTHPollingThread::TOAUTHPollingThread(TMessageWindow::THandle aSyncWindowHandle, const QString& aState,
                                         const QString& aPollUrl)
    : mSyncWindowHandle(aSyncWindowHandle),
      mHttpClient(std::make_unique<THttpsClient>()),
      mState(aState),
      mPollUrl(aPollUrl + QStringLiteral("?state=") + OAuthPercentEncode(aState)) {
  mHttpClient->SetConnectTimeout(kConnectTimeoutMs);
  mHttpClient->SetReadTimeout(kReadTimeoutMs);
  // A poll carries no credentials; the relay may move it.
  mHttpClient->SetFollowRedirects(true);
}

TOAUTHPollingThread::~TOAUTHPollingThread() {
  Stop();
  // Joining here keeps the client, mutex and texts alive until the worker has stopped using them.
  // The object must therefore not be destroyed on its own polling thread.
  if (mThread.joinable()) mThread.join();
}

void TOAUTHPollingThread::Start() {
  // A thread that has ended stays joinable until joined, so an object polls only once and further
  // calls do nothing.
  if (mThread.joinable()) return;
  mThread = std::thread([this] { Execute(); });
}

void TOAUTHPollingThread::Stop() {
  {
    // Setting the flag under the lock keeps PauseBeforeRetry from missing the wake-up between its
    // test and its sleep.
    std::lock_guard lock(mMutex);
    mStopRequested = true;
  }
  mWake.notify_all();
  // Ends a held poll now instead of when the relay answers.
  mHttpClient->Abort();
}

bool TOAUTHPollingThread::Finished() const {
  std::lock_guard lock(mMutex);
  return mFinished;
}

void TOAUTHPollingThread::Execute() {
  for (;;) {
    {
      std::lock_guard lock(mMutex);
      if (mStopRequested) break;
    }
    // The lock is not held here, so Stop and Finished need not wait for a held poll.
    const THttpsClientResponse response = mHttpClient->Get(mPollUrl);
    if (response.Succeeded()) {
      if (HandleAnswer(response.Code, response.Body)) break;
    } else {
      // Without this pause, an unreachable relay would be asked again in a tight loop.
      PauseBeforeRetry();
    }
  }
  std::lock_guard lock(mMutex);
  mFinished = true;
}

bool TOAUTHPollingThread::HandleAnswer(int aCode, const QByteArray& aBody) {
  // Anything but 200 means "not yet": ask again at once.
  if (aCode != 200) return false;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(aBody, &error);
  if (error.error != QJsonParseError::NoError) {
    PostFailure(error.errorString());
    return true;
  }
  if (!document.isObject()) {
    PostFailure(QStringLiteral("The answer of the OAuth server is not a JSON object"));
    return true;
  }
  const QJsonObject answer = document.object();
  // A missing Code, or one that is not a string, also reads as empty and ends the polling as a
  // failure.
  const QString code = answer.value(QStringLiteral("Code")).toString();
  if (code.isEmpty()) {
    PostFailure(QStringLiteral("$Application OAuth server returned empty token"));
    return true;
  }
  // A window that is gone frees the record at once.
  auto received = std::make_unique<TOAUTHPollingThreadCodeReceivedMessageRecord>();
  received->State = mState;
  received->Code = code;
  received->UserAgent = answer.value(QStringLiteral("UserAgent")).toString();
  received->ResponseUrl = answer.value(QStringLiteral("ResponseUrl")).toString();
  // Ownership passes with the move, so the record must not be used afterwards.
  TMessageWindow::Post(mSyncWindowHandle, kMessageOAuthCode, std::move(received));
  return true;
}

void TOAUTHPollingThread::PostFailure(const QString& aError) {
  auto failed = std::make_unique<TOAUTHPollingThreadFailedMessageRecord>();
  failed->State = mState;
  failed->Error = aError;
  TMessageWindow::Post(mSyncWindowHandle, kMessageOAuthFailure, std::move(failed));
}

void TOAUTHPollingThread::PauseBeforeRetry() {
  std::unique_lock lock(mMutex);
  // Returns at once if a stop is already requested, otherwise after one second or on a stop; the
  // predicate filters out spurious wake-ups.
  mWake.wait_for(lock, std::chrono::milliseconds(kRetryPauseMs), [this] { return mStopRequested; });
}
