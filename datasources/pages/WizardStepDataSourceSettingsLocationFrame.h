#pragma once

#include <functional>

#include "datasources/WizardStepDataSourceSettingsFrame.h"
#include "datasources/pages/SettingsPageRow.h"

class QLabel;
class QPushButton;

// A folder, or a credentials file, chosen on this computer. The folder is
// sent as it is; the credentials file is read by the page itself. A good
// choice starts the test at once.
class TWizardStepDataSourceSettingsLocationFrame : public TWizardStepDataSourceSettingsFrame {
 public:
  // Asks the user for a folder or file; empty when cancelled.
  using TPicker = std::function<QString(QWidget* aParent)>;

  TWizardStepDataSourceSettingsLocationFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                             const QString& aDatasourceHeader, TLocationForm aForm);

  QPushButton* Button_Choose = nullptr;
  QLabel* Label_Location = nullptr;

  void TranslateTexts() override;
  bool ReadyToProceed() const override;
  void StartDataRequest() override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void SetPicker(TPicker aPicker) { mPicker = std::move(aPicker); }
  void ButtonChooseClick();
  // Takes a chosen folder or file as the user's choice.
  void LocationChosen(const QString& aPath);

 private:
  bool ReadCredentials(const QString& aFile);
  void ShowLocation();

  TLocationForm mForm;
  TPicker mPicker;
  QString mLocation;
  // apikey, databaseid, userid, ApplicationUrl, ApiUrl of the credentials file
  QStringList mCredentials;
};
