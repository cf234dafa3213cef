#pragma once

#include <QList>

#include "scriptwizard/RunningWindows.h"
#include "stepframe/WizardEvents.h"
#include "stepframe/WizardFormFrame.h"

class QLabel;

// Makes a new script (from scratch or from a predefined script) or changes
// one, one step at a time. Created for one use: configured through its
// events, one of CreateScript or UpdateScript, ScriptRecord read on OK.
class TVantiroConfiguration2014ScriptWizardForm : public TWizardFormFrame {
 public:
  using TScript = TVantiro2014CommunicationReplicatorScriptRecord;
  using TFields = TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray;
  using TSettings = TVantiro2014CommunicationIdentifierValueRecordArray;

  explicit TVantiroConfiguration2014ScriptWizardForm(QWidget* aParent = nullptr);
  ~TVantiroConfiguration2014ScriptWizardForm() override;

  QPushButton* Button_TestScript = nullptr;
  QLabel* Label_TestScriptResult = nullptr;

  void ApplyStaticLanguage();
  // Each shows the wizard modally and gives its result.
  int CreateScript();
  int CreateScript(const TFields& aDatasourceFields, const TSettings& aDatasourceSettings);
  int UpdateScript(const TFields& aDatasourceFields, const TSettings& aDatasourceSettings, const TScript& aScriptRecord,
                   bool aSkipToKeys);
  // The same without showing, for a caller that shows the wizard itself.
  void StartCreateScript(const TFields& aDatasourceFields, const TSettings& aDatasourceSettings);
  void StartUpdateScript(const TFields& aDatasourceFields, const TSettings& aDatasourceSettings,
                         const TScript& aScriptRecord, bool aSkipToKeys);

  TScript ScriptRecord() const;
  bool AlwaysNext() const { return mAlwaysNext; }
  void SetAlwaysNext(bool aAlwaysNext) { mAlwaysNext = aAlwaysNext; }

  void SetOnGetCurrentLanguageId(TGetCurrentLanguageIdEvent::THandler aHandler) {
    mGetCurrentLanguageIdEvent.Set(std::move(aHandler));
  }
  void SetOnGetScriptCount(TGetIntegerEvent::THandler aHandler) { mGetScriptCountEvent.Set(std::move(aHandler)); }
  void SetOnGetScriptFilename(TIntegerToStringEvent::THandler aHandler) {
    mGetScriptFilenameEvent.Set(std::move(aHandler));
  }
  void SetOnGetScriptAvailabilityRecord(TGetScriptAvailabilityRecordEvent::THandler aHandler) {
    mGetScriptAvailabilityRecordEvent.Set(std::move(aHandler));
  }
  void SetOnTestScript(TTestScriptEvent::THandler aHandler) { mTestScriptEvent.Set(std::move(aHandler)); }
  void SetOnTranslate(TStringToStringEvent::THandler aHandler) { mTranslateEvent.Set(std::move(aHandler)); }
  // Where the definitions are read; "scripts" beside the program by default.
  void SetScriptFolder(const QString& aFolder) { mScriptFolder = aFolder; }
  // What the find-application step lists; the default source when unset.
  void SetWindowSource(TRunningWindowSource aSource) { mWindowSource = std::move(aSource); }

  // Navigation, also for checks that drive the wizard.
  void GoNext();
  void Finish();
  void Button_NextClick() override;
  void Button_TestScriptClick();
  // A test started by the button still runs.
  bool TestRunning() const { return mRunningTest != nullptr; }

 protected:
  void done(int aResult) override;
  void keyReleaseEvent(QKeyEvent* aEvent) override;
  void ConnectStep(TWizardStepFrame* aStep) override;
  void UpdateButtons() override;
  void ArrangeBottomLeft(int aTop, int aButtonHeight, int aRight) override;

 private:
  void Reset(const TFields& aDatasourceFields, const TSettings& aDatasourceSettings, const TScript& aScriptRecord);
  int Execute();
  void AddStep(TWizardStepFrame* aStep);
  void AddFirstStepFor(const TScript& aRecord);
  void AddKeystrokeStep();
  void TakeOverTypeChoice();
  void TakeStepIntoRecord(const TWizardStepFrame* aStep);
  void StartTest();
  void StopTest();
  void TestScriptFinished(bool aDone, const QString& aReason);
  void ShowTestButton();
  QString Translate(const QString& aText) const { return mTranslateEvent(aText); }

  TScript mScriptRecord;
  TFields mDatasourceFields;
  TSettings mDatasourceSettings;
  bool mAlwaysNext = false;
  QString mScriptFolder;
  TRunningWindowSource mWindowSource;
  TGetCurrentLanguageIdEvent mGetCurrentLanguageIdEvent = TGetCurrentLanguageIdEvent::Answering(kUnsetLanguageId);
  TGetIntegerEvent mGetScriptCountEvent;
  TIntegerToStringEvent mGetScriptFilenameEvent;
  TGetScriptAvailabilityRecordEvent mGetScriptAvailabilityRecordEvent;
  TTestScriptEvent mTestScriptEvent;
  std::shared_ptr<std::atomic<bool>> mRunningTest;
  TStringToStringEvent mTranslateEvent = TStringToStringEvent::PassingFirst();
};
