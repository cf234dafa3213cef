#pragma once

#include <memory>
#include <span>

#include "datasources/WizardStepDataSourceSettingsFrame.h"

class TSettingInputControls;
struct TSettingInput;

// A page of typed inputs, fixed values and option check boxes: what most
// connectors need. Its inputs come from the page's row.
class TWizardStepDataSourceSettingsInputsFrame : public TWizardStepDataSourceSettingsFrame {
 public:
  TWizardStepDataSourceSettingsInputsFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                           const QString& aDatasourceHeader, std::span<const TSettingInput> aInputs);
  ~TWizardStepDataSourceSettingsInputsFrame() override;

  void TranslateTexts() override;
  void ArrangeControls() override;
  bool ReadyToProceed() const override;
  void StartDataRequest() override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  // Every input's change lands here.
  virtual void SettingEditChanged();

 protected:
  TSettingInputControls& Inputs() const { return *mInputs; }
  // The top of the row below the last input row.
  int RowsBottom() const { return mRowsBottom; }
  // Lays out what the page adds below the inputs; answers the top below it.
  virtual int ArrangeBelowInputs(int aTop) { return aTop; }
  // Whether the page's own controls are ready, besides the inputs.
  virtual bool OwnPartReady() const { return true; }
  virtual void ReadOwnPart(TVantiro2014CommunicationIdentifierValueRecordArray& /*aSettings*/) const {}
  virtual void WriteOwnPart(const TVantiro2014CommunicationIdentifierValueRecordArray& /*aSettings*/) {}

 private:
  std::unique_ptr<TSettingInputControls> mInputs;
  int mRowsBottom = 0;
};
