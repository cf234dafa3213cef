#pragma once

#include "wizard/RecognitionStepRoles.h"
#include "stepframe/ScriptEditor.h"
#include "stepframe/WizardStepFrame.h"

class QCommandLinkButton;
class QLabel;
class TScriptEditor;

// The scripts run for a recognised caller: the preset's scripts, plus those
// the user adds, changes or removes through the script editor.
class TWizardStepScriptsFrame : public TWizardStepFrame, public TScriptsStepRole {
 public:
  using TScripts = TVantiro2014CommunicationReplicatorScriptRecordArray;
  using TScript = TVantiro2014CommunicationReplicatorScriptRecord;
  using TAsk = std::function<bool(const QString& aQuestion)>;
  using TTell = std::function<void(const QString& aText)>;

  static constexpr int kRowHeight = 58;
  // More can come from a preset or a stored recognition; the user adds up to here.
  static constexpr int kMaximalAddedScripts = 4;

  TWizardStepScriptsFrame(QWidget* aOwner, const TRecognitionStepFactory::TScriptsStepArguments& aArguments);

  QLabel* Label_Subheader = nullptr;
  QWidget* Panel_Scripts = nullptr;
  QCommandLinkButton* Button_AddScript = nullptr;
  QCommandLinkButton* Button_Skip = nullptr;

  // TScriptsStepRole
  TScripts Scripts() const override { return mScripts; }
  void SetScripts(const TScripts& aScripts) override;
  void OpenScript(const QString& aXmlFile, bool aSkipToKeys) override;

  // None: adding and changing do nothing.
  void SetScriptEditor(TScriptEditor* aEditor) { mScriptEditor = aEditor; }
  // Where the preset's script definitions are read; "scripts" beside the program by default.
  void SetScriptFolder(const QString& aFolder) { mScriptFolder = aFolder; }
  // The defaults ask and tell with message boxes.
  void SetAsk(TAsk aAsk) { mAsk = std::move(aAsk); }
  void SetTell(TTell aTell) { mTell = std::move(aTell); }

  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepScripts; }
  bool ReadyToProceed() const override;
  void Initialize() override;
  void TranslateTexts() override;
  void ArrangeControls() override;

  void AddScriptsFromFiles(const QStringList& aFiles, bool aEnabled);
  void RefreshScripts();
  void Button_AddScriptClick();
  void ScriptButtonClick(int aIndex);
  void ScriptDeleteImageClick(int aIndex);

 protected:
  void PageSubHeaderChanged(const QString& aText) override;

 private:
  void AddScriptRow(int aIndex);
  QString SubheaderText() const;
  void PostRefreshScripts();
  TScriptEditor::TRequest EditorRequest(bool aForCreating);

  QString mXmlApplication;
  TScripts mScripts;
  TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray mDatasourceFields;
  TVantiro2014CommunicationIdentifierValueRecordArray mDatasourceSettings;
  QStringList mEnabledScripts;
  QStringList mDisabledScripts;
  QString mPrimaryScript;
  QString mPageSubheader;
  QString mScriptFolder;
  TScriptEditor* mScriptEditor = nullptr;
  TAsk mAsk;
  TTell mTell;
};
