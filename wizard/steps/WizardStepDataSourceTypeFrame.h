#pragma once

#include "stepframe/WizardStepFrame.h"

class QLabel;
class QListWidget;
class TCommandLinkPanel;

// Chooses the data-source type of a custom configuration: a button per
// generic method, a list of the application-specific ones.
class TWizardStepDataSourceTypeFrame : public TWizardStepFrame {
 public:
  explicit TWizardStepDataSourceTypeFrame(QWidget* aOwner);

  TCommandLinkPanel* Panel_BaseMethods = nullptr;
  QLabel* Label_ApplicationSpecific = nullptr;
  QListWidget* ListBox_ApplicationSpecific = nullptr;

  const QString& SelectedDatasourceType() const { return mSelectedDatasourceType; }

  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepDatasourceType; }
  bool ReadyToProceed() const override { return !mSelectedDatasourceType.isEmpty(); }
  void Initialize() override;
  void TranslateTexts() override;
  void InitializeFocus() override;

 private:
  void FillTypes();
  void SelectFromList();
  void ListBoxDoubleClick();

  QString mSelectedDatasourceType;
};
