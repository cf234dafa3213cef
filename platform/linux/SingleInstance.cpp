#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int kConnectTimeoutMs = 1000;
// A message is a number and a line end; a later start that sends more is not one of ours.
constexpr qsizetype kLongestLine = 32;

// A folder only this user can enter: owned by the user, no access for anyone else, not a link.
bool IsPrivateFolder(const QString& aFolder) {
  struct stat info {};
  if (aFolder.isEmpty() || lstat(QFile::encodeName(aFolder).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The user's runtime folder, else a private folder in the user's data folder;
// never a name another user could take first, as one in /tmp would be.
QString SocketFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (IsPrivateFolder(runtime)) return runtime;
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/recognition-tool/run");
  if (!QDir().mkpath(folder)) return {};
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return IsPrivateFolder(folder) ? folder : QString();
}

QString ServerPath(const QString& aWindowClassName) {
  const QString folder = SocketFolder();
  return folder.isEmpty() ? QString() : folder + u'/' + aWindowClassName + u'-' + QString::number(getuid());
}

// The socket address of aPath; false when the path does not fit one.
bool SocketAddress(const QString& aPath, sockaddr_un& aAddress) {
  const QByteArray path = QFile::encodeName(aPath);
  aAddress = {};
  aAddress.sun_family = AF_UNIX;
  if (path.isEmpty() || std::size_t(path.size()) >= sizeof aAddress.sun_path) return false;
  std::memcpy(aAddress.sun_path, path.constData(), std::size_t(path.size()));
  return true;
}

bool WriteAll(int aSocket, const QByteArray& aData) {
  qsizetype written = 0;
  while (written < aData.size()) {
    const ssize_t step = send(aSocket, aData.constData() + written, std::size_t(aData.size() - written), MSG_NOSIGNAL);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    written += step;
  }
  return true;
}

}  // namespace

// A later start that has connected, and what it has sent so far.
struct TSingleInstanceGuard::TLaterStart {
  int Socket = -1;
  std::unique_ptr<QSocketNotifier> Notifier;
  QByteArray Received;
  ~TLaterStart() {
    Notifier.reset();
    if (Socket >= 0) close(Socket);
  }
};

TSingleInstanceGuard::TSingleInstanceGuard(const QString& aWindowClassName)
    : mServerName(ServerPath(aWindowClassName)) {}

TSingleInstanceGuard::~TSingleInstanceGuard() {
  mLaterStarts.clear();
  mAcceptNotifier.reset();
  if (mListening < 0) return;
  close(mListening);
  // The name goes with the instance, so the next start need not take it over.
  unlink(QFile::encodeName(mServerName).constData());
}

bool TSingleInstanceGuard::SignalRunningInstance(int aMessage) const {
  sockaddr_un address;
  if (mServerName.isEmpty() || !SocketAddress(mServerName, address)) return false;
  const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (peer < 0) return false;
  // A running instance that does not accept in time counts as none.
  const timeval timeout{kConnectTimeoutMs / 1000, (kConnectTimeoutMs % 1000) * 1000};
  setsockopt(peer, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  const bool sent = connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    WriteAll(peer, QByteArray::number(aMessage) + '\n');
  close(peer);
  return sent;
}

bool TSingleInstanceGuard::Bind() {
  sockaddr_un address;
  if (!SocketAddress(mServerName, address)) return false;
  mListening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (mListening < 0) return false;
  if (bind(mListening, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      listen(mListening, SOMAXCONN) == 0)
    return true;
  close(mListening);
  mListening = -1;
  return false;
}

bool TSingleInstanceGuard::Listen() {
  if (mServerName.isEmpty() || mListening >= 0) return false;
  // Bound in place, never renamed over the name, so a running instance keeps
  // it. The private folder keeps others out.
  if (!Bind()) {
    // Nobody answers: the name is left over from a crash.
    if (SignalRunningInstance(0)) return false;
    unlink(QFile::encodeName(mServerName).constData());
    if (!Bind()) return false;
  }
  mAcceptNotifier = std::make_unique<QSocketNotifier>(mListening, QSocketNotifier::Read);
  QObject::connect(mAcceptNotifier.get(), &QSocketNotifier::activated, [this] { AcceptLaterStarts(); });
  return true;
}

void TSingleInstanceGuard::AcceptLaterStarts() {
  for (;;) {
    const int peer = accept4(mListening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer < 0) return;
    auto start = std::make_unique<TLaterStart>();
    start->Socket = peer;
    start->Notifier = std::make_unique<QSocketNotifier>(peer, QSocketNotifier::Read);
    TLaterStart* raw = start.get();
    QObject::connect(start->Notifier.get(), &QSocketNotifier::activated, [this, raw] { ReadFrom(*raw); });
    mLaterStarts.push_back(std::move(start));
  }
}

void TSingleInstanceGuard::ReadFrom(TLaterStart& aStart) {
  char buffer[256];
  bool ended = false;
  for (;;) {
    const ssize_t read = recv(aStart.Socket, buffer, sizeof buffer, 0);
    if (read > 0) {
      aStart.Received.append(buffer, qsizetype(read));
      continue;
    }
    if (read < 0 && errno == EINTR) continue;
    ended = read == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    break;
  }
  for (qsizetype end = aStart.Received.indexOf('\n'); end >= 0; end = aStart.Received.indexOf('\n')) {
    bool isNumber = false;
    const int message = aStart.Received.left(end).trimmed().toInt(&isNumber);
    aStart.Received.remove(0, end + 1);
    if (isNumber && message != 0) Deliver(message);
  }
  if (!ended && aStart.Received.size() <= kLongestLine) return;
  const auto found = std::find_if(mLaterStarts.begin(), mLaterStarts.end(),
                                  [&aStart](const auto& aKnown) { return aKnown.get() == &aStart; });
  if (found == mLaterStarts.end()) return;
  // This runs inside the notifier's signal: the notifier goes once it has returned.
  aStart.Notifier->setEnabled(false);
  aStart.Notifier.release()->deleteLater();
  mLaterStarts.erase(found);
}

void TSingleInstanceGuard::SetTarget(TMessageWindow::THandle aWindow) {
  mTarget = aWindow;
  for (const int message : std::exchange(mWaiting, {})) Deliver(message);
}

void TSingleInstanceGuard::Deliver(int aMessage) {
  if (mTarget)
    TMessageWindow::Post(mTarget, aMessage);
  else
    mWaiting.append(aMessage);
}
