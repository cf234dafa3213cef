/*
 * Wraps the wizard form so that tests can drive it like a user but without a modal loop.
 * AddDefinition writes files to the folder, Create reads them into the script manager and opens
 * the type step, and Update opens an existing script without reading the folder. The helpers then
 * act on the visible step, while the test callback records what the form asks to run and can hold
 * back its answer.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "scripts/ScriptManager.h"
#include "scriptwizard/VantiroConfiguration2014ScriptWizardForm.h"
#include "stepframe/WizardStepFrame.h"

// A script wizard reading its definitions from a folder of the test's own,
// with the script manager answering its questions, shown without a modal loop.
struct TScriptWizardHarness {
  using TForm = TVantiroConfiguration2014ScriptWizardForm;
  using TField = TVantiro2014CommunicationReplicatorDatasourceFieldRecord;

  // The callbacks capture this, so a harness must stay where it was built and not be copied or
  // moved.
  explicit TScriptWizardHarness(const QString& aFolder = QString()) : Folder(aFolder) {
    if (Folder.isEmpty()) Folder = Temporary.path();
    Form.SetScriptFolder(Folder);
    Form.SetOnGetScriptCount([this] { return Manager.ScriptCount(); });
    Form.SetOnGetScriptFilename([this](int aIndex) { return Manager.GetScriptFilename(aIndex); });
    Form.SetOnGetScriptAvailabilityRecord(
        [this](const QString& aKey) { return Manager.GetScriptAvailabilityRecord(aKey); });
    Form.SetOnTestScript([this](const TForm::TScript& aScript, const TForm::TFields& aFields,
                                const TScriptTestCall& aCall) {
      Tested.append(aScript);
      TestedFields = aFields;
      TestCall = aCall;
      // Finished is called before the callback returns, so the form must cope with an answer that
      // arrives inside its own click.
      if (AnswerAtOnce) aCall.Finished(TestAnswer, TestReason);
      return true;
    });
  }

  // Has to come before Create, which reads the folder.
  void AddDefinition(const QString& aName, const QByteArray& aXml) {
    QFile file(QDir(Folder).filePath(aName));
    if (file.open(QIODevice::WriteOnly)) file.write(aXml);
  }
  void ReadDefinitions() { Manager.ReadScripts(Folder, 9); }

  void Create(const TForm::TFields& aFields = {}, const TForm::TSettings& aSettings = {}) {
    ReadDefinitions();
    Form.StartCreateScript(aFields, aSettings);
    Form.show();
  }
  void Update(const TForm::TScript& aScript, const TForm::TFields& aFields = {}, bool aSkipToKeys = false,
              const TForm::TSettings& aSettings = {}) {
    Form.StartUpdateScript(aFields, aSettings, aScript, aSkipToKeys);
    Form.show();
  }

  // Searches the visible step alone, since several steps use the same object names, such as
  // Edit_ScriptName. Gives null without a step or a match.
  template <typename T>
  T* Find(const QString& aName) const {
    TWizardStepFrame* step = Form.VisibleStep();
    return step ? step->findChild<T*>(aName) : nullptr;
  }
  // Does nothing when the button is missing; a test notices through the step shown afterwards.
  void Click(const QString& aName) {
    if (auto* button = Find<QAbstractButton>(aName)) button->click();
  }
  void Next() { Form.Button_Next->click(); }
  void Back() { Form.Button_Back->click(); }
  // Chooses the predefined script shown with aCaption.
  bool ChooseDefinition(const QString& aCaption) {
    auto* combo = Find<QComboBox>(QStringLiteral("ComboBox_ExistingScript"));
    const int index = combo ? combo->findText(aCaption) : -1;
    if (index < 0) return false;
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
    // emitted by hand.
    emit combo->activated(index);
    return true;
  }
  void Type(const QString& aEdit, const QString& aText) {
    if (auto* edit = Find<QLineEdit>(aEdit)) edit->setText(aText);
  }
  TVantiro2014ConfigurationStepEnum Shown() const {
    return Form.VisibleStep() ? Form.VisibleStep()->StepType() : eVantiro2014ConfigurationStepUndefined;
  }
  // Reads the dialog result, which stays Accepted until it is reset or the form is shown to
  // another end.
  bool Finished() const { return Form.result() == QDialog::Accepted; }

  static TField Field(const QString& aLabel, const QString& aType) {
    TField field;
    field.FieldLabel = aLabel;
    field.FieldType = aType;
    return field;
  }

  QTemporaryDir Temporary;
  QString Folder;
  // Stands before Form, so the form is destroyed first and its callbacks never outlive the
  // manager.
  TScriptManager Manager;
  TForm Form;
  QList<TForm::TScript> Tested;
  TForm::TFields TestedFields;
  bool TestAnswer = true;
  QString TestReason;
  // Off: the test stays running until the test calls TestCall.Finished itself.
  bool AnswerAtOnce = true;
  // The last call received, kept so that a test can read its Stop flag or finish it later.
  TScriptTestCall TestCall;
};
