#pragma once

#include "datasources/local/OpenFileDialog.h"
#include "datasources/local/WizardStepDataSourceSettingsLocalFileFrame.h"

// A delimited text file. Its field separator and text delimiter come only
// from the settings given to the page (a preset or the stored recognition)
// and go back out unchanged.
class TWizardStepDataSourceSettingsTextFileFrame : public TWizardStepDataSourceSettingsLocalFileFrame {
 public:
  static constexpr int kCheckingTop = 75;
  static constexpr int kChoiceStateTop = 77;

  TWizardStepDataSourceSettingsTextFileFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                             const QString& aDatasourceHeader)
      : TWizardStepDataSourceSettingsLocalFileFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader) {}

  const TOpenFileDialog OpenDialog_TextFile{QStringLiteral("Export files|*.csv;*.txt|All files|*.*")};

  bool ReadyToProceed() const override { return !FileName().isEmpty(); }
  void StartDataRequest() override;
  QString GetDataReadText() const override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

 protected:
  const TOpenFileDialog& OpenDialog() const override { return OpenDialog_TextFile; }
  QString PageHeaderText() const override;
  int RefusedStateTop() const override { return kChoiceStateTop; }
  int ChosenStateTop() const override { return kChoiceStateTop; }
  void FileChosen() override;

 private:
  QString mXMLFieldSeparator;
  QString mXMLTextDelimiter;
};
