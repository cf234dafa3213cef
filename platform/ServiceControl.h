#pragma once

#include <QString>
#include <memory>

// The operating system's states of a service, by their numbers.
enum TServiceState : int {
  eServiceStateUnknown = 0,  // not installed, or cannot be queried
  eServiceStateStopped = 1,
  eServiceStateStartPending = 2,
  eServiceStateStopPending = 3,
  eServiceStateRunning = 4,
  eServiceStateContinuePending = 5,
  eServiceStatePausePending = 6,
  eServiceStatePaused = 7,
};

// The local recognition service "RecognitionUpdateClientService" as the
// service manager sees it.
class TServiceControl {
 public:
  virtual ~TServiceControl() = default;

  // The state as last known. Called from the user-interface thread every
  // second, so it never waits on the service manager.
  virtual TServiceState State() const = 0;
  // Ask for the service to be started, or stopped and started again. The
  // request runs on its own (asking for elevation where needed); false when it
  // could not even be made.
  virtual bool Start() = 0;
  virtual bool Restart() = 0;
};

inline constexpr const char* kRecognitionServiceName = "RecognitionUpdateClientService";

// The backend the setting ServiceControlBackend names ("systemd" or "pidfile").
std::unique_ptr<TServiceControl> CreateServiceControl();
