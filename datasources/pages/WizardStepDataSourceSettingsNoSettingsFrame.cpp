#include "datasources/pages/WizardStepDataSourceSettingsNoSettingsFrame.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>

#include "datasources/pages/SettingInputControls.h"
#include "platform/SystemSettings.h"

namespace {
constexpr int kButtonWidth = 229;
constexpr int kButtonHeight = 25;
// A one-line message at 51 puts its button at 70.
constexpr int kLineStep = 19;
constexpr int kLineGap = 4;

// The services console is a command of the system's settings, started without a shell.
void RunServicesConsole() {
  QStringList command = QProcess::splitCommand(TSystemSettings::Value(QStringLiteral("ServicesConsoleCommand")));
  if (command.isEmpty()) return;
  const QString program = command.takeFirst();
  QProcess::startDetached(program, command);
}
}  // namespace

TWizardStepDataSourceSettingsNoSettingsFrame::TWizardStepDataSourceSettingsNoSettingsFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader, const TNoSettings& aPage)
    : TWizardStepDataSourceSettingsFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader), mPage(aPage) {
  for (int i = 0; i < int(aPage.Lines.size()); ++i) {
    auto* line = new QLabel(this);
    line->setObjectName(i == 0 ? QStringLiteral("Label_Message") : QStringLiteral("Label_Message%1").arg(i + 1));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    mLines.append(line);
  }
  if (aPage.Picture) {
    Image_Screenshot = new QLabel(this);
    Image_Screenshot->setObjectName(QStringLiteral("Image_Screenshot"));
    Image_Screenshot->setPixmap(aPage.Picture());
  }
  if (aPage.Action != eNoSettingsNone) {
    Button = new QPushButton(this);
    Button->setObjectName(QString::fromUtf8(aPage.Button));
    connect(Button, &QPushButton::clicked, this, [this] { ButtonClick(); });
  }
  ArrangeControls();
}

void TWizardStepDataSourceSettingsNoSettingsFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  for (int i = 0; i < mLines.size(); ++i) mLines[i]->setText(DoTranslate(QString::fromUtf8(mPage.Lines[i])));
  if (Button) Button->setText(DoTranslate(QString::fromUtf8(mPage.ButtonCaption)));
  ArrangeControls();
}

void TWizardStepDataSourceSettingsNoSettingsFrame::ArrangeControls() {
  int top = kMessageTop;
  for (QLabel* line : mLines) {
    const int height = line->heightForWidth(TSettingInputControls::kWrapWidth);
    line->setGeometry(TSettingInputControls::kLabelLeft, top, TSettingInputControls::kWrapWidth, height);
    top += qMax(kLineStep, height + kLineGap);
  }
  if (Image_Screenshot) {
    const QSize size = Image_Screenshot->pixmap().deviceIndependentSize().toSize();
    Image_Screenshot->setGeometry(TSettingInputControls::kLabelLeft, top, size.width(), size.height());
    top += size.height() + kLineGap * 2;
  }
  if (Button) {
    Button->setGeometry(TSettingInputControls::kLabelLeft, top, qMax(kButtonWidth, Button->sizeHint().width()),
                        kButtonHeight);
    top += kButtonHeight + kLineGap;
  }
  mBottom = top;
}

void TWizardStepDataSourceSettingsNoSettingsFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowState(TranslateWithHeader(QStringLiteral("Checking $Application")), true, TSettingInputControls::kLabelLeft, mBottom);
}

bool TWizardStepDataSourceSettingsNoSettingsFrame::ReadyToProceed() const { return mPage.Ready; }

void TWizardStepDataSourceSettingsNoSettingsFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray&) {
  DoStateChanged();
}

void TWizardStepDataSourceSettingsNoSettingsFrame::ButtonClick() {
  if (mPage.Action == eNoSettingsOpenWebConfigurator) mOpenWebconfiguratorEvent();
  if (mPage.Action == eNoSettingsRunServicesConsole) RunServicesConsole();
}
