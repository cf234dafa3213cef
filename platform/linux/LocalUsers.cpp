#include "platform/LocalUsers.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>

#include "platform/SystemSettings.h"

std::optional<uid_t> UserIdOfAccount(const QString& aName) {
  if (aName.trimmed().isEmpty()) return std::nullopt;
  const QByteArray name = aName.trimmed().toUtf8();
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return std::nullopt;
  return found->pw_uid;
}

std::vector<uid_t> TrustedLocalUsers() {
  std::vector<uid_t> users{0, ::geteuid()};
  if (const auto service = UserIdOfAccount(TSystemSettings::Value(QStringLiteral("ServiceAccountName"))))
    users.push_back(*service);
  return users;
}

QString UntrustedFolderReason(const QString& aFolder, const std::vector<uid_t>& aOwners, TFolderSharing aSharing) {
  struct stat status {};
  if (::lstat(QFile::encodeName(aFolder).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
    return QStringLiteral("The folder %1 does not exist or is not a folder").arg(aFolder);
  if (std::find(aOwners.begin(), aOwners.end(), status.st_uid) == aOwners.end())
    return QStringLiteral("The folder %1 belongs to another user (uid %2)").arg(aFolder).arg(status.st_uid);
  const bool othersWrite = (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  if (othersWrite && !(aSharing == eFolderSticky && (status.st_mode & S_ISVTX) != 0))
    return QStringLiteral("Other users can change what is in the folder %1").arg(aFolder);
  return {};
}
