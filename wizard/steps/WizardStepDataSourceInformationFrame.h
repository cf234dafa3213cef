#pragma once

#include "stepframe/WizardStepFrame.h"

class THelpPdfIcon;

// Explains a preset that needs no data source (scripts only), in the preset's
// own words.
class TWizardStepDataSourceInformationFrame : public TWizardStepFrame {
 public:
  explicit TWizardStepDataSourceInformationFrame(QWidget* aOwner);

  QLabel* Label_Subheader = nullptr;
  THelpPdfIcon* Image_HelpPdf = nullptr;

  TVantiro2014ConfigurationStepEnum StepType() const override {
    return eVantiro2014ConfigurationStepDatasourceInformation;
  }
  void Initialize() override;
  void ShowPageHeader(const QString& aText) override;

 protected:
  void PageSubHeaderChanged(const QString& aText) override;
  void ArrangeControls() override;
};
