/*
 * Hands out a remembered unit state at once and refreshes it in the background with a systemctl
 * process. A call to State() may start a question, kill an overdue one or do neither. The signals
 * of the process, delivered by the event loop, then update the remembered state, so it moves on
 * only while State() is called and the loop runs. Start() and Restart() launch detached processes
 * and leave that state alone.
 */
#include "platform/linux/SystemdServiceControl.h"

#include <QHash>
#include <QProcess>
#include <QStringList>

namespace {

QHash<QString, QString> Properties(const QString& aOutput) {
  QHash<QString, QString> properties;
  for (const QString& line : aOutput.split(u'\n', Qt::SkipEmptyParts)) {
    const qsizetype equals = line.indexOf(u'=');
    // Splitting at the first equals sign keeps later ones in the value; a line without a sign or
    // without a name is dropped.
    if (equals > 0) properties.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
  }
  return properties;
}

}  // namespace

TSystemdServiceControl::TSystemdServiceControl(const QString& aUnit) : mUnit(aUnit) {}

// The handlers capture this and write mState, which is already gone when mQuery is destroyed, so
// they are cut off first.
TSystemdServiceControl::~TSystemdServiceControl() {
  // A question still open is killed with its process object, unanswered.
  if (mQuery) mQuery->disconnect();
}

TServiceState TSystemdServiceControl::StateFromShow(const QString& aOutput) {
  const QHash<QString, QString> properties = Properties(aOutput);
  // Checked first because systemd calls a unit it cannot find "inactive", which would otherwise
  // read as stopped.
  if (properties.value(QStringLiteral("LoadState")) != QLatin1String("loaded")) return eServiceStateUnknown;
  const QString active = properties.value(QStringLiteral("ActiveState"));
  const QString sub = properties.value(QStringLiteral("SubState"));
  if (active == QLatin1String("active") || active == QLatin1String("reloading")) return eServiceStateRunning;
  // "auto-restart" means the last run has ended and systemd waits before the next one, so nothing
  // is running yet.
  if (active == QLatin1String("activating"))
    return sub == QLatin1String("auto-restart") ? eServiceStateStopped : eServiceStateStartPending;
  if (active == QLatin1String("deactivating")) return eServiceStateStopPending;
  if (active == QLatin1String("inactive") || active == QLatin1String("failed")) return eServiceStateStopped;
  return eServiceStateUnknown;
}

TServiceState TSystemdServiceControl::State() const {
  const bool asking = mQuery && mQuery->state() != QProcess::NotRunning;
  if (asking && mLastAsked.hasExpired(kQueryTimeoutMs)) {
    mQuery->kill();  // its end is reported through Answered
  } else if (!asking && (!mLastAsked.isValid() || mLastAsked.hasExpired(kQueryIntervalMs))) {
    Ask();
  }
  return mState;
}

void TSystemdServiceControl::Ask() const {
  if (!mQuery) {
    mQuery = std::make_unique<QProcess>();
    QObject::connect(mQuery.get(), &QProcess::finished, [this] { Answered(); });
    // A process that fails to start never emits finished, so Answered() would not hear of it.
    QObject::connect(mQuery.get(), &QProcess::errorOccurred, [this](QProcess::ProcessError aError) {
      if (aError == QProcess::FailedToStart) mState = eServiceStateUnknown;
    });
  }
  // Started before the process, so a failed launch also waits out the interval instead of being
  // repeated at every call.
  mLastAsked.start();
  mQuery->start(QStringLiteral("systemctl"), {QStringLiteral("show"), QStringLiteral("--property=ActiveState"),
                                              QStringLiteral("--property=SubState"),
                                              QStringLiteral("--property=LoadState"), QStringLiteral("--"), mUnit});
}

void TSystemdServiceControl::Answered() const {
  // A killed systemctl counts as a crash exit, so a timeout ends as unknown.
  const bool answered = mQuery->exitStatus() == QProcess::NormalExit && mQuery->exitCode() == 0;
  mState = answered ? StateFromShow(QString::fromUtf8(mQuery->readAllStandardOutput())) : eServiceStateUnknown;
}

bool TSystemdServiceControl::Start() { return Run(QStringLiteral("start")); }

bool TSystemdServiceControl::Restart() { return Run(QStringLiteral("restart")); }

// True means that systemctl was launched, not that the unit has changed its state.
bool TSystemdServiceControl::Run(const QString& aVerb) {
  // Detached: polkit may ask the user for a password meanwhile.
  return QProcess::startDetached(QStringLiteral("systemctl"), {aVerb, QStringLiteral("--"), mUnit});
}
