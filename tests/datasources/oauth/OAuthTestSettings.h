#pragma once

#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include "platform/SystemSettings.h"

// The build tree's settings (development trust) plus a test's own keys, in a
// file of its own that the program reads while the object lives.
class TOAuthTestSettings {
 public:
  explicit TOAuthTestSettings(const QList<QPair<QString, QString>>& aValues) {
    QFile base(QStringLiteral(RCT_BIN_DIR "/settings.ini"));
    QByteArray text = base.open(QIODevice::ReadOnly) ? base.readAll() : QByteArray();
    if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
    for (const auto& [key, value] : aValues) text += key.toUtf8() + "=\"" + value.toUtf8() + "\"\n";
    QFile file(Path());
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    file.close();
    qputenv("RCT_SETTINGS_FILE", Path().toUtf8());
    TSystemSettings::Reload();
  }
  ~TOAuthTestSettings() {
    qunsetenv("RCT_SETTINGS_FILE");
    TSystemSettings::Reload();
  }
  QString Path() const { return mFolder.path() + QStringLiteral("/settings.ini"); }

 private:
  QTemporaryDir mFolder;
};
