#include "ui/config/InputNames.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <optional>

namespace {

constexpr char kGivenName[] = "rctGivenAccessibleName";
constexpr int kLeftReach = 320;  // how far left of an input its label may stand
constexpr int kAboveReach = 48;  // how far above it

bool IsInput(const QWidget& aWidget) {
  return qobject_cast<const QLineEdit*>(&aWidget) || qobject_cast<const QTextEdit*>(&aWidget) ||
         qobject_cast<const QPlainTextEdit*>(&aWidget) || qobject_cast<const QComboBox*>(&aWidget) ||
         qobject_cast<const QAbstractSpinBox*>(&aWidget) || qobject_cast<const QAbstractItemView*>(&aWidget);
}

QRect RectIn(const QWidget& aRoot, const QWidget& aWidget) {
  return {aWidget.mapTo(&aRoot, QPoint(0, 0)), aWidget.size()};
}

QString PlainText(const QLabel& aLabel) {
  QString text = aLabel.text();
  if (aLabel.textFormat() == Qt::RichText || (aLabel.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
    text = QTextDocumentFragment::fromHtml(text).toPlainText();
  return text.simplified();
}

struct TLabelSpot {
  const QLabel* Label;
  QRect Rect;
  QString Text;
};

// The label a reader's eye takes for the input: left on its line beats above.
std::optional<TLabelSpot> LabelOf(const QRect& aInput, const QList<TLabelSpot>& aLabels) {
  std::optional<TLabelSpot> best;
  int bestDistance = 0;
  bool bestIsLeft = false;
  for (const TLabelSpot& spot : aLabels) {
    const QRect& r = spot.Rect;
    const bool sameLine = r.center().y() >= aInput.top() && r.center().y() <= aInput.bottom();
    const bool left = sameLine && r.right() <= aInput.left() + 2 && aInput.left() - r.right() <= kLeftReach;
    const bool overlapsColumn = r.left() < aInput.right() && r.right() > aInput.left();
    const bool above = overlapsColumn && r.bottom() <= aInput.top() + 2 && aInput.top() - r.bottom() <= kAboveReach;
    if (!left && !above) continue;
    const int distance = left ? aInput.left() - r.right() : aInput.top() - r.bottom();
    if (best && (bestIsLeft && !left)) continue;
    if (best && bestIsLeft == left && distance >= bestDistance) continue;
    best = spot;
    bestDistance = distance;
    bestIsLeft = left;
  }
  return best;
}

QString FallbackName(const QWidget& aInput) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(&aInput); edit && !edit->placeholderText().isEmpty())
    return edit->placeholderText();
  if (const auto* edit = qobject_cast<const QTextEdit*>(&aInput); edit && !edit->placeholderText().isEmpty())
    return edit->placeholderText();
  return aInput.toolTip();
}

bool NamedElsewhere(QWidget& aInput) {
  if (aInput.property(kGivenName).toBool()) return false;  // ours: renewed below
  const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&aInput);
  return accessible && !accessible->text(QAccessible::Name).trimmed().isEmpty();
}

}  // namespace

void NameInputsByTheirLabels(QWidget& aRoot) {
  QList<TLabelSpot> labels;
  for (const QLabel* label : aRoot.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&aRoot) || label->buddy()) continue;
    const QString text = PlainText(*label);
    if (text.isEmpty()) continue;
    labels.append({label, RectIn(aRoot, *label), text});
  }
  QList<QWidget*> inputs;
  for (QWidget* input : aRoot.findChildren<QWidget*>()) {
    // An editor inside a combo box or spin box is named with its owner.
    if (IsInput(*input) && input->isVisibleTo(&aRoot) && !(input->parentWidget() && IsInput(*input->parentWidget())))
      inputs.append(input);
  }
  for (QWidget* input : inputs) {
    if (NamedElsewhere(*input)) continue;
    const std::optional<TLabelSpot> label = LabelOf(RectIn(aRoot, *input), labels);
    QString name = label ? label->Text : FallbackName(*input);
    // The one input of a small window (a name box, a log) is what the window's title says.
    if (name.isEmpty() && inputs.size() == 1 && aRoot.isWindow()) name = aRoot.windowTitle();
    if (name.isEmpty()) continue;
    input->setAccessibleName(name);
    input->setProperty(kGivenName, true);
  }
}
