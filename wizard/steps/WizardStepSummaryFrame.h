#pragma once

#include "wizard/RecognitionStepRoles.h"
#include "stepframe/WizardStepFrame.h"

class QLabel;

// The last page: the application, the recognition and its scripts, asking nothing.
class TWizardStepSummaryFrame : public TWizardStepFrame, public TSummaryStepRole {
 public:
  explicit TWizardStepSummaryFrame(QWidget* aOwner);

  QLabel* Label_ApplicationHeader = nullptr;
  QLabel* Label_ApplicationValue = nullptr;
  QLabel* Label_RecognitionHeader = nullptr;
  QLabel* Label_RecognitionValue = nullptr;
  QLabel* Label_ScriptsHeader = nullptr;
  QLabel* Label_ScriptsValue = nullptr;

  // TSummaryStepRole
  void ShowSummary(const QString& aApplicationName, const QString& aSummary,
                   const TVantiro2014CommunicationReplicatorScriptRecordArray& aScripts) override;
  // The scripts' lines as made, carriage returns included.
  const QString& ScriptsText() const { return mScriptsText; }

  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepFinish; }
  void Initialize() override;
  void TranslateTexts() override;
  void ArrangeControls() override;

 private:
  QString mScriptsText;
};
