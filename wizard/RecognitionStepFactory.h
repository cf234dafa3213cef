#pragma once

#include <QObject>

#include "wizard/RecognitionStepRoles.h"

class TScriptEditor;

// Makes the recognition wizard's steps after the settings page. A QObject so
// that it can live as long as the wizard it is given to (as its child).
class TStandardRecognitionStepFactory : public QObject, public TRecognitionStepFactory {
 public:
  explicit TStandardRecognitionStepFactory(QObject* aParent = nullptr);

  // Handed to every scripts step made from now on; none: adding and changing scripts do nothing.
  void SetScriptEditor(TScriptEditor* aEditor) { mScriptEditor = aEditor; }
  // The folder of the preset's script definitions; "scripts" beside the program by default.
  void SetScriptFolder(const QString& aFolder) { mScriptFolder = aFolder; }

  TWizardStepFrame* CreateFieldsStep(QWidget* aOwner,
                                     const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                                     const TStringArrayArray& aRows, const QString& aDatasourceIdentifier,
                                     const TFieldTypesArray* aXmlFieldTypes) override;
  TWizardStepFrame* CreateOptionsStep(QWidget* aOwner, const QString& aDatasourceType) override;
  TWizardStepFrame* CreateClientNotificationStep(
      QWidget* aOwner, const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
      bool aSingleFrameWizard) override;
  TWizardStepFrame* CreateScriptsStep(QWidget* aOwner, const TScriptsStepArguments& aArguments) override;
  TWizardStepFrame* CreateSummaryStep(QWidget* aOwner) override;

 private:
  TScriptEditor* mScriptEditor = nullptr;
  QString mScriptFolder;
};
