#include "app/cloud/ReplicatorList.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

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

// Ordinal comparison of the lower-cased names, in the order the windows have
// always shown them: an exchange sort, which does not keep equal names in
// their listed order. Each name is lower-cased once; with no two names alike
// the order is simply the sorted one, so the exchanges are needed only then.
void TReplicatorList::SortByName(TVantiro2014CommunicationEventReplicatorInfoRecordArray& aRecords) {
  const qsizetype count = aRecords.size();
  std::vector<std::pair<QString, qsizetype>> keys;
  keys.reserve(std::size_t(count));
  for (qsizetype i = 0; i < count; ++i) keys.emplace_back(aRecords[i].ApplicationName.toLower(), i);
  const auto byName = [](const auto& aLeft, const auto& aRight) { return aLeft.first < aRight.first; };
  std::sort(keys.begin(), keys.end(), byName);
  const bool namesAlike =
      std::adjacent_find(keys.begin(), keys.end(), [](const auto& aLeft, const auto& aRight) {
        return aLeft.first == aRight.first;
      }) != keys.end();
  if (namesAlike) {
    std::sort(keys.begin(), keys.end(), [](const auto& aLeft, const auto& aRight) { return aLeft.second < aRight.second; });
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
      for (std::size_t j = i + 1; j < keys.size(); ++j)
        if (QStringView(keys[i].first).compare(QStringView(keys[j].first)) > 0) std::swap(keys[i], keys[j]);
  }
  TVantiro2014CommunicationEventReplicatorInfoRecordArray sorted;
  sorted.reserve(count);
  for (const auto& key : keys) sorted.append(std::move(aRecords[key.second]));
  aRecords = std::move(sorted);
}

bool TReplicatorList::ChangedComparedTo(const TVantiro2014CommunicationEventReplicatorInfoRecordArray& aNew) const {
  // By id, in listed order: a poll compares a thousand against a thousand.
  QHash<QString, QList<const TReplicatorInfoRecord*>> byId;
  byId.reserve(aNew.size());
  for (const auto& candidate : aNew) byId[candidate.ReplicatorId].append(&candidate);
  for (const auto& old : mRecords) {
    const TReplicatorInfoRecord* match = nullptr;
    for (const TReplicatorInfoRecord* candidate : byId.value(old.ReplicatorId))
      if (candidate->ApplicationName == old.ApplicationName && candidate->Enabled == old.Enabled) {
        match = candidate;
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
    QSet<QString> oldIds;
    oldIds.reserve(mRecords.size());
    for (const auto& record : mRecords) oldIds.insert(record.ReplicatorId);
    for (const auto& record : aRecords)
      if (!oldIds.contains(record.ReplicatorId)) {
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
