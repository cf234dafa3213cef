#pragma once

#include <QString>
#include <QStringList>

// The value of a name=value switch. The first argument whose name (the part
// before the first "=") equals aName, or aName preceded by "-" or "/", in any
// letter case, gives the text after the "="; no match gives an empty text.
QString CommandLineSwitch(const QStringList& aArguments, const QString& aName);

// The credentials given at start. The password comes from the descriptor
// named by "--password-fd=N" (0 is standard input) when that switch is
// there; otherwise from the "password" switch, which every local user can
// read in the process's arguments: PasswordOnCommandLine says so, for a
// warning.
struct TStartCredentials {
  QString Username;
  QString Password;
  bool PasswordOnCommandLine = false;
};
TStartCredentials StartCredentials(const QStringList& aArguments);
