#pragma once

#include "stepframe/WizardStepFrame.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// What the steps that edit one script share: the help line of its definition,
// the script name, the auto-execute box and the enable toggle. The record is
// a copy; the wizard reads it back through ScriptRecord.
class TScriptStepFrame : public TWizardStepFrame {
 public:
  using TScript = TVantiro2014CommunicationReplicatorScriptRecord;
  using TFields = TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray;
  using TSettings = TVantiro2014CommunicationIdentifierValueRecordArray;

  TScriptStepFrame(QWidget* aOwner, const TFields& aDatasourceFields);

  QLabel* Label_SubHeaderHelp = nullptr;
  QLabel* Label_ScriptName = nullptr;
  QLineEdit* Edit_ScriptName = nullptr;
  QCheckBox* CheckBox_AutoExecute = nullptr;
  QPushButton* Button_Disable = nullptr;
  QLabel* Label_Disable = nullptr;

  virtual TScript ScriptRecord() const = 0;
  virtual void SetScriptRecord(const TScript& aRecord) = 0;
  // Where definitions are read; "scripts" beside the program by default.
  void SetScriptFolder(const QString& aFolder) { mScriptFolder = aFolder; }
  bool ScriptEnabled() const { return mScriptEnabled; }
  void Button_DisableClick();
  void TranslateTexts() override;

 protected:
  // The auto-execute caption of a script for a recognition (not an unlinked one).
  virtual QString AutoExecuteCaptionWithFields() const;
  // Name, auto-execute and toggle from the record; the help hidden until read.
  void FillCommon(const TScript& aRecord);
  void ReadCommon(TScript& aRecord) const;
  // The record's definition as written in its file, with its help line shown;
  // false when the script has none or it cannot be read.
  bool ReadDefinition(const QString& aXmlFile, TScript& aDefinition);
  // Top of the script name row under the help line.
  int ScriptNameTop() const;
  void PlaceScriptName(int aTop);
  void PlaceBottomControls();
  int EditRight() const { return width() - 20; }

  TScript mScriptRecord;
  TFields mDatasourceFields;
  bool mScriptEnabled = true;
  bool mCallfieldScript = true;
  QString mScriptFolder;

 private:
  void ShowToggle();
  void FitAutoExecuteCaption();
};
