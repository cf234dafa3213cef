/*
 * Keeps a mirror of "id=JSON" strings in step with the service: Store and Remove change the mirror
 * and then send the same change, while Take replaces the whole mirror and sends nothing.
 */
#include "app/cloud/LocalDatasourceSettings.h"

#include "app/service/ServiceSender.h"
#include "comm/Vantiro2014CommunicationJson.h"
#include "comm/pipe/RUCSApi.h"

void TLocalDatasourceSettings::Store(const QString& aId,
                                     const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  const QString json = IdentifierValueArrayToJson(aSettings);
  // Dropping first keeps a single entry per id.
  Drop(aId);
  mEntries.append(aId + u'=' + json);
  mService.SendToService(TRUCSApi::SetDatasourceSettingsLocalMessage(aId, json), true);
}

void TLocalDatasourceSettings::Remove(const QString& aId) {
  Drop(aId);
  // An empty settings text stands for the removal.
  mService.SendToService(TRUCSApi::SetDatasourceSettingsLocalMessage(aId, QString()), true);
}

void TLocalDatasourceSettings::Take(const QString& aCommaText) { mEntries = StringsFromCommaText(aCommaText); }

void TLocalDatasourceSettings::Drop(const QString& aId) {
  // The "=" belongs to the prefix: dropping "12" must leave "123=..." alone.
  const QString prefix = aId + u'=';
  mEntries.removeIf([&prefix](const QString& aEntry) { return aEntry.startsWith(prefix); });
}
