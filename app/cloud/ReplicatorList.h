#pragma once

#include <QString>
#include <QStringList>

#include "comm/Vantiro2014CommunicationApi.h"

using TReplicatorInfoRecord = TVantiro2014CommunicationEventReplicatorInfoRecord;

// The tenant's recognitions as last listed, ordered by name without regard
// to case; every window reads them through the controller.
class TReplicatorList {
 public:
  static QString DefaultScriptsId() { return QStringLiteral("DefaultScripts"); }

  struct TApplyResult {
    bool Changed = false;
    QString NewId;  // the first listed id that was not there before
  };

  // Replaces the list with aRecords, sorted; says whether what the windows
  // show changed, and which recognition is new.
  TApplyResult Apply(const TVantiro2014CommunicationEventReplicatorInfoRecordArray& aRecords);
  void Clear() { mRecords.clear(); }

  int Count() const { return int(mRecords.size()); }
  QString IdAt(int aIndex) const;
  const TReplicatorInfoRecord* Find(const QString& aId) const;
  // A copy of the recognition with that id; the initial record when absent.
  TReplicatorInfoRecord Record(const QString& aId) const;
  const TVantiro2014CommunicationEventReplicatorInfoRecordArray& Records() const { return mRecords; }

  // Each "id=settings JSON" entry replaces the settings of its recognition
  // when those are only the ("Source", "Local") marker.
  void MergeLocalSettings(const QStringList& aLocalSettings);
  // True when some enabled recognition was created on another computer.
  bool HasEnabledFromOtherComputer(const QString& aComputerName) const;

  static void SortByName(TVantiro2014CommunicationEventReplicatorInfoRecordArray& aRecords);

 private:
  bool ChangedComparedTo(const TVantiro2014CommunicationEventReplicatorInfoRecordArray& aNew) const;

  TVantiro2014CommunicationEventReplicatorInfoRecordArray mRecords;
};
