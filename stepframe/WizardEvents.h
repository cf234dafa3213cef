#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "comm/Event.h"
#include "comm/Vantiro2014CommunicationApi.h"
#include "scripts/ScriptAvailabilityRecord.h"

class QWidget;
class TWizardStepDataSourceSettingsFrame;

// The event types both wizards and their steps share. A request's result is
// the answer's JSON object as text (empty when the answer was no object).
using TNotifyEvent = TEvent<void()>;
using TBooleanEvent = TEvent<void(bool aFlag)>;
using TStringEvent = TEvent<void(const QString& aString)>;
using TGetIntegerEvent = TEvent<int()>;
using TGetStringEvent = TEvent<QString()>;
using TIntegerToStringEvent = TEvent<QString(int aInteger)>;
using TGetCurrentLanguageIdEvent = TEvent<int()>;
using TStringToBooleanEvent = TEvent<bool(const QString&)>;
using TStringToStringEvent = TEvent<QString(const QString&)>;
using TDatasourceRequestDataEvent =
    TEvent<void(const QString& aDatasourceIdentifier, const QString& aRequestIdentifier,
                const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, int aCount)>;
using TDatasourceRequestInfoEvent =
    TEvent<void(const QString& aDatasourceIdentifier, const QString& aRequestIdentifier,
                const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, const QString& aInfo)>;
using TDatasourceRequestDataCloudSyncEvent =
    TEvent<void(const QString& aDatasourceIdentifier, const QString& aRequestIdentifier,
                const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, int aCount, bool aCloudSync)>;
using TDatasourceRequestInfoCloudSyncEvent =
    TEvent<void(const QString& aDatasourceIdentifier, const QString& aRequestIdentifier,
                const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, const QString& aInfo,
                bool aCloudSync)>;
// A script test a wizard asked for. The runner reports its end through
// Finished (aDone, and why not when it failed; may come at once or later) and
// watches Stop, which the asker sets to end the run early.
struct TScriptTestCall {
  std::function<void(bool aDone, const QString& aReason)> Finished;
  std::shared_ptr<std::atomic<bool>> Stop = std::make_shared<std::atomic<bool>>(false);
};
// True when the test was taken on (its end comes through the call); false when
// nobody runs tests.
using TTestScriptEvent =
    TEvent<bool(const TVantiro2014CommunicationReplicatorScriptRecord& aReplicatorScriptRecord,
                const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields,
                const TScriptTestCall& aCall)>;
using TGetScriptAvailabilityRecordEvent = TEvent<TScriptAvailabilityRecord(const QString& aFilename)>;
using TGetDatasourceSummaryEvent =
    TEvent<QString(const QString& aType, const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings)>;
using TGetDatasourceTypeStepFrameEvent =
    TEvent<TWizardStepDataSourceSettingsFrame*(QWidget* aOwner, const QString& aIdentifier)>;
using TWizardFinishedEvent =
    TEvent<void(const TVantiro2014CommunicationCommandReplicatorInfoRecord& aReplicatorInfoRecord)>;

// The language asked for when nobody answers.
inline constexpr int kUnsetLanguageId = 9;

// Every event a step raises; its wizard is the only listener.
struct TWizardStepEvents {
  TBooleanEvent mCommandNextEvent;
  TDatasourceRequestDataEvent mDatasourceRequestDataEvent;
  TDatasourceRequestInfoEvent mDatasourceRequestInfoEvent;
  TGetIntegerEvent mGetApplicationDatasourceCountEvent;
  TStringToStringEvent mGetApplicationDatasourceDescriptionEvent;
  TIntegerToStringEvent mGetApplicationDatasourceIdEvent;
  TGetStringEvent mGetApplicationDatasourceHelpPdfEvent;
  TGetCurrentLanguageIdEvent mGetCurrentLanguageIdEvent = TGetCurrentLanguageIdEvent::Answering(kUnsetLanguageId);
  TStringToBooleanEvent mGetDatasourceTypeBaseMethodEvent;
  TStringToBooleanEvent mGetDatasourceTypeCloudMethodEvent;
  TGetIntegerEvent mGetDatasourceTypeCountEvent;
  TStringToBooleanEvent mGetDatasourceTypeHiddenMethodEvent;
  TIntegerToStringEvent mGetDatasourceTypeIdentifierEvent;
  TStringToStringEvent mGetDatasourceTypeHeaderEvent;
  TStringToStringEvent mGetDatasourceTypeSubheaderEvent;
  TGetIntegerEvent mGetScriptCountEvent;
  TIntegerToStringEvent mGetScriptFilenameEvent;
  TGetScriptAvailabilityRecordEvent mGetScriptAvailabilityRecordEvent;
  TStringEvent mLogEvent;
  TBooleanEvent mShowWizardFormEvent;
  TNotifyEvent mStateChangedEvent;
  TTestScriptEvent mTestScriptEvent;
  TStringToStringEvent mTranslateEvent = TStringToStringEvent::PassingFirst();
};
