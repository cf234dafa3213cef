/*
 * Extends the shared link step with a program browse button and an arguments box.
 */
#pragma once

#include "scriptwizard/ScriptLinkStepFrame.h"

// Which program the script starts, with which arguments.
class TWizardStepScriptOpenApplicationFrame : public TScriptLinkStepFrame {
 public:
  TWizardStepScriptOpenApplicationFrame(QWidget* aOwner, const TFields& aDatasourceFields);

  QPushButton* Button_LinkBrowse = nullptr;
  QLabel* Label_Arguments = nullptr;
  QLineEdit* Edit_Arguments = nullptr;

  TScript ScriptRecord() const override;
  void SetScriptRecord(const TScript& aRecord) override;
  TVantiro2014ConfigurationStepEnum StepType() const override {
    return eVantiro2014ConfigurationStepScriptOpenApplication;
  }
  void TranslateTexts() override;
  void ArrangeControls() override;

 protected:
  // Fits the captions of the field lists, which promise that a clicked field is added to the
  // arguments and not to the program.
  QLineEdit* TargetEdit() const override { return Edit_Arguments; }
  void ResetDefaultsClick() override;

 private:
  // Program and arguments from the definition file; while both are empty the reset link stays
  // hidden.
  QString mBaseLink;
  QString mBaseArguments;
};
