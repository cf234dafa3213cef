#include "datasources/local/WizardStepDataSourceSettingsLocalFileFrame.h"

#include <QLabel>
#include <QPushButton>

#include "datasources/local/OpenFileDialog.h"
#include "platform/NetworkPath.h"

TWizardStepDataSourceSettingsLocalFileFrame::TWizardStepDataSourceSettingsLocalFileFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader)
    : TWizardStepDataSourceSettingsFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader) {
  Label_FileName = new QLabel(QStringLiteral("No file selected"), this);
  Label_FileName->setObjectName(QStringLiteral("Label_FileName"));
  Label_FileName->setTextFormat(Qt::PlainText);
  Label_FileName->move(kFileNameLeft, kFileNameTop);
  Label_FileName->resize(kStateLeft + kStateWidth - kFileNameLeft, Label_FileName->sizeHint().height());
  Label_FileName->setEnabled(false);
  Button_ChooseFile = new QPushButton(QStringLiteral("Choose file"), this);
  Button_ChooseFile->setObjectName(QStringLiteral("Button_ChooseFile"));
  Button_ChooseFile->setGeometry(kStateLeft, kButtonTop, kButtonWidth, kButtonHeight);
  connect(Button_ChooseFile, &QPushButton::clicked, this, [this] { Button_ChooseFileClick(); });
}

void TWizardStepDataSourceSettingsLocalFileFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  SetPageHeader(DoTranslate(PageHeaderText()));
  Button_ChooseFile->setText(DoTranslate(QStringLiteral("Choose file")));
  ShowFileName();
}

void TWizardStepDataSourceSettingsLocalFileFrame::Button_ChooseFileClick() {
  const QString chosen = OpenDialog().Execute(this);
  if (chosen.isEmpty()) return;
  DoDatasourceClear();
  if (TNetworkPath::IsNetworkPath(chosen)) {
    mFileName.clear();
    ShowState(DoTranslate(QStringLiteral("Unable to read files from the network")), false, kStateLeft,
              RefusedStateTop());
  } else {
    // The path as chosen, not its resolved form: the local service resolves it itself.
    mFileName = chosen;
    ShowState(QString(), false, kStateLeft, ChosenStateTop());
  }
  FileChosen();
}

void TWizardStepDataSourceSettingsLocalFileFrame::SetFileName(const QString& aFileName) {
  mFileName = aFileName;
  ShowFileName();
}

void TWizardStepDataSourceSettingsLocalFileFrame::ShowFileName() {
  Label_FileName->setText(mFileName.isEmpty() ? DoTranslate(QStringLiteral("No file selected")) : mFileName);
  Label_FileName->setToolTip(mFileName);
}
