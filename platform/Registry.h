#pragma once

#include <QString>
#include <QStringList>

// A registry hive: keys named by backslash paths ("Software\Zandel\...")
// holding typed values. Reads never fail the caller: a missing value or one
// of another type gives the default.
class TRegistry {
 public:
  // The current user's hive and the local machine's.
  static TRegistry CurrentUser();
  static TRegistry LocalMachine();
  // aOwnerOnly: the file is kept readable by its owner alone (the user's hive
  // holds protected secrets; the machine's uninstall entries are for everyone).
  explicit TRegistry(const QString& aFile, bool aOwnerOnly = true);

  // The key of an installed program's uninstall entry, by its installer identifier.
  static QString UninstallKey(const QString& aInstallerId);

  bool KeyExists(const QString& aKey) const;
  bool ValueExists(const QString& aKey, const QString& aName) const;

  QString ReadString(const QString& aKey, const QString& aName, const QString& aDefault = {}) const;
  qint32 ReadInteger(const QString& aKey, const QString& aName, qint32 aDefault = 0) const;
  bool ReadBool(const QString& aKey, const QString& aName, bool aDefault = false) const;

  // Writes create the key when needed; false when the store cannot be written.
  bool WriteString(const QString& aKey, const QString& aName, const QString& aValue);
  bool WriteInteger(const QString& aKey, const QString& aName, qint32 aValue);
  bool WriteBool(const QString& aKey, const QString& aName, bool aValue);

  bool DeleteValue(const QString& aKey, const QString& aName);
  bool DeleteKey(const QString& aKey);

  QString File() const { return mFile; }

 private:
  bool Write(const QString& aKey, const QString& aName, const QString& aTypedValue);
  QString ReadTyped(const QString& aKey, const QString& aName, QChar aType, bool& aFound) const;

  QString mFile;
  bool mOwnerOnly = true;
};
