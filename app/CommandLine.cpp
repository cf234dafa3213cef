#include "app/CommandLine.h"

#include "platform/SecretInput.h"

QString CommandLineSwitch(const QStringList& aArguments, const QString& aName) {
  for (const QString& argument : aArguments) {
    const qsizetype equals = argument.indexOf(u'=');
    const QString name = equals < 0 ? argument : argument.left(equals);
    const bool matches = name.compare(aName, Qt::CaseInsensitive) == 0 ||
                         ((name.startsWith(u'-') || name.startsWith(u'/')) &&
                          name.mid(1).compare(aName, Qt::CaseInsensitive) == 0);
    if (matches) return equals < 0 ? QString() : argument.mid(equals + 1);
  }
  return {};
}

TStartCredentials StartCredentials(const QStringList& aArguments) {
  TStartCredentials credentials;
  credentials.Username = CommandLineSwitch(aArguments, QStringLiteral("username"));
  // "--password-fd" is "-password-fd" behind the usual "-".
  const QString descriptor = CommandLineSwitch(aArguments, QStringLiteral("-password-fd"));
  if (!descriptor.isEmpty()) {
    bool number = false;
    const int fd = descriptor.toInt(&number);
    if (number) credentials.Password = ReadSecretLine(fd).value_or(QString());
    return credentials;
  }
  credentials.Password = CommandLineSwitch(aArguments, QStringLiteral("password"));
  credentials.PasswordOnCommandLine = !credentials.Password.isEmpty();
  return credentials;
}
