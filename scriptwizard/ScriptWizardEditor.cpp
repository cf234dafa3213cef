/*
 * Runs one modal script wizard per request and returns the edited record, or nothing when the
 * dialog is not accepted. Both entry points get their form from MakeForm, which hands it the
 * request's questions before a step exists. The result is read after the dialog has closed, while
 * the form is still alive.
 */
#include "scriptwizard/ScriptWizardEditor.h"

#include <memory>

#include "scriptwizard/VantiroConfiguration2014ScriptWizardForm.h"

namespace {

using TForm = TVantiroConfiguration2014ScriptWizardForm;

std::unique_ptr<TForm> MakeForm(const TScriptEditor::TRequest& aRequest, const QString& aFolder,
                                const TRunningWindowSource& aWindowSource) {
  auto form = std::make_unique<TForm>(aRequest.PopupParent);
  // Capturing this reference by copy puts a whole TQuestions into each handler, so none of them
  // points back into aRequest.
  const TScriptEditor::TQuestions& questions = aRequest.Questions;
  form->SetOnGetCurrentLanguageId([questions] { return questions.mGetCurrentLanguageIdEvent(); });
  form->SetOnGetScriptCount([questions] { return questions.mGetScriptCountEvent(); });
  form->SetOnGetScriptFilename([questions](int aIndex) { return questions.mGetScriptFilenameEvent(aIndex); });
  form->SetOnGetScriptAvailabilityRecord(
      [questions](const QString& aFile) { return questions.mGetScriptAvailabilityRecordEvent(aFile); });
  form->SetOnTestScript([questions](const TScriptEditor::TScript& aScript, const auto& aFields,
                                    const TScriptTestCall& aCall) {
    return questions.mTestScriptEvent(aScript, aFields, aCall);
  });
  form->SetOnTranslate([questions](const QString& aText) { return questions.mTranslateEvent(aText); });
  // When empty, the form keeps the folder its constructor took from ScriptDefinitionFolder().
  if (!aFolder.isEmpty()) form->SetScriptFolder(aFolder);
  if (aWindowSource) form->SetWindowSource(aWindowSource);
  form->ApplyStaticLanguage();
  return form;
}

}  // namespace

std::optional<TScriptEditor::TScript> TScriptWizardEditor::CreateScript(const TRequest& aRequest) {
  const std::unique_ptr<TForm> form = MakeForm(aRequest, mScriptFolder, mWindowSource);
  // Without fields the settings are not passed on either: the plain CreateScript starts with both
  // lists empty.
  const int result = aRequest.DatasourceFields.isEmpty()
                         ? form->CreateScript()
                         : form->CreateScript(aRequest.DatasourceFields, aRequest.DatasourceSettings);
  if (result != QDialog::Accepted) return std::nullopt;
  return form->ScriptRecord();
}

std::optional<TScriptEditor::TScript> TScriptWizardEditor::UpdateScript(const TRequest& aRequest,
                                                                        const TScript& aScript, bool aSkipToKeys,
                                                                        bool aAlwaysNext) {
  const std::unique_ptr<TForm> form = MakeForm(aRequest, mScriptFolder, mWindowSource);
  // Has to be set before UpdateScript, which returns only once the dialog is closed.
  form->SetAlwaysNext(aAlwaysNext);
  if (form->UpdateScript(aRequest.DatasourceFields, aRequest.DatasourceSettings, aScript, aSkipToKeys) !=
      QDialog::Accepted)
    return std::nullopt;
  return form->ScriptRecord();
}
