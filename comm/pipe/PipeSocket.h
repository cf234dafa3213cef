#pragma once

#include <sys/types.h>

#include <QString>
#include <QtGlobal>

// Who is at the other end of a socket, as the kernel recorded it when the
// connection was made (for a client: when the server started listening).
struct TPipePeerCredentials {
  bool Known = false;
  qint64 ProcessId = 0;
  uid_t UserId = 0;
};

// One end of a local stream socket, closed with the object. The calls that
// wait also watch a stop event (an eventfd), so a worker can be told to end.
class TPipeSocket {
 public:
  TPipeSocket() = default;
  explicit TPipeSocket(int aHandle) : mHandle(aHandle) {}
  ~TPipeSocket() { Close(); }
  TPipeSocket(TPipeSocket&& aOther) noexcept;
  TPipeSocket& operator=(TPipeSocket&& aOther) noexcept;
  TPipeSocket(const TPipeSocket&) = delete;
  TPipeSocket& operator=(const TPipeSocket&) = delete;

  bool IsValid() const { return mHandle >= 0; }
  int Handle() const { return mHandle; }
  void Close();

  // A connected socket, or the errno of the failure in aError. Never waits:
  // a listener whose queue is full gives EAGAIN.
  static TPipeSocket Connect(const QString& aPath, int& aError);
  // A listening socket bound to aPath; throws EPipeError.
  static TPipeSocket Listen(const QString& aPath, int aBacklog);

  // The next client, or an invalid socket once aStopEvent is signalled; throws EPipeError.
  TPipeSocket Accept(int aStopEvent) const;
  // The id of the process at the other end (the writer, or the listener's
  // owner for a client); 0 when unknown.
  qint64 PeerProcessId() const { return PeerCredentials().ProcessId; }
  TPipePeerCredentials PeerCredentials() const;

  // Up to aSize bytes: the count, 0 at the end of the stream, -1 on failure
  // with errno set (ETIMEDOUT after aIdleTimeoutMs without data, ECANCELED
  // when stopped).
  qint64 Read(char* aBuffer, qint64 aSize, int aStopEvent, int aIdleTimeoutMs) const;
  // Writes everything unless the peer fails, takes nothing for aIdleTimeoutMs
  // (-1: no limit) or aStopEvent is signalled; the count written, errno in
  // aError (ETIMEDOUT, ECANCELED when stopped).
  qint64 WriteAll(const char* aData, qint64 aSize, int& aError, int aStopEvent = -1, int aIdleTimeoutMs = -1) const;
  void ShutdownSending() const;
  // True when the reader answered with the acknowledgement within aTimeoutMs.
  bool ReadAcknowledgement(int aTimeoutMs, int aStopEvent = -1) const;
  // Answers a writer whose message was read whole.
  void WriteAcknowledgement() const;

 private:
  int mHandle = -1;
};
