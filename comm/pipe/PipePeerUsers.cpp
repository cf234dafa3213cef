#include "comm/pipe/PipePeerUsers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

TPipePeerUsers TPipePeerUsers::For(uid_t aOwnUid, std::optional<uid_t> aServiceUid) {
  std::vector<uid_t> uids{0, aOwnUid};
  if (aServiceUid) uids.push_back(*aServiceUid);
  return TPipePeerUsers(std::move(uids));
}

TPipePeerUsers TPipePeerUsers::Current() { return TPipePeerUsers(TrustedLocalUsers()); }

bool TPipePeerUsers::Contains(uid_t aUid) const { return std::find(mUids.begin(), mUids.end(), aUid) != mUids.end(); }

bool IsAcceptedPeerUser(uid_t aPeerUid, uid_t aOwnUid, std::optional<uid_t> aServiceUid) {
  return TPipePeerUsers::For(aOwnUid, aServiceUid).Contains(aPeerUid);
}

QString CheckPipeSocketFile(const QString& aPath, const TPipePeerUsers& aOwners, int& aError) {
  aError = 0;
  struct stat status {};
  if (::lstat(QFile::encodeName(aPath).constData(), &status) != 0) {
    aError = errno;
    return {};
  }
  if (S_ISLNK(status.st_mode)) return QStringLiteral("The pipe is a symbolic link");
  if (!aOwners.Contains(status.st_uid))
    return QStringLiteral("The pipe belongs to another user (uid %1)").arg(status.st_uid);
  return UntrustedFolderReason(QFileInfo(aPath).absolutePath(), TrustedLocalUsers(), eFolderSticky);
}
