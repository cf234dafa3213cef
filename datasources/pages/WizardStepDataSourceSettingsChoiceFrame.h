#pragma once

#include "datasources/pages/WizardStepDataSourceSettingsInputsFrame.h"

// Inputs with fixed lists whose entries are sent as codes; an entry may show
// an input of its own (a custom site), which is sent only while it is shown.
class TWizardStepDataSourceSettingsChoiceFrame : public TWizardStepDataSourceSettingsInputsFrame {
 public:
  using TWizardStepDataSourceSettingsInputsFrame::TWizardStepDataSourceSettingsInputsFrame;

  // A list change may show or hide a row, so the rows are laid out again.
  void SettingEditChanged() override;
};
