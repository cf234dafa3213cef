#include "packaging/MachineSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "platform/DataProtection.h"
#include "platform/Registry.h"
#include "platform/SystemSettings.h"

namespace {

constexpr mode_t kWorldReadable = 0644;
constexpr mode_t kFolderMode = 0755;
// Every local user creates a socket in the pipe folder's "users"; the sticky
// bit keeps anyone from removing another's. The service's socket lies in the
// pipe folder itself, which nobody else may write.
constexpr mode_t kUserPipeFolderMode = 01777;

bool SetMode(const QString& aPath, mode_t aMode) { return ::chmod(QFile::encodeName(aPath).constData(), aMode) == 0; }

QString Setting(const char* aKey) { return TSystemSettings::Value(QString::fromLatin1(aKey)); }

}  // namespace

QString TMachineSetup::UninstallKey() {
  return TRegistry::UninstallKey(Setting("ToolInstallerId"));
}

QString TMachineSetup::Install(const QString& aVersion) {
  for (const QString& error : {WriteUninstallEntry(aVersion), MakePipeFolder(), MakeMachineKey()})
    if (!error.isEmpty()) return error;
  return {};
}

QString TMachineSetup::Remove() {
  TRegistry machine = TRegistry::LocalMachine();
  if (!machine.KeyExists(UninstallKey())) return {};
  return machine.DeleteKey(UninstallKey()) ? QString() : QStringLiteral("cannot delete the uninstall entry");
}

QString TMachineSetup::WriteUninstallEntry(const QString& aVersion) {
  TRegistry machine = TRegistry::LocalMachine();
  const QString key = UninstallKey();
  const bool written = machine.WriteString(key, QStringLiteral("DisplayName"), QStringLiteral("Recognition Configuration Tool")) &&
                       machine.WriteString(key, QStringLiteral("InstallLocation"), TSystemSettings::ProgramFolder()) &&
                       machine.WriteString(key, QStringLiteral("DisplayVersion"), aVersion);
  // The store restricts its file to the owner; the machine hive holds no
  // secrets and every user's copy of the program reads it.
  const QString file = Setting("MachineRegistryFile");
  if (!written || !SetMode(file, kWorldReadable)) return QStringLiteral("cannot write the uninstall entry to ") + file;
  return {};
}

QString TMachineSetup::MakePipeFolder() {
  const QString folder = Setting("PipeFolder");
  const QString users = folder + QStringLiteral("/users");  // as the pipe library names it
  if (!QDir().mkpath(users) || !SetMode(folder, kFolderMode) || !SetMode(users, kUserPipeFolderMode))
    return QStringLiteral("cannot make the pipe folder ") + folder;
  return {};
}

// The program makes the key on first use too, but only root may write its
// folder; a round trip proves the key is one the program accepts.
QString TMachineSetup::MakeMachineKey() {
  const QString file = Setting("MachineKeyFile");
  const QString folder = QFileInfo(file).absolutePath();
  const QByteArray probe = QByteArrayLiteral("machine key check");
  const bool usable = QDir().mkpath(folder) && SetMode(folder, kFolderMode) &&
                      UnprotectData(ProtectData(probe, {}, eDataProtectionScopeMachine), {},
                                    eDataProtectionScopeMachine) == probe;
  // A restrictive umask must not hide the key from the users and the service.
  if (!usable || !SetMode(file, kWorldReadable)) return QStringLiteral("cannot make the machine key ") + file;
  return {};
}
