/*
 * Holds the identifier of the chosen data source and reports itself ready to proceed as long as
 * that is not empty, so an empty identifier stands for no choice made yet; DatasourceId hands the
 * choice to the outside.
 */
#pragma once

#include "stepframe/WizardStepFrame.h"

class TCommandLinkPanel;
class THelpPdfIcon;

// Chooses one of the ways a preset offers to reach its application.
class TWizardStepApplicationDataSourceFrame : public TWizardStepFrame {
 public:
  explicit TWizardStepApplicationDataSourceFrame(QWidget* aOwner);

  THelpPdfIcon* Image_HelpPdf = nullptr;
  TCommandLinkPanel* Panel_Datasources = nullptr;

  const QString& DatasourceId() const { return mDatasourceId; }

  TVantiro2014ConfigurationStepEnum StepType() const override {
    return eVantiro2014ConfigurationStepApplicationDatasource;
  }
  bool ReadyToProceed() const override { return !mDatasourceId.isEmpty(); }
  void Initialize() override;
  void TranslateTexts() override;
  void ShowPageHeader(const QString& aText) override;

 private:
  QString mDatasourceId;
};
