#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <functional>

#include "tests/EventLoopWait.h"

// The companion stand-in (CompanionStandIn.cpp) and a recording pkexec, as
// the tests put them into a temporary program folder and onto PATH.
namespace StandIn {

inline const QString kProgram = QStringLiteral(RCT_COMPANION_STANDIN);

// Waits with the event loop running; true when aDone came true.
inline bool WaitUntil(const std::function<bool()>& aDone, int aMs = kEventLoopWaitMs) {
  return ProcessEventsUntil(aDone, aMs);
}

// Copies the stand-in to aPath.
inline bool Install(const QString& aPath) {
  QFile::remove(aPath);
  return QFile::copy(kProgram, aPath) &&
         QFile::setPermissions(aPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

inline bool WriteScript(const QString& aPath, const QByteArray& aText) {
  QFile file(aPath);
  if (!file.open(QIODevice::WriteOnly) || file.write(aText) != aText.size()) return false;
  file.close();
  return QFile::setPermissions(aPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A pkexec that marks what it starts and starts it as it is given.
inline bool WriteRecordingPkexec(const QString& aFolder) {
  return WriteScript(aFolder + QStringLiteral("/pkexec"), "#!/bin/sh\nRCT_STANDIN_PKEXEC=1 exec \"$@\"\n");
}

// The starts recorded for the stand-in at aPath, oldest first.
inline QList<QJsonObject> Calls(const QString& aPath) {
  QList<QJsonObject> calls;
  QFile file(aPath + QStringLiteral(".calls"));
  if (!file.open(QIODevice::ReadOnly)) return calls;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (!line.isEmpty()) calls.append(QJsonDocument::fromJson(line).object());
  return calls;
}

inline bool WaitForCalls(const QString& aPath, int aCount) {
  return WaitUntil([&] { return Calls(aPath).size() >= aCount; });
}

inline QStringList Arguments(const QJsonObject& aCall) {
  QStringList arguments;
  for (const QJsonValue& value : aCall.value(QStringLiteral("Arguments")).toArray()) arguments.append(value.toString());
  return arguments;
}

}  // namespace StandIn
