#include "datasources/WizardStepDataSourceSettingsFrame.h"

#include <QLabel>

#include "datasources/DatasourceTestAnswer.h"
#include "stepframe/HelpPdfIcon.h"

namespace {
constexpr int kHelpIconLeft = 104;
constexpr int kHelpIconTop = 21;
// Closer than the steps' 22: the settings header sits nearer its icon.
constexpr int kHeaderToIconGap = 10;
constexpr int kDotCycle = 5;
const QString kPlaceholder = QStringLiteral("$Application");
}  // namespace

TWizardStepDataSourceSettingsFrame::TWizardStepDataSourceSettingsFrame(QWidget* aOwner,
                                                                       const QString& aDatasourceIdentifier,
                                                                       const QString& aDatasourceHeader)
    : TWizardStepFrame(aOwner), mDatasourceIdentifier(aDatasourceIdentifier), mDatasourceHeader(aDatasourceHeader) {
  Image_HelpPdf = new THelpPdfIcon(this, QPoint(kHelpIconLeft, kHelpIconTop));
  Label_State = new QLabel(this);
  Label_State->setObjectName(QStringLiteral("Label_State"));
  Label_State->setTextFormat(Qt::PlainText);
  Label_State->setWordWrap(true);
  Label_State->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label_State->setGeometry(kStateLeft, kStateTop, kStateWidth, kStateHeight);
  SetStateText(QString(), false);
}

TWizardStepDataSourceSettingsFrame::~TWizardStepDataSourceSettingsFrame() = default;

void TWizardStepDataSourceSettingsFrame::TranslateTexts() {
  TWizardStepFrame::TranslateTexts();
  SetPageHeader(TranslateWithHeader(QStringLiteral("Configure the $Application connection")));
  Image_HelpPdf->setToolTip(DoTranslate(QStringLiteral("Open CRM help")));
}

void TWizardStepDataSourceSettingsFrame::ShowPageHeader(const QString& aText) {
  TWizardStepFrame::ShowPageHeader(aText);
  Image_HelpPdf->move(Label_Header->x() + HeaderWidth() + kHeaderToIconGap, Image_HelpPdf->y());
}

void TWizardStepDataSourceSettingsFrame::Initialize() {
  TWizardStepFrame::Initialize();
  QString help = DoGetApplicationDatasourceHelpPdf();
  if (help.isEmpty()) help = GetDefaultHelpPdf();
  mHelpPdf = help;
  Image_HelpPdf->SetHelpPdf(help);
}

void TWizardStepDataSourceSettingsFrame::Image_HelpPdfClick() { Image_HelpPdf->Open(); }

void TWizardStepDataSourceSettingsFrame::SecondTick() {
  TWizardStepFrame::SecondTick();
  if (mStateLabelDots < 0) return;
  mStateLabelDots = (mStateLabelDots + 1) % kDotCycle;
  Label_State->setText(mStateLabel + QString(mStateLabelDots, QLatin1Char('.')));
}

bool TWizardStepDataSourceSettingsFrame::FinishConfiguration() {
  if (mState == eDataSourceSettingsFrameStateIdle) StartDataRequest();
  return false;
}

void TWizardStepDataSourceSettingsFrame::StartDataRequest() {
  mState = eDataSourceSettingsFrameStateWaitingForData;
  const QString requestId = NewRequestIdentifier();
  SetAsyncRequestIdentifier(requestId);
  DoRequestData(mDatasourceIdentifier, requestId, DatasourceSettings(), GetPreviewRowCount());
}

void TWizardStepDataSourceSettingsFrame::StartInfoRequest(const QString& aInfo) {
  mState = eDataSourceSettingsFrameStateWaitingForInfo;
  mWaitingForInfo = aInfo;
  const QString requestId = NewRequestIdentifier();
  SetAsyncRequestIdentifier(requestId);
  DoRequestInfo(mDatasourceIdentifier, requestId, DatasourceSettings(), aInfo);
}

void TWizardStepDataSourceSettingsFrame::DatasourceRequestDataResponse(const QString& aFailReason,
                                                                       const QString& aDataResult) {
  mState = eDataSourceSettingsFrameStateIdle;
  if (!aFailReason.isEmpty()) return ShowFailure(aFailReason);
  const TDatasourceTestAnswer answer = ReadDatasourceTestAnswer(aDataResult);
  if (!answer.Readable) return ShowFailure(RequestErrorText());
  mPreviewFields = answer.Fields;
  mPreviewRows = answer.Rows;
  ApplyReturnedSettings(answer.Settings);
  SetStateText(GetDataReadText(), false);
  DoStateChanged();
  DoCommandNext(true);
}

void TWizardStepDataSourceSettingsFrame::DatasourceRequestInfoResponse(const QString&, const QString&) {
  mState = eDataSourceSettingsFrameStateIdle;
  DoStateChanged();
}

void TWizardStepDataSourceSettingsFrame::ShowFailure(const QString& aText) {
  ClearPreviewFields();
  ClearPreviewRows();
  SetStateText(aText, false);
  DoStateChanged();
}

QString TWizardStepDataSourceSettingsFrame::GetDataReadText() const {
  return DoTranslate(QStringLiteral("Data read successfully"));
}

int TWizardStepDataSourceSettingsFrame::GetStateLabelTop() const { return Label_State->y(); }

void TWizardStepDataSourceSettingsFrame::ShowState(const QString& aText, bool aAnimate, int aLeft, int aTop) {
  Label_State->move(aLeft, aTop);
  SetStateText(aText, aAnimate);
}

void TWizardStepDataSourceSettingsFrame::SetStateText(const QString& aText, bool aAnimate) {
  mStateLabel = aText;
  mStateLabelDots = aAnimate ? 0 : -1;
  Label_State->setText(aText);
}

QString TWizardStepDataSourceSettingsFrame::TranslateWithHeader(const QString& aTemplate) const {
  QString text = DoTranslate(aTemplate);
  const qsizetype at = text.indexOf(kPlaceholder);
  if (at >= 0) text.replace(at, kPlaceholder.size(), mDatasourceHeader);
  return text;
}

QString TWizardStepDataSourceSettingsFrame::RequestErrorText() const {
  return DoTranslate(QStringLiteral("An error occurred while executing this request"));
}
