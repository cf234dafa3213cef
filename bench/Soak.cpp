// The signed-in tool (the real controller and its window) against the cloud
// simulator and the local-service simulator while their faults take turns:
// cloud 500s, garbage, dropped connections, 8-second delays, expired tokens and
// runs of 503s; the local service stopped, restarted and failing its answers.
// Through the window a recognition is switched on and off all along. At the
// end the faults stop and the soak reports memory at the start and the end,
// the window's liveness, whether the list and the service state came back, and
// whether a change the window showed as made was lost. Exit code 0 when all held.
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <cstdio>
#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include "app/VantiroConfiguration2014.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/cloud/RecognitionChanges.h"
#include "app/service/LocalServiceLink.h"
#include "app/session/Session.h"
#include "comm/pipe/RUCSApi.h"
#include "tests/e2e/EndToEndEnvironment.h"
#include "tests/pipe/PipeTestSupport.h"

namespace {

const QString kUser = QStringLiteral("demo@example.com");
const QString kSwitched = QStringLiteral("Monday customers");  // the recognition switched on and off
const QString kLocal = QStringLiteral("Customer list");        // synchronised by the local service

struct TSoakOptions {
  int Minutes = 30;
  int PhaseSeconds = 30;
  int ChangeSeconds = 5;
};

// The cloud faults, one per phase in turn.
const char* const kCloudFaults[] = {
    "fail?count=20&status=500", "garbage?count=20", "drop?count=20",
    "delay?ms=8000&count=3",    "expire-tokens",    "fail?count=40&status=503",
};

enum class TServiceFault { eNone, eStopped, eRestarted, eFailingAnswers };
const TServiceFault kServiceFaults[] = {TServiceFault::eNone, TServiceFault::eStopped, TServiceFault::eRestarted,
                                        TServiceFault::eFailingAnswers};
const char* ServiceFaultName(TServiceFault aFault) {
  switch (aFault) {
    case TServiceFault::eStopped: return "stopped";
    case TServiceFault::eRestarted: return "restarted";
    case TServiceFault::eFailingAnswers: return "failing answers";
    case TServiceFault::eNone: break;
  }
  return "none";
}

qint64 ResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

bool ParseOptions(const QStringList& aArguments, TSoakOptions& aOptions) {
  for (qsizetype i = 1; i < aArguments.size(); ++i) {
    const QString& name = aArguments[i];
    if (name == "--help" || i + 1 >= aArguments.size()) return false;
    bool ok = false;
    const int value = aArguments[++i].toInt(&ok);
    if (!ok || value < 1) return false;
    if (name == "--minutes")
      aOptions.Minutes = value;
    else if (name == "--phase-seconds")
      aOptions.PhaseSeconds = value;
    else if (name == "--change-seconds")
      aOptions.ChangeSeconds = value;
    else
      return false;
  }
  return true;
}

// The local-service simulator, started again whenever the soak asks.
class TServiceProcess {
 public:
  explicit TServiceProcess(QString aStateFile) : mStateFile(std::move(aStateFile)) {}
  void Start(const QString& aLocalRecognition, bool aFailingAnswers) {
    mProgram.reset();
    QStringList arguments{QStringLiteral("--state-file"), mStateFile};
    if (!aLocalRecognition.isEmpty()) arguments << QStringLiteral("--local-recognition") << aLocalRecognition;
    if (aFailingAnswers) arguments << QStringLiteral("--fail-requests") << QStringLiteral("Soak: the service fails");
    mProgram = std::make_unique<TRunningProgram>(QStringLiteral(RCT_LOCAL_SERVICE_SIM), arguments);
  }
  void Signal(int aSignal) const {
    if (mProgram) ::kill(pid_t(mProgram->ProcessId()), aSignal);
  }

 private:
  QString mStateFile;
  std::unique_ptr<TRunningProgram> mProgram;
};

class TSoak {
 public:
  explicit TSoak(const TSoakOptions& aOptions) : mOptions(aOptions) {}
  int Run();

