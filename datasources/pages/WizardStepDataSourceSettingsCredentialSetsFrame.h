#pragma once

#include <array>
#include <memory>

#include "datasources/WizardStepDataSourceSettingsFrame.h"

class QRadioButton;
class TSettingInputControls;
struct TCredentialSets;

// Two alternative sets of credentials, one chosen by a radio button; the
// inputs of the other set are disabled and not sent.
class TWizardStepDataSourceSettingsCredentialSetsFrame : public TWizardStepDataSourceSettingsFrame {
 public:
  TWizardStepDataSourceSettingsCredentialSetsFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                                   const QString& aDatasourceHeader, const TCredentialSets& aSets);
  ~TWizardStepDataSourceSettingsCredentialSetsFrame() override;

  std::array<QRadioButton*, 2> RadioButtons{};

  void TranslateTexts() override;
  void ArrangeControls() override;
  bool ReadyToProceed() const override;
  void StartDataRequest() override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void SettingEditChanged() { DoStateChanged(); }
  // The chosen set, -1 for none.
  int ChosenSet() const;

 private:
  void ChooseSet(int aSet);
  void UpdateEnabling();

  const TCredentialSets& mSets;
  std::array<std::unique_ptr<TSettingInputControls>, 2> mInputs;
  int mRowsBottom = 0;
};
