#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starts the companion programs that lie in the program's folder, and opens
// addresses in the user's browser. Nothing here asks or shows: a start that
// fails is logged, never reported to the user.
class TCompanionLauncher {
 public:
  using TLogHandler = std::function<void(const QString& aLine)>;
  // Starts a program; gives an empty text or, in English, why it did not start.
  using TStarter = std::function<QString(bool aElevated, const QString& aProgram, const QStringList& aArguments,
                                         const QString& aWorkingFolder)>;

  // The operating system's starter (pkexec for elevated starts).
  static TStarter SystemStarter();

  // An empty aStarter is the system's.
  TCompanionLauncher(QString aProgramFolder, TLogHandler aLog, TStarter aStarter = {});

  QString ProgramFolder() const { return mProgramFolder; }
  // The companion's path in the program's folder.
  QString Path(const char* aFileName) const;
  bool Exists(const char* aFileName) const;

  // One argument per element, in the program's folder.
  void Start(const QString& aProgram, const QStringList& aArguments) const;
  void StartElevated(const QString& aProgram, const QStringList& aArguments) const;
  // aWhat names the address in the log, which never holds the address itself
  // (it may carry a token); nor does the opener's command line (PrivateAddressPage).
  void OpenAddress(const QString& aAddress, const QString& aWhat) const;

 private:
  void LogFailure(const QString& aError) const;

  QString mProgramFolder;
  TLogHandler mLog;
  TStarter mStarter;
};