 private:
  bool StartAll();
  void RunPhase(int aPhase);
  void BeginServiceFault(TServiceFault aFault);
  void EndServiceFault(TServiceFault aFault);
  void ChangeThroughTheWindow();
  void RunEventsFor(int aMs);
  bool Recovered(QString& aWhat);
  std::optional<bool> CloudEnabled();
  QString IdOf(const QString& aName) const;
  static void Report(const QString& aLine) {
    std::printf("%s\n", qPrintable(aLine));
    std::fflush(stdout);
  }

  TSoakOptions mOptions;
  TEndToEndEnvironment mEnvironment;
  std::unique_ptr<TServiceProcess> mService;
  std::unique_ptr<TVantiroConfiguration2014> mController;
  QString mSwitchedId;
  QString mLocalId;
  // What the window last showed as made; nullopt until a change showed.
  std::optional<bool> mShownEnabled;
  int mChanges = 0;
  int mChangesShown = 0;
  // Liveness: how late the latest of the events posted to the window ran.
  qint64 mLongestTurnMs = 0;
  int mTurns = 0;
};

bool TSoak::StartAll() {
  if (!mEnvironment.Start()) return false;
  mService = std::make_unique<TServiceProcess>(QString::fromUtf8(mEnvironment.User().Path("service.json")));
  mController = std::make_unique<TVantiroConfiguration2014>();
  // The password through a descriptor, as a user should hand it over: never on a command line.
  int password[2];
  if (pipe(password) != 0) return false;
  const bool written = write(password[1], "demo\n", 5) == 5;
  close(password[1]);
  if (!written) return false;
  mController->Start({QStringLiteral("username=") + kUser, QStringLiteral("--password-fd=%1").arg(password[0])});
  mSwitchedId = IdOf(kSwitched);
  mLocalId = IdOf(kLocal);
  mService->Start(mLocalId, false);
  return !mSwitchedId.isEmpty() &&
         ProcessEventsUntil([this] { return mController->LocalService().RUCSApi().RUCSSignedInAs() == kUser; });
}

QString TSoak::IdOf(const QString& aName) const {
  for (const auto& record : mController->Recognitions().ReplicatorList().Records())
    if (record.ApplicationName == aName) return record.ReplicatorId;
  return {};
}

// Runs the window's event loop, and notes how late an event posted to it
// every 100 ms runs.
void TSoak::RunEventsFor(int aMs) {
  QElapsedTimer span;
  span.start();
  while (span.elapsed() < aMs) {
    QElapsedTimer turn;
    turn.start();
    bool ran = false;
    QObject context;
    QTimer::singleShot(0, &context, [&ran] { ran = true; });
    ProcessEventsUntil([&ran] { return ran; }, std::numeric_limits<int>::max());
    mLongestTurnMs = std::max(mLongestTurnMs, turn.elapsed());
    ++mTurns;
    ProcessEventsFor(100);
  }
}

// Switches the recognition as the window's menu does, and notes what the
// window then shows: a change shown as made must be in the cloud at the end.
void TSoak::ChangeThroughTheWindow() {
  const bool wanted = (mChanges++ % 2) == 0;
  mController->Changes().EnableIntegration(mSwitchedId, wanted);
  const TReplicatorInfoRecord* shown = mController->Recognitions().ReplicatorList().Find(mSwitchedId);
  if (shown && shown->Enabled == wanted) {
    mShownEnabled = wanted;
    ++mChangesShown;
  }
}

void TSoak::BeginServiceFault(TServiceFault aFault) {
  if (aFault == TServiceFault::eStopped) mService->Signal(SIGSTOP);
  if (aFault == TServiceFault::eRestarted) mService->Start(mLocalId, false);
  if (aFault == TServiceFault::eFailingAnswers) mService->Start(mLocalId, true);
}

void TSoak::EndServiceFault(TServiceFault aFault) {
  if (aFault == TServiceFault::eStopped) mService->Signal(SIGCONT);
  if (aFault == TServiceFault::eFailingAnswers) mService->Start(mLocalId, false);
}

void TSoak::RunPhase(int aPhase) {
  const char* cloudFault = kCloudFaults[aPhase % std::size(kCloudFaults)];
  const TServiceFault serviceFault = kServiceFaults[aPhase % std::size(kServiceFaults)];
  mEnvironment.Control(QString::fromLatin1(cloudFault));
  BeginServiceFault(serviceFault);
  for (int elapsed = 0; elapsed < mOptions.PhaseSeconds; elapsed += mOptions.ChangeSeconds) {
    ChangeThroughTheWindow();
    RunEventsFor(mOptions.ChangeSeconds * 1000);
  }
  EndServiceFault(serviceFault);
  mEnvironment.Control(QStringLiteral("reset"));
  Report(QStringLiteral("phase %1: cloud %2, service %3; memory %4 KiB, list %5, service signed in as \"%6\"")
             .arg(aPhase + 1)
             .arg(QString::fromLatin1(cloudFault), QString::fromLatin1(ServiceFaultName(serviceFault)))
             .arg(ResidentKiB())
             .arg(mController->Recognitions().ReplicatorList().Count())
             .arg(mController->LocalService().RUCSApi().RUCSSignedInAs()));
}

std::optional<bool> TSoak::CloudEnabled() {
  const QJsonArray recognitions =
      QJsonDocument::fromJson(mEnvironment.ControlText(QStringLiteral("state")).toUtf8())["State"]["Recognitions"].toArray();
  for (const QJsonValue& recognition : recognitions)
    if (recognition["Id"].toString() == mSwitchedId) return recognition["Enabled"].toBool();
  return std::nullopt;
}

// With the faults gone, the list and the service state come back within two minutes.
bool TSoak::Recovered(QString& aWhat) {
  QElapsedTimer waited;
  waited.start();
  const auto listBack = [this] {
    return mController->Recognitions().MirakoState() == eMirakoStateOK &&
           mController->Recognitions().ReplicatorList().Find(mSwitchedId) != nullptr;
  };
  const auto serviceBack = [this] { return mController->LocalService().RUCSApi().RUCSSignedInAs() == kUser; };
  while (!(listBack() && serviceBack()) && waited.elapsed() < 120000) RunEventsFor(1000);
  aWhat = QStringLiteral("list %1 after %2 s, service state %3")
              .arg(listBack() ? "back" : "NOT back")
              .arg(waited.elapsed() / 1000)
              .arg(serviceBack() ? "back" : "NOT back");
  return listBack() && serviceBack();
}

int TSoak::Run() {
  if (!StartAll()) {
    Report(QStringLiteral("the simulators or the tool did not start: ") + mEnvironment.Cloud().Errors());
    return 2;
  }
  const qint64 startKiB = ResidentKiB();
  Report(QStringLiteral("start: memory %1 KiB, %2 recognitions").arg(startKiB).arg(mController->Recognitions().ReplicatorList().Count()));
  QElapsedTimer soak;
  soak.start();
  for (int phase = 0; soak.elapsed() < qint64(mOptions.Minutes) * 60000; ++phase) RunPhase(phase);

  QString recovery;
  const bool recovered = Recovered(recovery);
  const qint64 endKiB = ResidentKiB();
  const std::optional<bool> cloudEnabled = CloudEnabled();
  const bool changeKept = !mShownEnabled || cloudEnabled == mShownEnabled;
  Report(QStringLiteral("end after %1 min: memory %2 KiB (start %3 KiB, %4%5 KiB)")
             .arg(soak.elapsed() / 60000)
             .arg(endKiB)
             .arg(startKiB)
             .arg(endKiB >= startKiB ? "+" : "")
             .arg(endKiB - startKiB));
  Report(QStringLiteral("liveness: %1 turns of the window's event loop, the latest ran %2 ms after it was posted")
             .arg(mTurns)
             .arg(mLongestTurnMs));
  Report(QStringLiteral("recovery: ") + recovery);
  Report(QStringLiteral("changes through the window: %1 made, %2 shown as made; the last shown (%3) is %4 the cloud")
             .arg(mChanges)
             .arg(mChangesShown)
             .arg(mShownEnabled ? (*mShownEnabled ? "enabled" : "disabled") : "none")
             .arg(changeKept ? "in" : "NOT in"));
  return recovered && changeKept ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  TSoakOptions options;
  if (!ParseOptions(application.arguments(), options)) {
    std::fprintf(stderr, "usage: soak [--minutes N (30)] [--phase-seconds N (30)] [--change-seconds N (5)]\n");
    return 2;
  }
  return TSoak(options).Run();
}
