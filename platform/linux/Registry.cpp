#include "platform/Registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>

#include "platform/SystemSettings.h"

namespace {

// Values carry their type as a prefix ("s:", "i:", "b:"), so a value written
// as text never reads back as a number, as in a real registry.
constexpr QChar kString = u's';
constexpr QChar kInteger = u'i';
constexpr QChar kBool = u'b';

QString GroupOf(const QString& aKey) {
  QString group = aKey;
  group.replace(u'\\', u'/');
  while (group.startsWith(u'/')) group.remove(0, 1);
  while (group.endsWith(u'/')) group.chop(1);
  return group;
}

QString ConfigHome() {
  // A relative XDG_CONFIG_HOME is invalid and must be ignored.
  const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
  return !home.isEmpty() && QDir::isAbsolutePath(home) ? home : QDir::homePath() + QStringLiteral("/.config");
}

// The store holds protected secrets: only its owner may enter its folder or
// read its file, from the first byte on. The file is made empty with its final
// mode before QSettings writes to it, as QSettings keeps an existing file's mode.
bool MakePrivateStore(const QString& aFile) {
  const QString folder = QFileInfo(aFile).absolutePath();
  if (!QDir().mkpath(QFileInfo(folder).absolutePath())) return false;
  const QByteArray folderName = QFile::encodeName(folder);
  if (::mkdir(folderName.constData(), 0700) != 0 && errno != EEXIST) return false;
  if (::chmod(folderName.constData(), 0700) != 0) return false;
  const int descriptor = ::open(QFile::encodeName(aFile).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  const bool restricted = ::fchmod(descriptor, 0600) == 0;
  ::close(descriptor);
  return restricted;
}

}  // namespace

TRegistry TRegistry::CurrentUser() {
  return TRegistry(ConfigHome() + QStringLiteral("/recognition-tool/registry.ini"));
}

TRegistry TRegistry::LocalMachine() {
  return TRegistry(TSystemSettings::Value(QStringLiteral("MachineRegistryFile")), false);
}

TRegistry::TRegistry(const QString& aFile, bool aOwnerOnly) : mFile(aFile), mOwnerOnly(aOwnerOnly) {}

QString TRegistry::UninstallKey(const QString& aInstallerId) {
  return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + aInstallerId;
}

bool TRegistry::KeyExists(const QString& aKey) const {
  if (!QFileInfo::exists(mFile)) return false;
  QSettings store(mFile, QSettings::IniFormat);
  store.beginGroup(GroupOf(aKey));
  return !store.childKeys().isEmpty() || !store.childGroups().isEmpty();
}

bool TRegistry::ValueExists(const QString& aKey, const QString& aName) const {
  if (!QFileInfo::exists(mFile)) return false;
  QSettings store(mFile, QSettings::IniFormat);
  return store.contains(GroupOf(aKey) + u'/' + aName);
}

QString TRegistry::ReadTyped(const QString& aKey, const QString& aName, QChar aType, bool& aFound) const {
  aFound = false;
  if (!QFileInfo::exists(mFile)) return {};
  QSettings store(mFile, QSettings::IniFormat);
  const QString value = store.value(GroupOf(aKey) + u'/' + aName).toString();
  if (value.size() < 2 || value[0] != aType || value[1] != u':') return {};
  aFound = true;
  return value.mid(2);
}

QString TRegistry::ReadString(const QString& aKey, const QString& aName, const QString& aDefault) const {
  bool found = false;
  const QString value = ReadTyped(aKey, aName, kString, found);
  return found ? value : aDefault;
}

qint32 TRegistry::ReadInteger(const QString& aKey, const QString& aName, qint32 aDefault) const {
  bool found = false;
  bool ok = false;
  const qint32 value = ReadTyped(aKey, aName, kInteger, found).toInt(&ok);
  return found && ok ? value : aDefault;
}

bool TRegistry::ReadBool(const QString& aKey, const QString& aName, bool aDefault) const {
  bool found = false;
  const QString value = ReadTyped(aKey, aName, kBool, found);
  return found ? value == QLatin1String("1") : aDefault;
}

bool TRegistry::Write(const QString& aKey, const QString& aName, const QString& aTypedValue) {
  if (mFile.isEmpty()) return false;
  if (mOwnerOnly ? !MakePrivateStore(mFile) : !QDir().mkpath(QFileInfo(mFile).absolutePath())) return false;
  QSettings store(mFile, QSettings::IniFormat);
  store.setValue(GroupOf(aKey) + u'/' + aName, aTypedValue);
  store.sync();
  return store.status() == QSettings::NoError;
}

bool TRegistry::WriteString(const QString& aKey, const QString& aName, const QString& aValue) {
  return Write(aKey, aName, QStringLiteral("s:") + aValue);
}

bool TRegistry::WriteInteger(const QString& aKey, const QString& aName, qint32 aValue) {
  return Write(aKey, aName, QStringLiteral("i:") + QString::number(aValue));
}

bool TRegistry::WriteBool(const QString& aKey, const QString& aName, bool aValue) {
  return Write(aKey, aName, aValue ? QStringLiteral("b:1") : QStringLiteral("b:0"));
}

bool TRegistry::DeleteValue(const QString& aKey, const QString& aName) {
  if (!QFileInfo::exists(mFile)) return false;
  QSettings store(mFile, QSettings::IniFormat);
  store.remove(GroupOf(aKey) + u'/' + aName);
  store.sync();
  return store.status() == QSettings::NoError;
}

bool TRegistry::DeleteKey(const QString& aKey) {
  if (!QFileInfo::exists(mFile) || GroupOf(aKey).isEmpty()) return false;
  QSettings store(mFile, QSettings::IniFormat);
  store.remove(GroupOf(aKey));
  store.sync();
  return store.status() == QSettings::NoError;
}
