#pragma once

#include <QStringList>

#include "datasources/local/OpenFileDialog.h"
#include "datasources/local/WizardStepDataSourceSettingsLocalFileFrame.h"

class QComboBox;

// A spreadsheet file and one of its sheets, as the local service lists them.
class TWizardStepDataSourceSettingsExcelFrame : public TWizardStepDataSourceSettingsLocalFileFrame {
 public:
  static constexpr int kSheetsLabelTop = 82;
  static constexpr int kSheetsTop = 100;
  static constexpr int kSheetsWidth = 301;
  static constexpr int kSheetsHeight = 21;
  static constexpr int kBelowGap = 4;
  static constexpr int kReadingSheetsTop = 75;

  TWizardStepDataSourceSettingsExcelFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                          const QString& aDatasourceHeader);

  QLabel* Label_Sheets = nullptr;
  QComboBox* ComboBox_Sheets = nullptr;
  const TOpenFileDialog OpenDialog_ExcelFile{QStringLiteral("Excel files|*.xls;*.xlsx|All files|*.*")};

  // The sheet names as the local service reported them, "$" and all.
  const QStringList& SheetNames() const { return mSheetNames; }

  void TranslateTexts() override;
  bool ReadyToProceed() const override;
  void StartDataRequest() override;
  void StartInfoRequest(const QString& aInfo) override;
  QString GetDefaultHelpPdf() const override { return QStringLiteral("Excel.pdf"); }
  QString GetDataReadText() const override;
  int GetStateLabelTop() const override;
  void DatasourceRequestInfoResponse(const QString& aFailReason, const QString& aInfoResult) override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void ComboBox_SheetsChange();

 protected:
  const TOpenFileDialog& OpenDialog() const override { return OpenDialog_ExcelFile; }
  QString PageHeaderText() const override;
  int RefusedStateTop() const override { return kSheetsLabelTop; }
  int ChosenStateTop() const override { return GetStateLabelTop(); }
  void FileChosen() override;

 private:
  void ShowSheetList(bool aShown);
  void ClearSheets();
  // False when the answer holds no list of sheets.
  bool FillSheets(const QString& aInfoResult);
  bool SheetListShown() const;

  QString mCurrentSettingSheet;
  QStringList mSheetNames;
};
