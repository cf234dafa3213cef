#include "comm/pipe/PipeSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <utility>

#include "comm/pipe/PipeError.h"

namespace {

bool Address(const QString& aPath, sockaddr_un& aAddress, int& aError) {
  const QByteArray path = QFile::encodeName(aPath);
  std::memset(&aAddress, 0, sizeof aAddress);
  aAddress.sun_family = AF_UNIX;
  if (path.isEmpty() || std::size_t(path.size()) >= sizeof aAddress.sun_path) {
    aError = ENAMETOOLONG;
    return false;
  }
  std::memcpy(aAddress.sun_path, path.constData(), std::size_t(path.size()));
  return true;
}

// Waits for aHandle to become ready for aEvents or aStopEvent to be
// signalled: 1 ready, 0 stopped, -1 timed out or failed (errno set).
int WaitFor(short aEvents, int aHandle, int aStopEvent, int aTimeoutMs) {
  pollfd handles[2] = {{aHandle, aEvents, 0}, {aStopEvent, POLLIN, 0}};
  for (;;) {
    const int ready = poll(handles, aStopEvent >= 0 ? 2 : 1, aTimeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if (ready == 0) {
      errno = ETIMEDOUT;
      return -1;
    }
    if (aStopEvent >= 0 && handles[1].revents != 0) return 0;
    return 1;
  }
}

}  // namespace

TPipeSocket::TPipeSocket(TPipeSocket&& aOther) noexcept : mHandle(std::exchange(aOther.mHandle, -1)) {}

TPipeSocket& TPipeSocket::operator=(TPipeSocket&& aOther) noexcept {
  if (this != &aOther) {
    Close();
    mHandle = std::exchange(aOther.mHandle, -1);
  }
  return *this;
}

void TPipeSocket::Close() {
  if (mHandle >= 0) ::close(mHandle);
  mHandle = -1;
}

TPipeSocket TPipeSocket::Connect(const QString& aPath, int& aError) {
  aError = 0;
  sockaddr_un address;
  if (!Address(aPath, address, aError)) return {};
  TPipeSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.IsValid()) {
    aError = errno;
    return {};
  }
  if (::connect(socket.mHandle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    aError = errno;
    return {};
  }
  // The connection is made; from here on writes may wait for the reader.
  ::fcntl(socket.mHandle, F_SETFL, ::fcntl(socket.mHandle, F_GETFL) & ~O_NONBLOCK);
  return socket;
}

TPipeSocket TPipeSocket::Listen(const QString& aPath, int aBacklog) {
  int error = 0;
  sockaddr_un address;
  if (!Address(aPath, address, error)) throw EPipeError(SystemErrorText(error));
  TPipeSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.IsValid() || ::bind(socket.mHandle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket.mHandle, aBacklog) != 0)
    throw EPipeError(SystemErrorText(errno));
  return socket;
}

TPipeSocket TPipeSocket::Accept(int aStopEvent) const {
  for (;;) {
    const int ready = WaitFor(POLLIN, mHandle, aStopEvent, -1);
    if (ready == 0) return {};
    if (ready < 0) throw EPipeError(SystemErrorText(errno));
    const int client = ::accept4(mHandle, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) return TPipeSocket(client);
    // A client that gave up between the wake-up and the accept is no failure of the pipe.
    if (errno != EINTR && errno != ECONNABORTED && errno != EAGAIN) throw EPipeError(SystemErrorText(errno));
  }
}

TPipePeerCredentials TPipeSocket::PeerCredentials() const {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (::getsockopt(mHandle, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || credentials.pid <= 0) return {};
  return {true, credentials.pid, credentials.uid};
}

qint64 TPipeSocket::Read(char* aBuffer, qint64 aSize, int aStopEvent, int aIdleTimeoutMs) const {
  const int ready = WaitFor(POLLIN, mHandle, aStopEvent, aIdleTimeoutMs);
  if (ready == 0) errno = ECANCELED;
  if (ready <= 0) return -1;
  for (;;) {
    const ssize_t count = ::read(mHandle, aBuffer, std::size_t(aSize));
    if (count >= 0 || errno != EINTR) return count;
  }
}

qint64 TPipeSocket::WriteAll(const char* aData, qint64 aSize, int& aError, int aStopEvent, int aIdleTimeoutMs) const {
  aError = 0;
  qint64 written = 0;
  while (written < aSize) {
    const int ready = WaitFor(POLLOUT, mHandle, aStopEvent, aIdleTimeoutMs);
    if (ready <= 0) {
      aError = ready == 0 ? ECANCELED : errno;
      break;
    }
    const ssize_t count =
        ::send(mHandle, aData + written, std::size_t(aSize - written), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) {
      aError = count < 0 ? errno : EIO;
      break;
    }
    written += count;
  }
  return written;
}

void TPipeSocket::ShutdownSending() const { ::shutdown(mHandle, SHUT_WR); }

namespace {

constexpr quint32 kAcknowledgement = 1;

}  // namespace

bool TPipeSocket::ReadAcknowledgement(int aTimeoutMs, int aStopEvent) const {
  quint32 answer = 0;
  return Read(reinterpret_cast<char*>(&answer), sizeof answer, aStopEvent, aTimeoutMs) == qint64(sizeof answer) &&
         answer == kAcknowledgement;
}

void TPipeSocket::WriteAcknowledgement() const {
  int error = 0;
  WriteAll(reinterpret_cast<const char*>(&kAcknowledgement), sizeof kAcknowledgement, error);
}
