// From Start to the configuration window showing its list (sign-in, list
// request, codec, menu and page build, first paint), against the cloud
// simulator serving 1,000 recognitions on loopback (goal: under 1 s), and the
// phases of that path on their own, to show where the time goes.
#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <memory>

#include "app/VantiroConfiguration2014.h"
#include "app/cloud/IntegrationServiceClient.h"
#include "app/log/LogBook.h"
#include "app/session/Session.h"
#include "comm/Vantiro2014CommunicationJson.h"
#include "tests/e2e/EndToEndEnvironment.h"
#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"

namespace {

constexpr int kRecognitions = 1000;

void EnsureApplication() { EnsureBenchApplication("startup_bench"); }

// The demo state with its first recognition copied to 1,000 of the demo company.
bool WriteLargeState(const QString& aPath) {
  if (QProcess::execute(QStringLiteral(RCT_CLOUD_SIM), {QStringLiteral("--init-demo"), aPath}) != 0) return false;
  QFile file(aPath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
  file.close();
  const QJsonObject model = state.value("Recognitions").toArray().first().toObject();
  QJsonArray recognitions;
  for (int i = 0; i < kRecognitions; ++i) {
    QJsonObject copy = model;
    copy.insert("Id", QUuid::createUuid().toString(QUuid::WithoutBraces));
    copy.insert("ApplicationName", QStringLiteral("Recognition %1").arg(i, 4, 10, QLatin1Char('0')));
    copy.insert("ProgressKey", QUuid::createUuid().toString(QUuid::Id128));
    recognitions.append(copy);
  }
  state.insert("Recognitions", recognitions);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write(QJsonDocument(state).toJson(QJsonDocument::Compact));
  return true;
}

// One simulator for the whole run.
TEndToEndEnvironment& Environment() {
  static TEndToEndEnvironment* environment = [] {
    EnsureApplication();
    auto* created = new TEndToEndEnvironment(QStringList{});
    const QString state = created->Cloud().Folder() + QStringLiteral("/large.json");
    created->Cloud().SetStateFile(state);
    if (!WriteLargeState(state) || !created->Start()) qFatal("the cloud simulator did not start");
    return created;
  }();
  return *environment;
}

void BM_StartToListShown(benchmark::State& aState) {
  Environment();
  for (auto _ : aState) {
    auto controller = std::make_unique<TVantiroConfiguration2014>();
    controller->Start({QStringLiteral("username=demo@example.com"), QStringLiteral("password=demo")});
    TVantiroConfiguration2014ConfigurationForm& form = controller->ConfigurationForm();
    if (!QTest::qWaitForWindowExposed(&form)) aState.SkipWithError("the window was not shown");
    form.repaint();
    aState.PauseTiming();
    if (form.SelectedReplicatorId().isEmpty() && controller->Session().SignInResult().Email.isEmpty())
      aState.SkipWithError("not signed in");
    controller.reset();
    aState.ResumeTiming();
  }
}
BENCHMARK(BM_StartToListShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PhaseSignIn(benchmark::State& aState) {
  Environment();
  TSession session;
  for (auto _ : aState)
    if (!session.SignIn(QStringLiteral("demo@example.com"), QStringLiteral("demo")).isEmpty())
      aState.SkipWithError("sign-in failed");
}
BENCHMARK(BM_PhaseSignIn)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PhaseListRequest(benchmark::State& aState) {
  Environment();
  TSession session;
  session.SignIn(QStringLiteral("demo@example.com"), QStringLiteral("demo"));
  TIntegrationServiceClient client(session.Identity());
  qsizetype bytes = 0;
  for (auto _ : aState) {
    const TIntegrationReply reply = client.Get(client.Url(QStringLiteral("integration"), true), 10000);
    if (!reply.Ok) aState.SkipWithError("the list request failed");
    bytes = reply.Body.size();
  }
  aState.counters["reply_chars"] = double(bytes);
}
BENCHMARK(BM_PhaseListRequest)->Unit(benchmark::kMillisecond)->Iterations(5);

// A success goes to the cloud log with its reply, redacted, as the program logs it.
void BM_PhaseListReplyLogged(benchmark::State& aState) {
  Environment();
  TSession session;
  session.SignIn(QStringLiteral("demo@example.com"), QStringLiteral("demo"));
  TIntegrationServiceClient client(session.Identity());
  const QString url = client.Url(QStringLiteral("integration"), true);
  const QString body = client.Get(url, 10000).Body;
  TLogBook log(session.Identity());
  for (auto _ : aState) {
    log.Log(eVantiro2014CommunicationLogTypeMirako, QStringLiteral("GetUrl=") + url + QStringLiteral("; Response=") + body);
    aState.PauseTiming();
    if (log.ResmoQueue().size() != 1) aState.SkipWithError("nothing was logged");
    log.ClearQueue();
    aState.ResumeTiming();
  }
}
BENCHMARK(BM_PhaseListReplyLogged)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PhaseListRead(benchmark::State& aState) {
  Environment();
  TSession session;
  session.SignIn(QStringLiteral("demo@example.com"), QStringLiteral("demo"));
  TIntegrationServiceClient client(session.Identity());
  const QString body = client.Get(client.Url(QStringLiteral("integration"), true), 10000).Body;
  for (auto _ : aState) {
    auto list = EventReplicatorListResultRecordFromJson(body);
    if (list.InfoRecords.size() < kRecognitions) aState.SkipWithError("short list");
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_PhaseListRead)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PhaseControllerCreate(benchmark::State& aState) {
  Environment();
  for (auto _ : aState) {
    auto controller = std::make_unique<TVantiroConfiguration2014>();
    aState.PauseTiming();
    controller.reset();
    aState.ResumeTiming();
  }
}
BENCHMARK(BM_PhaseControllerCreate)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
