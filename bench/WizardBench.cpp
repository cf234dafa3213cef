// A new recognition wizard run up to the listed applications, with 200 presets
// that have icons (goal: under 150 ms).
#include <benchmark/benchmark.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "bench/BenchApplication.h"
#include "wizard/VantiroConfiguration2014WizardForm.h"

namespace {

constexpr int kPresetCount = 200;

const QTemporaryDir& PresetFolder() {
  static QTemporaryDir* folder = [] {
    auto* made = new QTemporaryDir;
    QImage icon(64, 64, QImage::Format_RGB32);
    for (int i = 0; i < kPresetCount; ++i) {
      const QString name = QStringLiteral("Application %1").arg(i, 3, 10, QLatin1Char('0'));
      QFile xml(QDir(made->path()).filePath(name + QStringLiteral(".xml")));
      xml.open(QIODevice::WriteOnly);
      xml.write("<application><datasource><id>Main</id><type>Pipedrive2024</type></datasource></application>");
      icon.fill(QColor::fromHsv(i % 360, 200, 200));
      icon.save(QDir(made->path()).filePath(name + QStringLiteral(".png")), "PNG");
    }
    return made;
  }();
  return *folder;
}

void BM_NewRunToTheListedApplications(benchmark::State& aState) {
  EnsureBenchApplication("wizard_bench");
  TVantiroConfiguration2014WizardForm form;
  form.SetApplicationFolder(PresetFolder().path());
  for (auto _ : aState) {
    form.CreateReplicator();
    form.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.VisibleStep());
  }
}
BENCHMARK(BM_NewRunToTheListedApplications)->Unit(benchmark::kMillisecond);

}  // namespace
