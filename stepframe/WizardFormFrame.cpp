#include "stepframe/WizardFormFrame.h"

#include <QPushButton>

#include "stepframe/WizardStepFrame.h"

namespace {

constexpr int kClientWidth = 758;
constexpr int kClientHeight = 540;
constexpr int kBottomHeight = 43;

QPushButton* MakeButton(QWidget* aParent, const QString& aName, const QString& aCaption) {
  auto* button = new QPushButton(aCaption, aParent);
  button->setObjectName(aName);
  return button;
}

const QString kTitle = QStringLiteral("Application pop-up installation");

}  // namespace

TWizardFormFrame::TWizardFormFrame(QWidget* aParent, const QString& aObjectName) : QDialog(aParent) {
  setObjectName(aObjectName);
  setWindowTitle(kTitle);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(kClientWidth, kClientHeight);
  setMinimumSize(kClientWidth, kClientHeight);
  Panel_Main = new QWidget(this);
  Panel_Main->setObjectName(QStringLiteral("Panel_Main"));
  Panel_Main->setAutoFillBackground(true);
  QPalette white = Panel_Main->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel_Main->setPalette(white);
  Panel_Bottom = new QWidget(this);
  Panel_Bottom->setObjectName(QStringLiteral("Panel_Bottom"));
  Button_Back = MakeButton(Panel_Bottom, QStringLiteral("Button_Back"), QStringLiteral("Back"));
  Button_Next = MakeButton(Panel_Bottom, QStringLiteral("Button_Next"), QStringLiteral("Next"));
  Button_Cancel = MakeButton(Panel_Bottom, QStringLiteral("Button_Cancel"), QStringLiteral("Cancel"));
  Button_Next->setDefault(true);
  connect(Button_Back, &QPushButton::clicked, this, [this] { GoBack(); });
  connect(Button_Next, &QPushButton::clicked, this, [this] { Button_NextClick(); });
  connect(Button_Cancel, &QPushButton::clicked, this, [this] { reject(); });
}

TWizardStepFrame* TWizardFormFrame::VisibleStep() const {
  return mVisibleStep >= 0 && mVisibleStep < mStepFrames.size() ? mStepFrames.at(mVisibleStep) : nullptr;
}

void TWizardFormFrame::AddStepFrame(TWizardStepFrame* aStep) {
  mStepFrames.append(aStep);
  aStep->hide();
  aStep->setParent(Panel_Main);
  ConnectStep(aStep);
  aStep->lower();
  aStep->Initialize();
  aStep->setGeometry(Panel_Main->rect());
}

void TWizardFormFrame::ShowVisibleStep() {
  for (int i = 0; i < mStepFrames.size(); ++i) mStepFrames.at(i)->setVisible(i == mVisibleStep);
  if (TWizardStepFrame* step = VisibleStep()) {
    step->setGeometry(Panel_Main->rect());
    step->InitializeFocus();
  }
  UpdateButtons();
}

void TWizardFormFrame::DeleteSteps() {
  qDeleteAll(mStepFrames);
  mStepFrames.clear();
}

void TWizardFormFrame::DropStepsAfterVisible() {
  while (mStepFrames.size() > mVisibleStep + 1) delete mStepFrames.takeLast();
}

void TWizardFormFrame::GoBack() {
  if (mVisibleStep <= 0) return;
  --mVisibleStep;
  ShowVisibleStep();
}

QString TWizardFormFrame::NextCaption(TNextModeEnum aMode) {
  static const char* const kCaptions[] = {"Next", "Finish", "OK"};
  return QString::fromLatin1(kCaptions[aMode]);
}

void TWizardFormFrame::SetNextMode(TNextModeEnum aMode, const QString& aCaption) {
  mNextMode = aMode;
  if (Button_Next->text() == aCaption) return;
  Button_Next->setText(aCaption);
  ArrangePanels();
}

void TWizardFormFrame::TranslateFrame(const std::function<QString(const QString&)>& aTranslate) {
  setWindowTitle(aTranslate(kTitle));
  Button_Back->setText(aTranslate(QStringLiteral("Back")));
  Button_Cancel->setText(aTranslate(QStringLiteral("Cancel")));
  ArrangePanels();
}

// The buttons keep to the right edge and grow with a longer caption (German, Dutch).
void TWizardFormFrame::ArrangePanels() {
  const int bottom = qMax(kBottomHeight, Button_Next->sizeHint().height() + 16);
  Panel_Main->setGeometry(0, 0, width(), height() - bottom);
  Panel_Bottom->setGeometry(0, height() - bottom, width(), bottom);
  const int buttonHeight = qMax(25, Button_Next->sizeHint().height());
  const int top = (bottom - buttonHeight) / 2;
  int right = width() - 12;
  for (QPushButton* button : {Button_Cancel, Button_Next, Button_Back}) {
    const int buttonWidth = qMax(75, button->sizeHint().width());
    button->setGeometry(right - buttonWidth, top, buttonWidth, buttonHeight);
    right -= buttonWidth + 6;
  }
  ArrangeBottomLeft(top, buttonHeight, right);
  for (TWizardStepFrame* step : std::as_const(mStepFrames)) step->setGeometry(Panel_Main->rect());
}

void TWizardFormFrame::reject() {
  if (CloseAllowed()) QDialog::reject();
}

void TWizardFormFrame::resizeEvent(QResizeEvent* aEvent) {
  QDialog::resizeEvent(aEvent);
  ArrangePanels();
}
