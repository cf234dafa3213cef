#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/session/Identity.h"

class QObject;
class TVantiro2014LogForm;

// Both paths of the tool's logging: lines for the log window (dropped while it
// does not exist) and cloud log records, queued and uploaded in bulk. Both
// take every text through the one redaction rule, so no caller can forget it.
class TLogBook {
 public:
  using TBulkLogSender = std::function<void(const QString& aUrl, const QString& aBody)>;

  static constexpr int kFlushWaitMs = 500;

  explicit TLogBook(TIdentity aIdentity);
  ~TLogBook();
  TLogBook(const TLogBook&) = delete;
  TLogBook& operator=(const TLogBook&) = delete;

  void AddLogLine(const QString& aText);
  // The transport speaks from the queues' threads too (why the client library
  // was refused, say): its lines reach this log on aUserInterface's thread.
  // Until StopListeningToTransport, this log must outlive the transport's requests.
  void ListenToTransport(QObject* aUserInterface);
  static void StopListeningToTransport();
  void ShowLogForm();
  TVantiro2014LogForm* LogForm() const { return mLogForm.get(); }

  TVantiro2014CommunicationCommandLogRecord CreateLogRecord(TVantiro2014CommunicationLogTypeEnum aType,
                                                            const QString& aText) const;
  void QueueLogRecord(const TVantiro2014CommunicationCommandLogRecord& aRecord);
  // CreateLogRecord and QueueLogRecord in one.
  void Log(TVantiro2014CommunicationLogTypeEnum aType, const QString& aText);
  // Sends the queue when a user is known; with aWait the process pauses so the
  // queue's worker can send before it goes on (or ends).
  void FlushLogQueue(bool aWait);
  void ClearQueue() { mResmoQueue.clear(); }
  const TVantiro2014CommunicationCommandLogRecordArray& ResmoQueue() const { return mResmoQueue; }

  // Where a bulk log goes; nothing is sent while unset.
  void SetBulkLogSender(TBulkLogSender aSender) { mBulkLogSender = std::move(aSender); }
  // The queue service's base address from the sign-in result; empty when it names no host.
  QString QueueServiceUrl() const;

 private:
  TIdentity mIdentity;
  std::unique_ptr<TVantiro2014LogForm> mLogForm;
  TVantiro2014CommunicationCommandLogRecordArray mResmoQueue;
  TBulkLogSender mBulkLogSender;
};
