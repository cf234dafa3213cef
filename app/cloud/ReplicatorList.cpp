/*
 * Holds the recognitions as last received, sorted by name, and tells what a newly received list
 * changes. Apply compares the incoming records with the held ones, then replaces and sorts them;
 * MergeLocalSettings has to run again after that, because the replacement also discards settings
 * merged earlier. Find gives a pointer into the held array, valid only until the next Apply, while
 * Record gives a copy.
 */
#include "app/cloud/ReplicatorList.h"

#include <utility>

#include "comm/Vantiro2014CommunicationJson.h"

namespace {

const TReplicatorInfoRecord* FindIn(const TVantiro2014CommunicationEventReplicatorInfoRecordArray& aRecords,
                                    const QString& aId) {
  for (const auto& record : aRecords)
    if (record.ReplicatorId == aId) return &record;
  return nullptr;
}

bool ScriptsDiffer(const TReplicatorInfoRecord& aOld, const TReplicatorInfoRecord& aNew) {
  if (aOld.Scripts.size() != aNew.Scripts.size()) return true;
  // Compares by position, so the same scripts in another order count as different; of their
  // content only name and enabled state matter.
  for (qsizetype i = 0; i < aOld.Scripts.size(); ++i)
    if (aOld.Scripts[i].Name != aNew.Scripts[i].Name || aOld.Scripts[i].Enabled != aNew.Scripts[i].Enabled)
      return true;
  return false;
}

}  // namespace

// Ordinal comparison of the lower-cased names, swapping as the windows have
// always ordered them.
void TReplicatorList::SortByName(TVantiro2014CommunicationEventReplicatorInfoRecordArray& aRecords) {
  // Not a stable sort: "X", "x", "a" becomes "a", "x", "X", because the first swap moves "X"
  // behind its equal. Another algorithm could order equal names differently.
  for (qsizetype i = 0; i + 1 < aRecords.size(); ++i)
    for (qsizetype j = i + 1; j < aRecords.size(); ++j)
      if (aRecords[i].ApplicationName.toLower().compare(aRecords[j].ApplicationName.toLower()) > 0)
        std::swap(aRecords[i], aRecords[j]);
}

bool TReplicatorList::ChangedComparedTo(const TVantiro2014CommunicationEventReplicatorInfoRecordArray& aNew) const {
  // Looks only from the old records to the new, which is enough because Apply calls this with
  // equal counts: a replaced recognition shows as an old one without a match. Order and other
  // fields, such as the settings, do not count as a change.
  for (const auto& old : mRecords) {
    const TReplicatorInfoRecord* match = nullptr;
    for (const auto& candidate : aNew)
      if (candidate.ReplicatorId == old.ReplicatorId && candidate.ApplicationName == old.ApplicationName &&
          candidate.Enabled == old.Enabled) {
        match = &candidate;
        break;
      }
    if (!match) return true;
    if (match->ReplicatorId == DefaultScriptsId() && ScriptsDiffer(old, *match)) return true;
  }
  return false;
}

TReplicatorList::TApplyResult TReplicatorList::Apply(
    const TVantiro2014CommunicationEventReplicatorInfoRecordArray& aRecords) {
  TApplyResult result;
  if (aRecords.size() != mRecords.size()) {
    result.Changed = true;
    // Has to run before mRecords is replaced. Going from 2 records to 3 gives the first id not
    // held yet; if records only went away, NewId stays empty.
    for (const auto& record : aRecords)
      if (!FindIn(mRecords, record.ReplicatorId)) {
        result.NewId = record.ReplicatorId;
        break;
      }
  } else {
    result.Changed = ChangedComparedTo(aRecords);
  }
  mRecords = aRecords;
  SortByName(mRecords);
  return result;
}

QString TReplicatorList::IdAt(int aIndex) const {
  return aIndex >= 0 && aIndex < mRecords.size() ? mRecords[aIndex].ReplicatorId : QString();
}

const TReplicatorInfoRecord* TReplicatorList::Find(const QString& aId) const { return FindIn(mRecords, aId); }

TReplicatorInfoRecord TReplicatorList::Record(const QString& aId) const {
  const TReplicatorInfoRecord* record = Find(aId);
  return record ? *record : TReplicatorInfoRecord();
}

void TReplicatorList::MergeLocalSettings(const QStringList& aLocalSettings) {
  for (const QString& entry : aLocalSettings) {
    const qsizetype equals = entry.indexOf(u'=');
    // Skips an entry without "=" or with nothing before it. Splitting at the first "=" leaves
    // later ones in the JSON intact.
    if (equals <= 0) continue;
    const QString id = entry.left(equals);
    const TIdentifierValueArray settings = IdentifierValueArrayFromJson(entry.mid(equals + 1));
    // Only records carrying the Source=Local marker are filled; settings that came from the cloud
    // are kept.
    for (auto& record : mRecords)
      if (record.ReplicatorId == id &&
          GetIdentifierValue(record.DatasourceSettings, QStringLiteral("Source")) ==
              TVantiro2014CommunicationValue(QStringLiteral("Local")))
        record.DatasourceSettings = settings;
  }
}

bool TReplicatorList::HasEnabledFromOtherComputer(const QString& aComputerName) const {
  // Disabled recognitions do not count, and the names must match exactly, including case.
  for (const auto& record : mRecords)
    if (record.Enabled && record.CreatorComputerName != aComputerName) return true;
  return false;
}
