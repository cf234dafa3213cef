// A stand-in for the companion programs. It appends what it was started with
// to "<its own path>.calls" (one JSON object a line): argv[0], the arguments,
// the working folder and whether the recording pkexec started it. Named
// "OutlookExporter", it then holds the exporter's single-instance name until
// message 18 asks it to quit.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "platform/CompanionFiles.h"
#include "app/updates/OutlookExporterControl.h"
#include "platform/MessageWindow.h"
#include "platform/SingleInstance.h"

namespace {

constexpr int kGiveUpMs = 120000;

void Append(const QString& aFile, const QJsonObject& aRecord) {
  QFile file(aFile);
  if (file.open(QIODevice::Append)) file.write(QJsonDocument(aRecord).toJson(QJsonDocument::Compact) + '\n');
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  const QString calls = self + QStringLiteral(".calls");
  QJsonArray arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const bool exporter = QFileInfo(self).fileName() == QLatin1String(TCompanionFiles::kOutlookExporter);

  TSingleInstanceGuard guard(QString::fromLatin1(TOutlookExporterControl::kInstanceName));
  const bool listening = exporter && guard.Listen();
  Append(calls, {{"Program", QString::fromLocal8Bit(argv[0])},
                 {"Arguments", arguments},
                 {"WorkingFolder", QDir::currentPath()},
                 {"Elevated", qgetenv("RCT_STANDIN_PKEXEC") == "1"},
                 {"Listening", listening}});
  if (!listening) return 0;

  TMessageWindow window;
  window.SetHandler([&](int aMessage, qintptr, qintptr) {
    if (aMessage != TOutlookExporterControl::kQuitMessage) return false;
    Append(calls, {{"Quit", true}});
    application.quit();
    return true;
  });
  guard.SetTarget(window.Handle());
  // A test that failed midway never leaves it behind for long.
  QTimer::singleShot(kGiveUpMs, &application, &QCoreApplication::quit);
  return application.exec();
}
