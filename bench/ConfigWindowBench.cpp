// Rebuilding the configuration window's menu and page when a recognition list
// of 1,000 arrives (goal: under 50 ms).
#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"

#include <QApplication>

#include "ui/config/VantiroConfiguration2014ConfigurationForm.h"

namespace {

using TRecord = TVantiro2014CommunicationEventReplicatorInfoRecord;

void EnsureApplication() { EnsureBenchApplication("config_window_bench"); }

QList<TRecord> Recognitions(int aCount) {
  QList<TRecord> records;
  for (int i = 0; i < aCount; ++i) {
    TRecord record;
    record.ReplicatorId = QStringLiteral("{%1-recognition}").arg(i, 8, 10, QLatin1Char('0'));
    record.ApplicationName = QStringLiteral("Recognition %1").arg(i);
    record.Enabled = i % 4 != 0;
    record.CloudSync = true;
    record.AutoUpdateFlags = QStringLiteral("day");
    record.NotificationTemplate.Header = QStringLiteral("Incoming call");
    record.NotificationTemplate.Body = {QStringLiteral("$(Name) - $(Company)"), QStringLiteral("#(Caller number)")};
    record.Scripts.resize(2);
    records.append(record);
  }
  return records;
}

void Wire(TVantiroConfiguration2014ConfigurationForm& aForm, const QList<TRecord>& aRecords,
          const QHash<QString, qsizetype>& aIndex, const int& aListed) {
  aForm.SetOnGetReplicatorCount([&aListed] { return aListed; });
  aForm.SetOnGetReplicatorId([&aRecords](int aPosition) { return aRecords[aPosition].ReplicatorId; });
  aForm.SetOnGetReplicatorInfoRecord([&aRecords, &aIndex](const QString& aId) {
    const auto found = aIndex.constFind(aId);
    return found == aIndex.constEnd() ? TRecord() : aRecords[*found];
  });
  aForm.SetOnGetRUCSState([] { return 4; });
}

enum TRun { eRunSameList, eRunSameListAndPaint, eRunFromEmptyList };

void RepaintRecognitions(benchmark::State& aState, TRun aRun) {
  EnsureApplication();
  const QList<TRecord> records = Recognitions(int(aState.range(0)));
  QHash<QString, qsizetype> index;
  for (qsizetype i = 0; i < records.size(); ++i) index.insert(records[i].ReplicatorId, i);
  TConfigurationFormSettings settings;
  settings.Application = QStringLiteral("Recognition Configuration Tool");
  TVantiroConfiguration2014ConfigurationForm form(settings);
  int listed = int(records.size());
  Wire(form, records, index, listed);
  form.Initialize();
  form.RepaintReplicators();
  form.StateSignedIn();
  form.SelectReplicator(records[records.size() / 2].ReplicatorId, -1);
  QApplication::processEvents();
  for (auto _ : aState) {
    if (aRun == eRunFromEmptyList) {
      // The menu's entries are all new when the previous list was empty.
      aState.PauseTiming();
      listed = 0;
      form.RepaintReplicators();
      QApplication::processEvents();
      listed = int(records.size());
      aState.ResumeTiming();
    }
    form.RepaintReplicators();
    if (aRun != eRunSameList) QApplication::processEvents();
  }
  aState.SetItemsProcessed(aState.iterations() * aState.range(0));
}

void BM_RepaintReplicators(benchmark::State& aState) { RepaintRecognitions(aState, eRunSameList); }
void BM_RepaintReplicatorsAndPaint(benchmark::State& aState) { RepaintRecognitions(aState, eRunSameListAndPaint); }
void BM_RepaintReplicatorsFromEmpty(benchmark::State& aState) { RepaintRecognitions(aState, eRunFromEmptyList); }

}  // namespace

BENCHMARK(BM_RepaintReplicators)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintReplicatorsAndPaint)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintReplicatorsFromEmpty)->Arg(1000)->Unit(benchmark::kMillisecond);
