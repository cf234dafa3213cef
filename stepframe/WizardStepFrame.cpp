#include "stepframe/WizardStepFrame.h"

#include <QDateTime>
#include <QLabel>
#include <atomic>

#include "ui/config/InputNames.h"
#include "ui/config/KeyPressPanel.h"

namespace {
constexpr int kHeaderPixelSize = 16;
constexpr int kFontPointSize = 9;
}  // namespace

TWizardStepFrame::TWizardStepFrame(QWidget* aOwner) : QWidget(aOwner) {
  resize(kDesignWidth, kDesignHeight);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  Label_Header = new QLabel(QStringLiteral("Page"), this);
  Label_Header->setObjectName(QStringLiteral("Label_Header"));
  Label_Header->setTextFormat(Qt::PlainText);
  Label_Header->move(12, 16);
  PaintNavy(Label_Header);
}

void TWizardStepFrame::PaintNavy(QWidget* aLabel) {
  QPalette navy = aLabel->palette();
  navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
  aLabel->setPalette(navy);
}

void TWizardStepFrame::Initialize() {
  QFont font(QStringLiteral("Segoe UI"));
  font.setPointSize(kFontPointSize);
  setFont(font);
  QFont header = font;
  header.setPixelSize(kHeaderPixelSize);
  Label_Header->setFont(header);
  Label_Header->adjustSize();
  TranslateTexts();
}

void TWizardStepFrame::ShowPageHeader(const QString& aText) {
  Label_Header->setText(aText);
  Label_Header->adjustSize();
}

int TWizardStepFrame::HeaderWidth() const { return Label_Header->fontMetrics().horizontalAdvance(Label_Header->text()); }

void TWizardStepFrame::resizeEvent(QResizeEvent* aEvent) {
  QWidget::resizeEvent(aEvent);
  ArrangeControls();
  if (isVisible()) NameInputsByTheirLabels(*this);
}

// Texts and places are final once a step shows: its inputs take their labels' names then.
void TWizardStepFrame::showEvent(QShowEvent* aEvent) {
  QWidget::showEvent(aEvent);
  NameInputsByTheirLabels(*this);
}

QString TWizardStepFrame::NewRequestIdentifier() {
  static std::atomic<qint64> last{0};
  qint64 now = QDateTime::currentMSecsSinceEpoch();
  qint64 previous = last.load();
  // Two requests in one millisecond still get different, increasing identifiers.
  while (!last.compare_exchange_weak(previous, qMax(now, previous + 1))) {
  }
  return QString::number(qMax(now, previous + 1));
}

TKeyPressPanel* TWizardStepFrame::CreateLinkPanel(QWidget* aParent, const QString& aCaption,
                                                  std::function<void()> aOnClick, int aTag, const QPoint& aPosition,
                                                  const QColor& aFontColor, const QColor& aColor) {
  TKeyPressPanel* panel =
      TKeyPressPanel::CreateLink(aParent, aCaption, std::move(aOnClick), aTag, aPosition, aFontColor, aColor);
  panel->Label()->setProperty("tag", aTag);
  return panel;
}
