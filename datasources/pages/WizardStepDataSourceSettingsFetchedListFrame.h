#pragma once

#include "datasources/pages/WizardStepDataSourceSettingsInputsFrame.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
struct TFetchedList;

// Inputs plus a list asked from the data source with an info request (boards,
// collections, domains, phone fields, address books); the chosen entry is
// sent after the inputs.
class TWizardStepDataSourceSettingsFetchedListFrame : public TWizardStepDataSourceSettingsInputsFrame {
 public:
  static constexpr int kAddressBookTop = 55;
  static constexpr int kNameColumnWidth = 400;
  static constexpr int kCountColumnWidth = 100;

  TWizardStepDataSourceSettingsFetchedListFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                                const QString& aDatasourceHeader,
                                                std::span<const TSettingInput> aInputs, const TFetchedList& aList);

  QLabel* Label_List = nullptr;
  QComboBox* ComboBox_List = nullptr;     // the choice forms
  QTreeWidget* ListView_List = nullptr;   // the address books
  QPushButton* Button_Fetch = nullptr;    // none when the list is asked for at initialisation

  void Initialize() override;
  void TranslateTexts() override;
  void DatasourceRequestInfoResponse(const QString& aFailReason, const QString& aInfoResult) override;
  void SettingEditChanged() override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void FetchList();

 protected:
  int ArrangeBelowInputs(int aTop) override;
  bool OwnPartReady() const override;
  void ReadOwnPart(TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) const override;
  void WriteOwnPart(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

 private:
  bool FillList(const QString& aInfoResult);
  void ChooseStored();
  void UpdateButton();
  bool TypedInputsFilled() const;

  const TFetchedList& mList;
  QString mStoredValue;
  bool mListShown = false;
};
