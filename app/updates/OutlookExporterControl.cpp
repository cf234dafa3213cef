/*
 * Keeps the Outlook exporter's process and its autostart entry in step with the recognition list.
 * CheckOutlookExporter reduces the list to a yes or no, and UpdateOutlookExporter then starts the
 * program through the launcher or asks a running one to quit through its single-instance name.
 */
#include "app/updates/OutlookExporterControl.h"

#include <algorithm>

#include "app/cloud/ReplicatorList.h"
#include "platform/CompanionFiles.h"
#include "app/updates/CompanionLauncher.h"
#include "platform/Autostart.h"
#include "platform/SingleInstance.h"

namespace {

TSingleInstanceGuard ExporterInstance() {
  return TSingleInstanceGuard(QString::fromLatin1(TOutlookExporterControl::kInstanceName));
}

}  // namespace

TOutlookExporterControl::TOutlookExporterControl(TCompanionLauncher& aLauncher, QString aOutlookType,
                                                 QString aComputerName, QString aAutostartName)
    : mLauncher(aLauncher),
      mOutlookType(std::move(aOutlookType)),
      mComputerName(std::move(aComputerName)),
      mAutostartName(std::move(aAutostartName)) {}

void TOutlookExporterControl::CheckOutlookExporter(const TReplicatorList& aList) {
  const auto& records = aList.Records();
  // One record must match in both type and computer. An empty list gives false, which stops the
  // exporter and deletes its autostart entry.
  const bool ours = std::any_of(records.begin(), records.end(), [this](const auto& aRecord) {
    return aRecord.DatasourceType == mOutlookType && aRecord.CreatorComputerName == mComputerName;
  });
  UpdateOutlookExporter(ours, true);
}

void TOutlookExporterControl::UpdateOutlookExporter(bool aRun, bool aUpdateAutostart) {
  const QString exporter = mLauncher.Path(TCompanionFiles::kOutlookExporter);
  if (aRun) {
    // Without the exporter's file the autostart entry is left as it was, neither written nor
    // deleted.
    if (!mLauncher.Exists(TCompanionFiles::kOutlookExporter)) return;
    if (!ExporterRunning()) mLauncher.Start(exporter, {});
    if (aUpdateAutostart) WriteAutostartEntry(mAutostartName, exporter);
    return;
  }
  // The result is ignored: when no exporter is running there is nothing to stop.
  ExporterInstance().SignalRunningInstance(kQuitMessage);
  if (aUpdateAutostart) DeleteAutostartEntry(mAutostartName);
}

// A connection alone says so: message 0 is never delivered.
bool TOutlookExporterControl::ExporterRunning() { return ExporterInstance().SignalRunningInstance(0); }
