/*
 * Specialises the shared link step for a single web address, with no input box of its own.
 */
#pragma once

#include "scriptwizard/ScriptLinkStepFrame.h"

// Which web address the script opens.
class TWizardStepScriptOpenWebpageFrame : public TScriptLinkStepFrame {
 public:
  TWizardStepScriptOpenWebpageFrame(QWidget* aOwner, const TFields& aDatasourceFields);

  TScript ScriptRecord() const override;
  void SetScriptRecord(const TScript& aRecord) override;
  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepScriptOpenWebpage; }
  void TranslateTexts() override;
  void ArrangeControls() override;

 protected:
  // Replaces the base caption with one that also mentions a possible client update.
  QString AutoExecuteCaptionWithFields() const override;
  void ResetDefaultsClick() override;

 private:
  QString mBaseWebpage;
};
