#include "app/VantiroConfiguration2014SplashForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/branding/BrandingValues.h"

namespace {

QLabel* WhiteLabel(QWidget* aParent, const char* aName) {
  auto* label = new QLabel(aParent);
  label->setObjectName(QString::fromLatin1(aName));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  return label;
}

}  // namespace

TVantiroConfiguration2014SplashForm::TVantiroConfiguration2014SplashForm(QWidget* aParent)
    : QWidget(aParent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("VantiroConfiguration2014SplashForm"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(494, 65);

  mPanelBack = new QWidget(this);
  mPanelBack->setObjectName(QStringLiteral("Panel_Back"));
  mPanelBack->setGeometry(rect());
  mPanelBack->setAutoFillBackground(true);
  QPalette palette = mPanelBack->palette();
  palette.setColor(QPalette::Window, QColor(0xD5, 0x00, 0x32));
  mPanelBack->setPalette(palette);

  mLabelHeader = WhiteLabel(mPanelBack, "Label_Header");
  QFont headerFont(TBrandingValues::Current().FontBold);
  headerFont.setPixelSize(16);
  headerFont.setBold(true);
  mLabelHeader->setFont(headerFont);
  mLabelSubHeader = WhiteLabel(mPanelBack, "Label_SubHeader");

  auto* layout = new QVBoxLayout(mPanelBack);
  layout->setContentsMargins(16, 8, 16, 8);
  layout->setSpacing(2);
  layout->addWidget(mLabelHeader);
  layout->addWidget(mLabelSubHeader);
}

void TVantiroConfiguration2014SplashForm::ShowState(const QString& aHeader, const QString& aSubHeader) {
  mLabelHeader->setText(aHeader);
  mLabelSubHeader->setText(aSubHeader);
  repaint();
}

void TVantiroConfiguration2014SplashForm::showEvent(QShowEvent* aEvent) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  QWidget::showEvent(aEvent);
  KeepOnTop();
}

void TVantiroConfiguration2014SplashForm::moveEvent(QMoveEvent* aEvent) {
  QWidget::moveEvent(aEvent);
  KeepOnTop();
}

void TVantiroConfiguration2014SplashForm::KeepOnTop() {
  if (isVisible()) raise();
}
