#include "platform/ComputerIdentity.h"

#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

QString ComputerName() { return QSysInfo::machineHostName().left(15); }

QString LoginUserName() {
  if (const passwd* entry = getpwuid(getuid())) return QString::fromLocal8Bit(entry->pw_name);
  return qEnvironmentVariable("USER");
}

QString UserSecurityIdentifier() { return QStringLiteral("S-1-22-1-") + QString::number(getuid()); }
