#include "ui/config/ConfigurationDialogForm.h"

#include <QPushButton>
#include <QScreen>

#include "ui/config/ConfigurationStyle.h"
#include "ui/config/InputNames.h"

namespace {
constexpr int kButtonGap = 6;
constexpr int kButtonRight = 12;
}  // namespace

TConfigurationDialogForm::TConfigurationDialogForm(const QSize& aClientSize, bool aSizeable, QWidget* aParent)
    : QDialog(aParent), mSizeable(aSizeable) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);
  TConfigurationStyle::Fill(this, Qt::white);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  mPanelBottom = new QWidget(this);
  mPanelBottom->setObjectName(QStringLiteral("Panel_Bottom"));
  mButtonOK = new QPushButton(QStringLiteral("OK"), mPanelBottom);
  mButtonOK->setObjectName(QStringLiteral("Button_OK"));
  mButtonOK->setDefault(true);
  connect(mButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  mButtonCancel = new QPushButton(QStringLiteral("Cancel"), mPanelBottom);
  mButtonCancel->setObjectName(QStringLiteral("Button_Cancel"));
  mButtonCancel->setAutoDefault(false);
  connect(mButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  if (mSizeable)
    resize(aClientSize);
  else
    setFixedSize(aClientSize);
  ArrangeFrame();
}

void TConfigurationDialogForm::InitializeFrame(const QString& aCaption) {
  setWindowTitle(Translate(aCaption));
  mButtonOK->setText(Translate(QStringLiteral("OK")));
  mButtonCancel->setText(Translate(QStringLiteral("Cancel")));
}

void TConfigurationDialogForm::SetClientHeight(int aHeight) {
  if (mSizeable)
    resize(width(), aHeight);
  else
    setFixedSize(width(), aHeight);
  ArrangeFrame();
}

void TConfigurationDialogForm::resizeEvent(QResizeEvent* aEvent) {
  QDialog::resizeEvent(aEvent);
  ArrangeFrame();
}

// The panel keeps to the bottom edge, the buttons to its right end. Also
// called directly: a hidden dialog gets its resize events only when shown.
void TConfigurationDialogForm::ArrangeFrame() {
  mPanelBottom->setGeometry(0, height() - kBottomPanelHeight, width(), kBottomPanelHeight);
  const int top = (kBottomPanelHeight - kButtonSize.height()) / 2;
  const int cancelLeft = width() - kButtonRight - kButtonSize.width();
  mButtonCancel->setGeometry(QRect(QPoint(cancelLeft, top), kButtonSize));
  mButtonOK->setGeometry(QRect(QPoint(cancelLeft - kButtonGap - kButtonSize.width(), top), kButtonSize));
}

// Centred on the screen rather than on the owner, before the first showing.
void TConfigurationDialogForm::setVisible(bool aVisible) {
  if (aVisible && !mCentred) {
    mCentred = true;
    if (const QScreen* screen = this->screen()) {
      QRect area = geometry();
      area.moveCenter(screen->availableGeometry().center());
      move(area.topLeft());
    }
  }
  QDialog::setVisible(aVisible);
  if (aVisible) NameInputsByTheirLabels(*this);
}
