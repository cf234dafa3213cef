/*
 * Offers the choice between a new script and a predefined one, and keeps the result for the wizard
 * to read through ScriptType and ScriptXml after the step has asked to go on.
 */
#pragma once

#include <QStringList>

#include "stepframe/WizardStepFrame.h"

class QComboBox;
class QCommandLinkButton;

// The first step of a new script: a script of one of three kinds made from
// scratch, or one of the predefined scripts the recognition can use.
class TWizardStepScriptTypeFrame : public TWizardStepFrame {
 public:
  using TFields = TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray;

  explicit TWizardStepScriptTypeFrame(QWidget* aOwner, const TFields& aDatasourceFields = {});

  QLabel* Label_NewScript = nullptr;
  QCommandLinkButton* Button_FindApplication = nullptr;
  QCommandLinkButton* Button_OpenApplication = nullptr;
  QCommandLinkButton* Button_OpenWebpage = nullptr;
  QLabel* Label_ExistingScript = nullptr;
  QComboBox* ComboBox_ExistingScript = nullptr;

  // None together with an empty ScriptXml means that nothing has been chosen yet; None with a file
  // name means a predefined script.
  TVantiro2014CommunicationReplicatorScriptTypeEnum ScriptType() const { return mScriptType; }
  const QString& ScriptXml() const { return mScriptXml; }
  const QStringList& OfferedScriptKeys() const { return mComboBoxExistingScriptFilenames; }

  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepScriptType; }
  void Initialize() override;
  void TranslateTexts() override;
  void ArrangeControls() override;

  void ChooseType(TVantiro2014CommunicationReplicatorScriptTypeEnum aType);
  void ChooseExistingScript(int aIndex);

 private:
  void ListExistingScripts();

  TVantiro2014CommunicationReplicatorScriptTypeEnum mScriptType = eVantiro2014CommunicationReplicatorScriptTypeNone;
  QString mScriptXml;
  // Kept from construction, since the list of predefined scripts is filtered against it each time
  // the step is initialised.
  TFields mDatasourceFields;
  // Keys without ".xml", in the same order as the combo box rows.
  QStringList mComboBoxExistingScriptFilenames;
};
