#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "platform/MessageWindow.h"

class QLocalServer;

// One running instance per user and window class. The guard listens before
// anything else starts, so a later start finds it even while it signs in;
// that start hands it a message number and exits.
class TSingleInstanceGuard {
 public:
  explicit TSingleInstanceGuard(const QString& aWindowClassName);
  ~TSingleInstanceGuard();

  // True when a running instance took aMessage.
  bool SignalRunningInstance(int aMessage) const;
  // Become the running instance; false when another one is (or the socket cannot be made).
  bool Listen();
  // Where messages from later starts go; those that came before are handed over now.
  void SetTarget(TMessageWindow::THandle aWindow);

  // Empty when no private folder for the socket could be had.
  QString ServerName() const { return mServerName; }

 private:
  void Deliver(int aMessage);

  QString mServerName;
  std::unique_ptr<QLocalServer> mServer;
  TMessageWindow::THandle mTarget = 0;
  QList<int> mWaiting;
};
