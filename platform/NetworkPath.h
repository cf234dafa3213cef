#pragma once

#include <QString>
#include <QStringView>

// Files the local service would have to read over the network are refused:
// the service runs under its own account, which has no share mounted, and
// a slow share would stall its synchronisations.
class TNetworkPath {
 public:
  // True when aPath names a network location: it begins with two slashes or
  // two backslashes, is an address with a scheme other than "file", or its
  // canonical path lies on a network file system of this machine.
  static bool IsNetworkPath(const QString& aPath);

  // The same check against a mount table in the form of /proc/self/mountinfo
  // (the tests give their own).
  static bool IsNetworkPath(const QString& aPath, const QString& aMountInfo);

  // The file system type of the mount holding aCanonicalPath: the mount whose
  // mount point is the longest leading part of the path, the last one mounted
  // when several share it. Empty when no mount holds it.
  static QString FileSystemType(const QString& aCanonicalPath, const QString& aMountInfo);

  // nfs, cifs, 9p, fuse.sshfs, ... (a file system type as mountinfo names it).
  static bool IsNetworkFileSystem(QStringView aType);
};
