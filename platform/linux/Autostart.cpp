#include "platform/Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// A value of a desktop entry: one line, backslashes and line breaks escaped.
QString EntryValue(QString aText) {
  aText.replace(u'\\', QStringLiteral("\\\\"));
  aText.replace(u'\n', QStringLiteral("\\n"));
  aText.replace(u'\r', QStringLiteral("\\r"));
  aText.replace(u'\t', QStringLiteral("\\t"));
  return aText;
}

// The program as the Exec key quotes it: inside double quotes, '"', '`', '$'
// and '\' are escaped, and '%' is doubled so it is no field code.
QString QuotedExec(const QString& aProgram) {
  QString quoted;
  for (const QChar c : aProgram) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    if (c == u'%') quoted += u'%';
    quoted += c;
  }
  return EntryValue(u'"' + quoted + u'"');
}

}  // namespace

QString AutostartEntryFile(const QString& aName) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/") +
         aName + QStringLiteral(".desktop");
}

bool WriteAutostartEntry(const QString& aName, const QString& aProgram) {
  const QString path = AutostartEntryFile(aName);
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + EntryValue(aName) +
                        QStringLiteral("\nExec=") + QuotedExec(aProgram) +
                        QStringLiteral("\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
  file.write(entry.toUtf8());
  return file.commit();
}

bool DeleteAutostartEntry(const QString& aName) {
  const QString path = AutostartEntryFile(aName);
  return !QFileInfo::exists(path) || QFile::remove(path);
}
