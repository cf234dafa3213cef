#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The package this build makes, unpacked with dpkg-deb into a temporary root
// as dpkg would place it, with the installed settings rebased into that root.
class TUnpackedPackage {
 public:
  static QString DebFile() { return QStringLiteral(RCT_PACKAGE_DEB); }
  // A field of the package's control file ("Version", "Depends").
  static QString ControlField(const QString& aField);

  bool Unpack();
  QString Error() const { return mError; }

  // aPath is absolute as installed ("/usr/bin/..."); the answer lies in the root.
  QString Path(const QString& aPath) const { return mRoot.path() + aPath; }
  QString ProgramFolder() const { return Path(QStringLiteral(RCT_INSTALLED_PROGRAM_DIR)); }

  // Writes the package's settings.ini with its absolute paths moved into the
  // root, plus aExtra lines, and returns the file's path.
  QString WriteRootedSettings(const QStringList& aExtra);

  // Runs an installed program (RCT_SETTINGS_FILE as in this process); its exit
  // code, or -1 when it did not finish.
  int Run(const QString& aInstalledProgram, const QStringList& aArguments);

 private:
  QTemporaryDir mRoot;
  QString mError;
};
