#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <mutex>

// Executable paths of processes by id (decimal text), looked up once: the
// program of the service running in that process, else the process's own
// executable. Safe to share between threads (the writers' cache is used by
// the sending worker and emptied from the user-interface thread).
class TProcessPathCache {
 public:
  // Empty when the process cannot be found or inspected.
  QString ExecutablePath(qint64 aProcessId);
  void Clear();
  int Count() const;

 private:
  mutable std::mutex mLock;
  QHash<QString, QString> mPaths;
};
