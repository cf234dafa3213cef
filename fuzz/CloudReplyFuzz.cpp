#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "comm/JsonReader.h"
#include "comm/JsonRedaction.h"
#include "comm/Vantiro2014CommunicationJson.h"
#include "comm/pipe/RUCSApi.h"

// What the cloud answers, through every reader it meets: the redaction that
// logs it, the sign-in, product and list readers, the progress reader, and the
// comma text the whitelisted fingerprints become. Nothing may crash, hang or
// leak, and:
//  - redacting JSON gives JSON, and redacting that again changes nothing;
//  - text that is not JSON comes back from redaction as it was;
//  - the fingerprints' comma text reads back to the same fingerprints.
namespace {

const QStringList kRedacted = {"SecurityToken", "SessionCookie", "DatasourceSettings", "CSDParams", "Password"};

void Redaction(const QString& aText) {
  const QString once = RedactJsonMembers(aText, kRedacted);
  if (!TJsonDocument(aText).Root()) {
    if (once != aText) __builtin_trap();
    return;
  }
  if (!TJsonDocument(once).Root()) __builtin_trap();
  if (RedactJsonMembers(once, kRedacted) != once) __builtin_trap();
  JsonHasMember(aText, QStringLiteral("Exception"));
}

void Records(const QString& aText) {
  const auto token = EventGetTokenResultRecordFromJson(aText);
  const QStringList fingerprints = StringsFromCommaText(token.WhitelistedFingerprints);
  if (StringsFromCommaText(StringsToCommaText(fingerprints)) != fingerprints) __builtin_trap();
  EventProductResultRecordFromJson(aText);
  EventReplicatorListResultRecordFromJson(aText);
  EventReplicatorListResultRecordFromJsonNumericDates(aText);
  TRUCSApi api;
  api.ProcessProgressUrl(aText);
}

void ReadAll(const QString& aText) {
  Redaction(aText);
  Records(aText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  ReadAll(QString::fromUtf8(reinterpret_cast<const char*>(aData), qsizetype(aSize)));
  ReadAll(QString(reinterpret_cast<const QChar*>(aData), qsizetype(aSize / 2)));
  return 0;
}
