/*
 * Builds the concrete frames for the steps that follow the settings page and returns them as plain
 * wizard steps, so the wizard depends on their roles and not on their classes. Between calls it
 * keeps just the script editor and the script folder, which go into scripts steps.
 */
#include "wizard/RecognitionStepFactory.h"

#include "wizard/steps/WizardStepClientNotificationFrame.h"
#include "wizard/steps/WizardStepDataSourceFieldsFrame.h"
#include "wizard/steps/WizardStepDataSourceOptionsFrame.h"
#include "wizard/steps/WizardStepScriptsFrame.h"
#include "wizard/steps/WizardStepSummaryFrame.h"

TStandardRecognitionStepFactory::TStandardRecognitionStepFactory(QObject* aParent) : QObject(aParent) {
  setObjectName(QStringLiteral("RecognitionStepFactory"));
}

TWizardStepFrame* TStandardRecognitionStepFactory::CreateFieldsStep(
    QWidget* aOwner, const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
    const TStringArrayArray& aRows, const QString& aDatasourceIdentifier, const TFieldTypesArray* aXmlFieldTypes) {
  // The frame has a constructor of its own for a preset's field types. A null pointer must take
  // the other one, as it cannot be dereferenced.
  if (aXmlFieldTypes)
    return new TWizardStepDataSourceFieldsFrame(aOwner, aFields, aRows, aDatasourceIdentifier, *aXmlFieldTypes);
  return new TWizardStepDataSourceFieldsFrame(aOwner, aFields, aRows, aDatasourceIdentifier);
}

TWizardStepFrame* TStandardRecognitionStepFactory::CreateOptionsStep(QWidget* aOwner, const QString& aDatasourceType) {
  return new TWizardStepDataSourceOptionsFrame(aOwner, aDatasourceType);
}

TWizardStepFrame* TStandardRecognitionStepFactory::CreateClientNotificationStep(
    QWidget* aOwner, const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
    bool aSingleFrameWizard) {
  return new TWizardStepClientNotificationFrame(aOwner, aFields, aSingleFrameWizard);
}

TWizardStepFrame* TStandardRecognitionStepFactory::CreateScriptsStep(QWidget* aOwner,
                                                                     const TScriptsStepArguments& aArguments) {
  // Editor and folder are read at this moment: changing them on the factory later does not reach a
  // step already made.
  auto* step = new TWizardStepScriptsFrame(aOwner, aArguments);
  step->SetScriptEditor(mScriptEditor);
  // An empty folder is not passed on, which leaves the step with its own default.
  if (!mScriptFolder.isEmpty()) step->SetScriptFolder(mScriptFolder);
  return step;
}

TWizardStepFrame* TStandardRecognitionStepFactory::CreateSummaryStep(QWidget* aOwner) {
  return new TWizardStepSummaryFrame(aOwner);
}
