#include "platform/NetworkPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// mountinfo writes blanks, tabs, line feeds and backslashes as "\ooo".
QString Unescape(QStringView aField) {
  QString text;
  text.reserve(aField.size());
  for (qsizetype i = 0; i < aField.size(); ++i) {
    if (aField[i] == u'\\' && i + 3 < aField.size() && aField[i + 1].isDigit() && aField[i + 2].isDigit() &&
        aField[i + 3].isDigit()) {
      text += QChar(((aField[i + 1].unicode() - u'0') << 6) | ((aField[i + 2].unicode() - u'0') << 3) |
                    (aField[i + 3].unicode() - u'0'));
      i += 3;
    } else {
      text += aField[i];
    }
  }
  return text;
}

// Whether aMountPoint is aPath or one of its parent folders.
bool Holds(const QString& aMountPoint, const QString& aPath) {
  if (aMountPoint == QLatin1String("/")) return aPath.startsWith(u'/');
  return aPath == aMountPoint || (aPath.startsWith(aMountPoint) && aPath[aMountPoint.size()] == u'/');
}

// The canonical form of the path, or of its nearest existing parent folder
// with the rest appended, so a file still to be made is judged by its folder.
QString CanonicalPath(const QString& aPath) {
  QString rest;
  QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(aPath)));
  while (!info.exists() && !info.isRoot()) {
    rest = QLatin1Char('/') + info.fileName() + rest;
    info.setFile(info.absolutePath());
  }
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QString() : QDir::cleanPath(canonical + rest);
}

bool IsUncOrAddress(const QString& aPath) {
  if (aPath.startsWith(QLatin1String("//")) || aPath.startsWith(QLatin1String("\\\\"))) return true;
  const qsizetype scheme = aPath.indexOf(QLatin1String("://"));
  if (scheme <= 0) return false;
  for (const QChar c : QStringView(aPath).left(scheme))
    if (!(c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.')) return false;
  return aPath.left(scheme).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0;
}

QString ReadMountInfo() {
  QFile file(QStringLiteral("/proc/self/mountinfo"));
  // procfs reports a size of 0, so read to the end rather than by size.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

bool TNetworkPath::IsNetworkFileSystem(QStringView aType) {
  static const char* const kTypes[] = {
      "nfs",        "nfs4",           "cifs",         "smb3",          "smbfs",         "smb",
      "9p",         "ceph",           "afs",          "coda",          "ncpfs",         "ncp",
      "davfs",      "glusterfs",      "lustre",       "gpfs",          "beegfs",        "orangefs",
      "pvfs2",      "fuse.sshfs",     "fuse.davfs",   "fuse.gvfsd-fuse", "fuse.glusterfs", "fuse.rclone",
      "fuse.s3fs",  "fuse.smbnetfs",  "fuse.curlftpfs", "fuse.cephfs", "fuse.ceph-fuse", "fuse.moosefs",
      "fuse.goofys", "fuse.gcsfuse", "fuse.juicefs",  "fuse.lizardfs", "fuse.sshfs-fuse"};
  for (const char* type : kTypes)
    if (aType.compare(QLatin1String(type), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString TNetworkPath::FileSystemType(const QString& aCanonicalPath, const QString& aMountInfo) {
  QString type;
  qsizetype longest = -1;
  for (const QStringView line : QStringView(aMountInfo).split(u'\n', Qt::SkipEmptyParts)) {
    // id parent major:minor root mount-point options [optional...] - type source super-options
    const QList<QStringView> fields = line.split(u' ', Qt::SkipEmptyParts);
    const qsizetype separator = fields.indexOf(QStringView(u"-"), 6);
    if (fields.size() < 5 || separator < 0 || separator + 1 >= fields.size()) continue;
    const QString mountPoint = Unescape(fields[4]);
    if (mountPoint.size() >= longest && Holds(mountPoint, aCanonicalPath)) {
      longest = mountPoint.size();
      type = Unescape(fields[separator + 1]);
    }
  }
  return type;
}

bool TNetworkPath::IsNetworkPath(const QString& aPath, const QString& aMountInfo) {
  if (IsUncOrAddress(aPath)) return true;
  const QString canonical = CanonicalPath(aPath);
  return !canonical.isEmpty() && IsNetworkFileSystem(FileSystemType(canonical, aMountInfo));
}

bool TNetworkPath::IsNetworkPath(const QString& aPath) { return IsNetworkPath(aPath, ReadMountInfo()); }
