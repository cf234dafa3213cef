#pragma once

#include <QString>

class TCompanionLauncher;
class TReplicatorList;

// The Outlook exporter companion: it runs on the computers that created an
// Outlook recognition, and starts with their desktop session when asked to.
class TOutlookExporterControl {
 public:
  // A running exporter listens under this name (and the user id); 18 asks it to quit.
  static constexpr const char* kInstanceName = "VantiroOutlookExporter2016_$$#OE#$$";
  static constexpr int kQuitMessage = 18;

  // aOutlookType: the pool's Outlook data-source type; aAutostartName: the
  // product header + " Outlook Exporter".
  TOutlookExporterControl(TCompanionLauncher& aLauncher, QString aOutlookType, QString aComputerName,
                          QString aAutostartName);

  // Runs the exporter while the list holds an Outlook recognition created on
  // this computer, stops it otherwise; the autostart entry follows.
  void CheckOutlookExporter(const TReplicatorList& aList);
  // aRun: start it (once) or stop it; aUpdateAutostart: also write or delete
  // the autostart entry.
  void UpdateOutlookExporter(bool aRun, bool aUpdateAutostart);

  static bool ExporterRunning();

 private:
  TCompanionLauncher& mLauncher;
  QString mOutlookType;
  QString mComputerName;
  QString mAutostartName;
};
