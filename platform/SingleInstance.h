#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "platform/MessageWindow.h"

class QSocketNotifier;

// One running instance per user and window class. The guard listens before
// anything else starts, so a later start finds it even while it signs in;
// that start hands it a message number and exits. Plain local sockets with
// the event loop's notifiers: Qt's network module (and the Kerberos and
// GSSAPI libraries it brings) would be loaded at every start for this alone.
class TSingleInstanceGuard {
 public:
  explicit TSingleInstanceGuard(const QString& aWindowClassName);
  ~TSingleInstanceGuard();
  TSingleInstanceGuard(const TSingleInstanceGuard&) = delete;
  TSingleInstanceGuard& operator=(const TSingleInstanceGuard&) = delete;

  // True when a running instance took aMessage.
  bool SignalRunningInstance(int aMessage) const;
  // Become the running instance; false when another one is (or the socket cannot be made).
  bool Listen();
  // Where messages from later starts go; those that came before are handed over now.
  void SetTarget(TMessageWindow::THandle aWindow);

  // Empty when no private folder for the socket could be had.
  QString ServerName() const { return mServerName; }

 private:
  struct TLaterStart;

  bool Bind();
  void AcceptLaterStarts();
  void ReadFrom(TLaterStart& aStart);
  void Deliver(int aMessage);

  QString mServerName;
  int mListening = -1;
  std::unique_ptr<QSocketNotifier> mAcceptNotifier;
  std::vector<std::unique_ptr<TLaterStart>> mLaterStarts;
  TMessageWindow::THandle mTarget = 0;
  QList<int> mWaiting;
};
