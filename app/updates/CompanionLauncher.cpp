/*
 * Runs programs through one replaceable starter function and turns the error text it returns into
 * a log line. The program folder serves as the working folder of each start. The starting methods
 * return nothing, so a caller that must react to a missing companion has to ask Exists first.
 */
#include "app/updates/CompanionLauncher.h"

#include <QFileInfo>

#include "platform/PrivateAddressPage.h"
#include "platform/ProgramStart.h"

TCompanionLauncher::TStarter TCompanionLauncher::SystemStarter() {
  return [](bool aElevated, const QString& aProgram, const QStringList& aArguments, const QString& aWorkingFolder) {
    return aElevated ? StartProgramElevated(aProgram, aArguments, aWorkingFolder)
                     : StartProgram(aProgram, aArguments, aWorkingFolder);
  };
}

// The starter is settled once here, so the methods call mStarter without testing it. The log
// handler may stay empty; LogFailure tests for that.
TCompanionLauncher::TCompanionLauncher(QString aProgramFolder, TLogHandler aLog, TStarter aStarter)
    : mProgramFolder(std::move(aProgramFolder)),
      mLog(std::move(aLog)),
      mStarter(aStarter ? std::move(aStarter) : SystemStarter()) {}

QString TCompanionLauncher::Path(const char* aFileName) const {
  return mProgramFolder + u'/' + QString::fromLatin1(aFileName);
}

// A folder of that name does not count, while a link to a file does.
bool TCompanionLauncher::Exists(const char* aFileName) const { return QFileInfo(Path(aFileName)).isFile(); }

void TCompanionLauncher::Start(const QString& aProgram, const QStringList& aArguments) const {
  LogFailure(mStarter(false, aProgram, aArguments, mProgramFolder));
}

void TCompanionLauncher::StartElevated(const QString& aProgram, const QStringList& aArguments) const {
  LogFailure(mStarter(true, aProgram, aArguments, mProgramFolder));
}

void TCompanionLauncher::OpenAddress(const QString& aAddress, const QString& aWhat) const {
  // The opener and the browser it starts get only the path of a private page
  // leading to the address: their arguments are readable by every local user.
  QString error;
  // An empty path means the page could not be written, and then nothing is started.
  const QString page = PrivateAddressPage::Write(aAddress, &error);
  if (page.isEmpty()) return LogFailure(aWhat + QStringLiteral(" could not be opened: ") + error);
  // An empty result means only that xdg-open started, not that a browser showed the page.
  if (!mStarter(false, QStringLiteral("xdg-open"), {page}, mProgramFolder).isEmpty())
    LogFailure(aWhat + QStringLiteral(" could not be opened: xdg-open could not be started"));
}

void TCompanionLauncher::LogFailure(const QString& aError) const {
  if (!aError.isEmpty() && mLog) mLog(QStringLiteral("[UPDATES] ") + aError);
}
