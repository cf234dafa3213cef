#pragma once

// The companion programs lie in the program's folder under these names.
struct TCompanionFiles {
  static constexpr const char* kUpdater = "Updater";
  static constexpr const char* kOutlookExporter = "OutlookExporter";
};
