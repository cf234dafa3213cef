#pragma once

#include <QList>

#include "scriptwizard/ScriptStepFrame.h"

class QScrollArea;

// The name and parameters of a CSD script (and of a web page that takes CSD
// parameters): one row per parameter definition, its control by presentation.
class TWizardStepScriptCSDParamsFrame : public TScriptStepFrame {
 public:
  TWizardStepScriptCSDParamsFrame(QWidget* aOwner, const TFields& aDatasourceFields, const TSettings& aDatasourceSettings);

  QLabel* Label_Parameters = nullptr;
  QScrollArea* ScrollBox_Arguments = nullptr;
  QWidget* Panel_Arguments = nullptr;

  TScript ScriptRecord() const override;
  void SetScriptRecord(const TScript& aRecord) override;
  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepScriptCSDParams; }
  bool ReadyToProceed() const override;
  void TranslateTexts() override;
  void ArrangeControls() override;

  // The generated input controls in row order; each carries its definition's position as "tag".
  const QList<QWidget*>& ParameterControls() const { return mParameterControls; }

 private:
  void RemoveParameterControls();
  void AddParameterRows();
  void AddParameterRow(int aPosition, int& aTop);
  QString ShownValue(const TVantiro2014CommunicationScriptCSDFieldRecord& aDefinition) const;
  TVantiro2014CommunicationValue ReadControl(const QWidget* aControl,
                                            const TVantiro2014CommunicationScriptCSDFieldRecord& aDefinition) const;

  TSettings mDatasourceSettings;
  QList<QWidget*> mParameterControls;
};
