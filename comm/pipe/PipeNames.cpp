#include "comm/pipe/PipeNames.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "comm/pipe/PipeError.h"
#include "comm/pipe/PipeSocket.h"
#include "platform/LocalUsers.h"
#include "platform/SystemSettings.h"

namespace {

QString LastElement(const QString& aPipeName) { return aPipeName.section(u'\\', -1).section(u'/', -1); }

QString PipeFolder() { return TSystemSettings::Value(QStringLiteral("PipeFolder")); }

QString UserSocketPrefix(const QString& aPipeName, uid_t aUid) {
  return LastElement(aPipeName) + u'-' + QString::number(aUid) + u'-';
}

bool IsSocketOf(const QString& aPath, uid_t aUid) {
  struct stat status {};
  return ::lstat(QFile::encodeName(aPath).constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
         status.st_uid == aUid;
}

QString NewUserSocketPath(const QString& aPipeName) {
  const quint64 random = QRandomGenerator::system()->generate64();
  return UserPipeFolder() + u'/' + UserSocketPrefix(aPipeName, ::geteuid()) +
         QString::number(random, 16).rightJustified(16, u'0');
}

// Stale sockets of an ended process of this user go; a live one means the
// pipe is served already.
void ClearOwnSockets(const QString& aPipeName) {
  for (const QString& path : UserPipeSockets(aPipeName, ::geteuid())) {
    int error = 0;
    if (TPipeSocket::Connect(path, error).IsValid() || error == EAGAIN) throw EPipeError(SystemErrorText(EADDRINUSE));
    ::unlink(QFile::encodeName(path).constData());
  }
}

void CheckFolder(const QString& aFolder, TFolderSharing aSharing) {
  const QString reason = UntrustedFolderReason(aFolder, TrustedLocalUsers(), aSharing);
  if (!reason.isEmpty()) throw EPipeError(reason);
}

}  // namespace

bool IsUserPipe(const QString& aPipeName) { return LastElement(aPipeName) == LastElement(kPiloPipeName); }

QString UserPipeFolder() { return PipeFolder() + QStringLiteral("/users"); }

QString PipeSocketPath(const QString& aPipeName, uid_t aUid) {
  if (!IsUserPipe(aPipeName)) return PipeFolder() + u'/' + LastElement(aPipeName);
  const QStringList sockets = UserPipeSockets(aPipeName, aUid);
  return sockets.isEmpty() ? UserPipeFolder() + u'/' + UserSocketPrefix(aPipeName, aUid) : sockets.first();
}

QStringList UserPipeSockets(const QString& aPipeName, uid_t aUid) {
  const QDir folder(UserPipeFolder());
  QStringList sockets;
  const QStringList names = folder.entryList({UserSocketPrefix(aPipeName, aUid) + u'*'},
                                             QDir::System | QDir::Files | QDir::Hidden, QDir::Time);
  for (const QString& name : names)
    if (IsSocketOf(folder.filePath(name), aUid)) sockets.append(folder.filePath(name));
  return sockets;
}

QString ServerPipeSocketPath(const QString& aPipeName) {
  if (!IsUserPipe(aPipeName)) {
    QDir().mkpath(PipeFolder());
    CheckFolder(PipeFolder(), eFolderPrivate);
    return PipeSocketPath(aPipeName);
  }
  QDir().mkpath(UserPipeFolder());
  CheckFolder(UserPipeFolder(), eFolderSticky);
  ClearOwnSockets(aPipeName);
  return NewUserSocketPath(aPipeName);
}
