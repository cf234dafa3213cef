#include "scripts/ScreenpopAddress.h"

#include <QByteArray>

#include "comm/Vantiro2014CommunicationJson.h"

namespace {

QString AddressPayload(const QString& aAddress) {
  QString payload = aAddress;
  const qsizetype colon = payload.indexOf(QLatin1Char(':'));
  if (colon >= 0) payload.remove(0, colon + 1);
  qsizetype first = 0;
  while (first < payload.size() && payload[first] == u'/') ++first;
  qsizetype last = payload.size();
  while (last > first && (payload[last - 1] == u'/' || payload[last - 1] == u'\\')) --last;
  return payload.mid(first, last - first);
}

}  // namespace

TVantiro2014CommunicationReplicatorScriptRecord ScriptFromScreenpopAddress(const QString& aAddress) {
  // Base64 as mail carries it: characters outside the alphabet (line breaks) are skipped.
  const QByteArray json = QByteArray::fromBase64(AddressPayload(aAddress).toLatin1());
  return ScriptRecordFromJson(QString::fromUtf8(json));
}
