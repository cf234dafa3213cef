#include <QCoreApplication>
#include <cstdio>

#include "packaging/MachineSetup.h"

// machine-setup install|remove: run by the package's maintainer scripts.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const QString command = arguments.value(1);
  QString error;
  if (command == QLatin1String("install"))
    error = TMachineSetup::Install(QStringLiteral(RCT_PRODUCT_VERSION));
  else if (command == QLatin1String("remove"))
    error = TMachineSetup::Remove();
  else
    error = QStringLiteral("usage: machine-setup install|remove");
  if (error.isEmpty()) return 0;
  std::fprintf(stderr, "machine-setup: %s\n", qPrintable(error));
  return 1;
}
