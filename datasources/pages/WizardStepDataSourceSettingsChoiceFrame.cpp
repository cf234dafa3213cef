/*
 * Lays the rows out again before the base reports the edit.
 */
#include "datasources/pages/WizardStepDataSourceSettingsChoiceFrame.h"

void TWizardStepDataSourceSettingsChoiceFrame::SettingEditChanged() {
  ArrangeControls();
  TWizardStepDataSourceSettingsInputsFrame::SettingEditChanged();
}
