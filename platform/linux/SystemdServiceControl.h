#pragma once

#include <QElapsedTimer>
#include <memory>

#include "platform/ServiceControl.h"

class QProcess;

// The service as a systemd unit: its state from "systemctl show", start and
// restart through systemctl, which asks polkit for the right to do so.
class TSystemdServiceControl : public TServiceControl {
 public:
  // How long systemctl may take to answer before it is given up on.
  static constexpr int kQueryTimeoutMs = 5000;
  // The least time between two questions.
  static constexpr int kQueryIntervalMs = 1000;

  explicit TSystemdServiceControl(const QString& aUnit = QString::fromLatin1(kRecognitionServiceName));
  ~TSystemdServiceControl() override;

  // The last state systemd reported (unknown until it first answers). Asks
  // again in the background, through the event loop, when the last question
  // is a second old; never waits for the answer.
  TServiceState State() const override;
  bool Start() override;
  bool Restart() override;

  // The state that "systemctl show -p ActiveState,SubState,LoadState" output stands for.
  static TServiceState StateFromShow(const QString& aOutput);

 private:
  void Ask() const;
  void Answered() const;
  bool Run(const QString& aVerb);

  QString mUnit;
  mutable std::unique_ptr<QProcess> mQuery;
  mutable QElapsedTimer mLastAsked;
  mutable TServiceState mState = eServiceStateUnknown;
};
