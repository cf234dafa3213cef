#pragma once

#include <QProcess>
#include <QString>

// The dynamic section of a program or library as readelf prints it, with
// its NEEDED lines; empty when readelf cannot read it.
inline QString DynamicSection(const QString& aFile) {
  QProcess readelf;
  readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), aFile});
  if (!readelf.waitForFinished(30000)) return {};
  return QString::fromUtf8(readelf.readAllStandardOutput());
}
