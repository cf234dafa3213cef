#pragma once

#include <QString>
#include <QStringList>

#include "comm/Vantiro2014CommunicationApi.h"

class TServiceSender;

// Data-source settings of accounts that keep them on this computer: one
// "id=settings JSON" entry per recognition, held by the local service and
// mirrored here.
class TLocalDatasourceSettings {
 public:
  explicit TLocalDatasourceSettings(TServiceSender& aService) : mService(aService) {}

  // Replaces the recognition's entry and hands it to the service.
  void Store(const QString& aId, const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings);
  // Drops the recognition's entry and tells the service it is gone.
  void Remove(const QString& aId);
  // The service's whole list, as its comma text.
  void Take(const QString& aCommaText);
  const QStringList& Entries() const { return mEntries; }

 private:
  void Drop(const QString& aId);

  TServiceSender& mService;
  QStringList mEntries;
};
