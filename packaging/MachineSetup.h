#pragma once

#include <QString>

// The machine-wide files of an installed copy, made and removed by the
// package's maintainer scripts through the program's own settings, store and
// key code, so both always agree on every path and format.
class TMachineSetup {
 public:
  // Each returns an empty text on success, else what failed.
  // Writes the uninstall entry with aVersion, makes the pipe folder and the machine key.
  static QString Install(const QString& aVersion);
  // Deletes the uninstall entry; the machine key and the pipe folder stay.
  static QString Remove();

  static QString UninstallKey();

 private:
  static QString WriteUninstallEntry(const QString& aVersion);
  static QString MakePipeFolder();
  static QString MakeMachineKey();
};
