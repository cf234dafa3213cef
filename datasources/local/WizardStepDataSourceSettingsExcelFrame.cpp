#include "datasources/local/WizardStepDataSourceSettingsExcelFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "comm/JsonReader.h"

namespace {
const QString kFile = QStringLiteral("File");
const QString kSheet = QStringLiteral("Sheet");
const QString kSheets = QStringLiteral("Sheets");

// The local service names sheets the way the spreadsheet drivers do: with a trailing "$".
QString ListedSheetName(const QString& aName) {
  return aName.endsWith(QLatin1Char('$')) ? aName.chopped(1) : aName;
}
}  // namespace

TWizardStepDataSourceSettingsExcelFrame::TWizardStepDataSourceSettingsExcelFrame(QWidget* aOwner,
                                                                                 const QString& aDatasourceIdentifier,
                                                                                 const QString& aDatasourceHeader)
    : TWizardStepDataSourceSettingsLocalFileFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader) {
  Label_Sheets = new QLabel(QStringLiteral("Choose the sheet containing the recognition info"), this);
  Label_Sheets->setObjectName(QStringLiteral("Label_Sheets"));
  Label_Sheets->move(kStateLeft, kSheetsLabelTop);
  Label_Sheets->resize(kStateWidth, Label_Sheets->sizeHint().height());
  ComboBox_Sheets = new QComboBox(this);
  ComboBox_Sheets->setObjectName(QStringLiteral("ComboBox_Sheets"));
  ComboBox_Sheets->setEditable(false);
  ComboBox_Sheets->setGeometry(kStateLeft, kSheetsTop, kSheetsWidth, kSheetsHeight);
  connect(ComboBox_Sheets, &QComboBox::currentIndexChanged, this, [this] { ComboBox_SheetsChange(); });
  ShowSheetList(false);
}

QString TWizardStepDataSourceSettingsExcelFrame::PageHeaderText() const {
  return QStringLiteral("Choose the excel file containing the contact information");
}

void TWizardStepDataSourceSettingsExcelFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsLocalFileFrame::TranslateTexts();
  Label_Sheets->setText(DoTranslate(QStringLiteral("Choose the sheet containing the recognition info")));
}

bool TWizardStepDataSourceSettingsExcelFrame::ReadyToProceed() const {
  const int index = ComboBox_Sheets->currentIndex();
  return !FileName().isEmpty() && index >= 0 && index < mSheetNames.size();
}

void TWizardStepDataSourceSettingsExcelFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsLocalFileFrame::StartDataRequest();
  ShowState(DoTranslate(QStringLiteral("Checking file")), true, kStateLeft, GetStateLabelTop());
}

void TWizardStepDataSourceSettingsExcelFrame::StartInfoRequest(const QString& aInfo) {
  TWizardStepDataSourceSettingsLocalFileFrame::StartInfoRequest(aInfo);
  if (aInfo == kSheets)
    ShowState(DoTranslate(QStringLiteral("Reading Excel file sheets")), true, kStateLeft, kReadingSheetsTop);
}

QString TWizardStepDataSourceSettingsExcelFrame::GetDataReadText() const {
  return DoTranslate(QStringLiteral("File read successfully"));
}

int TWizardStepDataSourceSettingsExcelFrame::GetStateLabelTop() const {
  const QWidget* above = SheetListShown() ? static_cast<const QWidget*>(ComboBox_Sheets) : Button_ChooseFile;
  return above->geometry().bottom() + 1 + kBelowGap;
}

bool TWizardStepDataSourceSettingsExcelFrame::SheetListShown() const { return !ComboBox_Sheets->isHidden(); }

void TWizardStepDataSourceSettingsExcelFrame::ShowSheetList(bool aShown) {
  Label_Sheets->setVisible(aShown);
  ComboBox_Sheets->setVisible(aShown);
}

void TWizardStepDataSourceSettingsExcelFrame::ClearSheets() {
  const QSignalBlocker quiet(ComboBox_Sheets);
  mSheetNames.clear();
  ComboBox_Sheets->clear();
}

void TWizardStepDataSourceSettingsExcelFrame::FileChosen() {
  ShowFileName();
  ClearSheets();
  // An empty list of an earlier file would stand where the refusal is shown.
  ShowSheetList(false);
  if (!FileName().isEmpty()) StartInfoRequest(kSheets);
  DoStateChanged();
}

void TWizardStepDataSourceSettingsExcelFrame::DatasourceRequestInfoResponse(const QString& aFailReason,
                                                                            const QString& aInfoResult) {
  TWizardStepDataSourceSettingsLocalFileFrame::DatasourceRequestInfoResponse(aFailReason, aInfoResult);
  ShowSheetList(aFailReason.isEmpty());
  ShowState(aFailReason, false, kStateLeft, GetStateLabelTop());
  ClearSheets();
  if (!aFailReason.isEmpty()) return;
  if (!FillSheets(aInfoResult)) {
    ShowSheetList(false);
    ShowState(RequestErrorText(), false, kStateLeft, GetStateLabelTop());
  }
  DoStateChanged();
}

bool TWizardStepDataSourceSettingsExcelFrame::FillSheets(const QString& aInfoResult) {
  using namespace JsonRead;
  const TJsonDocument document(aInfoResult);
  const TJsonValue* sheets = document.Object() ? ArrayMember(*document.Object(), u"Sheets") : nullptr;
  if (!sheets) return false;
  const QSignalBlocker quiet(ComboBox_Sheets);
  for (int i = 0; i < ArraySize(*sheets); ++i) {
    const QString name = Text(ArrayElement(*sheets, i));
    mSheetNames.append(name);
    ComboBox_Sheets->addItem(ListedSheetName(name));
  }
  ComboBox_Sheets->setCurrentIndex(
      mCurrentSettingSheet.isEmpty() ? -1 : ComboBox_Sheets->findText(ListedSheetName(mCurrentSettingSheet)));
  return true;
}

void TWizardStepDataSourceSettingsExcelFrame::ComboBox_SheetsChange() { DoStateChanged(); }

TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsExcelFrame::DatasourceSettings() const {
  TVantiro2014CommunicationIdentifierValueRecordArray settings{{kFile, FileName()}};
  const int index = ComboBox_Sheets->currentIndex();
  if (SheetListShown() && index >= 0 && ComboBox_Sheets->count() == mSheetNames.size())
    settings.append({kSheet, mSheetNames.at(index)});
  return settings;
}

void TWizardStepDataSourceSettingsExcelFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  SetFileName(GetIdentifierValue(aSettings, kFile).Text());
  mCurrentSettingSheet = GetIdentifierValue(aSettings, kSheet).Text();
  // A stored recognition opens with its sheet listed and chosen again.
  if (!FileName().isEmpty()) StartInfoRequest(kSheets);
  DoStateChanged();
}
