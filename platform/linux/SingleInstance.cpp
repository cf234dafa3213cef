#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

constexpr int kConnectTimeoutMs = 1000;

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

}  // namespace

TSingleInstanceGuard::TSingleInstanceGuard(const QString& aWindowClassName)
    : mServerName(ServerPath(aWindowClassName)) {}

TSingleInstanceGuard::~TSingleInstanceGuard() = default;

bool TSingleInstanceGuard::SignalRunningInstance(int aMessage) const {
  if (mServerName.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(mServerName);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(QByteArray::number(aMessage) + '\n');
  socket.flush();
  const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs) || socket.bytesToWrite() == 0;
  socket.disconnectFromServer();
  return sent;
}

bool TSingleInstanceGuard::Listen() {
  if (mServerName.isEmpty()) return false;
  // No socket options: with them Qt binds elsewhere and renames over the name,
  // taking it from a running instance. The private folder keeps others out.
  mServer = std::make_unique<QLocalServer>();
  if (!mServer->listen(mServerName)) {
    // Nobody answers: the socket file is left over from a crash.
    if (SignalRunningInstance(0)) return false;
    QLocalServer::removeServer(mServerName);
    if (!mServer->listen(mServerName)) return false;
  }
  QObject::connect(mServer.get(), &QLocalServer::newConnection, mServer.get(), [this] {
    while (QLocalSocket* socket = mServer->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        while (socket->canReadLine()) {
          bool isNumber = false;
          const int message = socket->readLine().trimmed().toInt(&isNumber);
          if (isNumber && message != 0) Deliver(message);
        }
      });
    }
  });
  return true;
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
