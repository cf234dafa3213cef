#pragma once

#include <QWidget>
#include <optional>

#include "stepframe/WizardEvents.h"

// Makes or changes one script for a step: the script wizard behind a small
// interface, so steps work (without adding or changing) while none is set.
class TScriptEditor {
 public:
  using TScript = TVantiro2014CommunicationReplicatorScriptRecord;

  // What the editor may ask while it runs; unset questions give the events' fixed answers.
  struct TQuestions {
    TGetCurrentLanguageIdEvent mGetCurrentLanguageIdEvent = TGetCurrentLanguageIdEvent::Answering(kUnsetLanguageId);
    TGetIntegerEvent mGetScriptCountEvent;
    TIntegerToStringEvent mGetScriptFilenameEvent;
    TGetScriptAvailabilityRecordEvent mGetScriptAvailabilityRecordEvent;
    TTestScriptEvent mTestScriptEvent;
    TStringToStringEvent mTranslateEvent = TStringToStringEvent::PassingFirst();
  };

  struct TRequest {
    QWidget* PopupParent = nullptr;
    TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray DatasourceFields;
    TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings;
    TQuestions Questions;
  };

  virtual ~TScriptEditor() = default;
  // A new script; nothing when cancelled.
  virtual std::optional<TScript> CreateScript(const TRequest& aRequest) = 0;
  // The changed script; nothing when cancelled. aSkipToKeys opens on the keystrokes,
  // aAlwaysNext makes the last button read "Next" (the recognition wizard goes on).
  virtual std::optional<TScript> UpdateScript(const TRequest& aRequest, const TScript& aScript, bool aSkipToKeys,
                                              bool aAlwaysNext) = 0;
};
