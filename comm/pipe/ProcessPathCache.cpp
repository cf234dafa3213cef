#include "comm/pipe/ProcessPathCache.h"

#include "platform/ProcessPath.h"

QString TProcessPathCache::ExecutablePath(qint64 aProcessId) {
  const QString key = QString::number(aProcessId);
  {
    std::lock_guard lock(mLock);
    const auto found = mPaths.constFind(key);
    if (found != mPaths.cend()) return *found;
  }
  // Looked up without the lock: it may start a program and wait for it.
  QString path = ServiceExecutablePath(aProcessId);
  if (path.isEmpty()) path = ProcessExecutablePath(aProcessId);
  std::lock_guard lock(mLock);
  if (!path.isEmpty()) mPaths.insert(key, path);
  return path;
}

void TProcessPathCache::Clear() {
  std::lock_guard lock(mLock);
  mPaths.clear();
}

int TProcessPathCache::Count() const {
  std::lock_guard lock(mLock);
  return int(mPaths.size());
}
