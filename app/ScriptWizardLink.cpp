#include "app/ScriptWizardLink.h"

#include <QMessageBox>
#include <optional>

#include "app/branding/BrandingValues.h"
#include "app/cloud/CloudRecognitions.h"
#include "app/cloud/RecognitionChanges.h"
#include "app/cloud/ReplicatorList.h"
#include "scripts/ScriptManager.h"
#include "scriptwizard/ScriptWizardEditor.h"

void TScriptWizardLink::OpenScriptWizard(const QString& aReplicatorId, int aScriptIndex) {
  mWith.ReadScripts();
  const bool unlinked = aReplicatorId == TReplicatorList::DefaultScriptsId();
  const TReplicatorInfoRecord* listed = mWith.Recognitions.ReplicatorList().Find(aReplicatorId);
  if (!listed && !unlinked) return;
  // A copy: a list poll may replace the list while the wizard runs.
  const std::optional<TReplicatorInfoRecord> record =
      listed ? std::optional<TReplicatorInfoRecord>(*listed) : std::nullopt;
  if (aScriptIndex >= 0 && (!record || aScriptIndex >= record->Scripts.size())) return;
  TScriptEditor::TRequest request;
  request.PopupParent = mWith.PopupParent;
  if (record && !unlinked) {
    request.DatasourceFields = record->DatasourceFields;
    request.DatasourceSettings = record->DatasourceSettings;
  }
  TScriptEditor::TQuestions& questions = request.Questions;
  questions.mGetCurrentLanguageIdEvent.Set([this] { return mWith.LanguageId(); });
  questions.mGetScriptCountEvent.Set([this] { return mWith.Scripts.ScriptCount(); });
  questions.mGetScriptFilenameEvent.Set([this](int aIndex) { return mWith.Scripts.GetScriptFilename(aIndex); });
  questions.mGetScriptAvailabilityRecordEvent.Set(
      [this](const QString& aKey) { return mWith.Scripts.GetScriptAvailabilityRecord(aKey); });
  questions.mTranslateEvent.Set([this](const QString& aText) { return mWith.Translate(aText); });
  questions.mTestScriptEvent.Set(
      [this](const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
             const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
             const TScriptTestCall& aCall) {
        return mWith.TestScript(aScript, aFields, aCall);
      });
  TScriptWizardEditor editor;
  const std::optional<TVantiro2014CommunicationReplicatorScriptRecord> script =
      aScriptIndex < 0 ? editor.CreateScript(request)
                       : editor.UpdateScript(request, record->Scripts.at(aScriptIndex), false, false);
  if (!script) return;
  TEditedReplicator edited;
  QString error;
  if (unlinked && aScriptIndex < 0) {
    // Appended to the unlinked scripts, which are created when there are none yet.
    edited.DatasourceType = QStringLiteral("none");
    edited.Scripts = {*script};
    error = mWith.Changes.OnWizardFinished(edited);
  } else {
    edited.ReplicatorId = aReplicatorId;
    edited.ApplicationName = record->ApplicationName;
    edited.Enabled = record->Enabled;
    edited.Scripts = record->Scripts;
    if (aScriptIndex < 0)
      edited.Scripts.append(*script);
    else
      edited.Scripts[aScriptIndex] = *script;
    edited.UpdateType = eVantiro2014CommunicationCommandReplicatorInfoUpdateScripts;
    error = mWith.Changes.UpdateReplicatorInfo(edited, false);
  }
  if (!error.isEmpty())
    QMessageBox::critical(mWith.PopupParent, TBrandingValues::Current().Application, mWith.Translate(error));
}
