#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/ServiceControl.h"

// The service as a process that keeps its id in a pid file (machines without
// systemd, the simulator): running while that process lives, stopped when it
// does not, unknown without a file. Starting runs a configured command.
// The file and its folder must belong to root, the user or the service
// account (TrustedLocalUsers), or to aTrustedOwners.
class TPidFileServiceControl : public TServiceControl {
 public:
  TPidFileServiceControl(const QString& aPidFile, const QString& aStartCommand);
  TPidFileServiceControl(const QString& aPidFile, const QString& aStartCommand, std::vector<uid_t> aTrustedOwners);

  TServiceState State() const override;
  bool Start() override;
  bool Restart() override;

 private:
  qint64 ProcessId() const;

  QString mPidFile;
  QString mStartCommand;
  std::vector<uid_t> mTrustedOwners;
};
