/*
 * Declares the page that edits the number settings and the import interval, reached by the wizard
 * through TOptionsStepRole and by page events through TWizardStepFrame. The getters and setters
 * work directly on the controls, so no second copy of the values has to be kept in step.
 */
#pragma once

#include "wizard/RecognitionStepRoles.h"
#include "stepframe/WizardStepFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The number settings of the data (area and country code) and how often it is imported.
class TWizardStepDataSourceOptionsFrame : public TWizardStepFrame, public TOptionsStepRole {
 public:
  TWizardStepDataSourceOptionsFrame(QWidget* aOwner, const QString& aDatasourceType);

  QLabel* Label_AreaCode = nullptr;
  QLineEdit* Edit_AreaCode = nullptr;
  QLabel* Label_CountryCode = nullptr;
  QLineEdit* Edit_CountryCode = nullptr;
  QLabel* Label_CountryCodeRequired = nullptr;
  QLabel* Label_SynchronizationHeader = nullptr;
  QComboBox* ComboBox_Synchronization = nullptr;
  QCheckBox* CheckBox_CloudSync = nullptr;

  // TOptionsStepRole
  QString AreaCode() const override;
  void SetAreaCode(const QString& aValue) override;
  QString CountryCode() const override;
  void SetCountryCode(const QString& aValue) override;
  QString Synchronization() const override;
  // Has no effect until TranslateTexts has filled the combo box.
  void SetSynchronization(const QString& aValue) override;
  bool CloudSync() const override;
  void SetCloudSync(bool aValue) override;

  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepDatasourceOptions; }
  // Only the country code is required; an empty area code does not hold the user back.
  bool ReadyToProceed() const override;
  void Initialize() override;
  void InitializeFocus() override;
  void TranslateTexts() override;

 private:
  void Edit_CountryCodeChange();
  void ArrangeLabels();

  // Fixed at construction and used by Initialize to ask whether the cloud choice is offered.
  QString mDatasourceType;
};
