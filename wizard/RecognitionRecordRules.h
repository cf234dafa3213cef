#pragma once

#include <functional>

#include "comm/Vantiro2014CommunicationApi.h"
#include "scripts/ScriptAvailabilityRecord.h"

using TReplicatorInfo = TVantiro2014CommunicationCommandReplicatorInfoRecord;

// The rules the recognition wizard applies to the record it builds, apart
// from any window.
namespace RecognitionRecordRules {

using TAvailabilityLookup = std::function<TScriptAvailabilityRecord(const QString& aFilename)>;

// "$(label)" in the text, both lower-cased.
bool ContainsFieldPlaceholder(const QString& aLabel, const QString& aText);

// Marks every field nothing uses as disabled, so the cloud does not read it.
void UpdateDisabledFields(TReplicatorInfo& aRecord, const TAvailabilityLookup& aAvailability);

// The record as it is handed over: unused fields disabled, a name, the
// scripts' field flags, and for a scripts-only update nothing but the scripts.
void FinaliseSettings(TReplicatorInfo& aRecord, const TAvailabilityLookup& aAvailability,
                      const QString& aCustomApplicationName);

// What an edit forgets when an earlier step changed: only the connection
// settings, which the settings page gives again. The fields, the notification
// and the scripts are the user's work and stay (see KeepFieldsOfColumns); the
// schedule, the number settings and the wizard's own settings stay as well.
void ForgetLaterSettings(TReplicatorInfo& aRecord);

// An edit's fields fitted to a new connection test: the fields whose column the
// test still offers (by identifier) and every virtual field, in their order,
// with the test's rows rearranged to match them; the labels of the others.
struct TKeptFields {
  TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray Fields;
  QList<QStringList> Rows;
  QStringList DroppedLabels;
};
TKeptFields KeepFieldsOfColumns(const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                                const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aColumns,
                                const QList<QStringList>& aRows);

// Whether leaving an edit would lose anything.
bool EditChanged(const TReplicatorInfo& aCurrent, const TReplicatorInfo& aExisting);

// The name of a preset from a stored "xmlfile": the file name after the last
// "\" or "/", without its first ".xml"; the renamed Dynamics preset by its new name.
QString ApplicationNameFromXmlFile(const QString& aXmlFile);

// A script to test: its recognition fields are the recognition's fields with their test values.
TVantiro2014CommunicationReplicatorScriptRecord ScriptWithTestValues(
    const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
    const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields);

}  // namespace RecognitionRecordRules
