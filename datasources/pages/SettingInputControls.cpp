/*
 * Turns a table of input descriptions into widgets on a page and moves their values to and from
 * identifier and value records. Each description gets an entry in mControls, with a widget only
 * where there is something to enter, and reading, writing and layout walk these entries in table
 * order. A choice may reveal later inputs, which Shown decides afresh from the selected code.
 * Callers translate before they arrange, because the layout measures the captions.
 */
#include "datasources/pages/SettingInputControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <limits>
#include <optional>

#include "datasources/SignedInTenant.h"
#include "platform/SystemSettings.h"

namespace {

QString Purpose(const TSettingInput& aInput) {
  return QString::fromUtf8(aInput.Control ? aInput.Control : aInput.Identifier);
}

bool Has(const TSettingInput& aInput, unsigned aOption) { return (aInput.Options & aOption) != 0; }

// Only the translated part is lowered; the fixed part keeps its case. The two are joined without a
// space, so any blank has to be part of the texts.
QString CaptionText(const TSettingInput& aInput, const std::function<QString(const QString&)>& aTranslate) {
  QString translated = aTranslate(QString::fromUtf8(aInput.Caption));
  if (Has(aInput, eSettingLowerCaseCaption)) translated = translated.toLower();
  const QString fixed = QString::fromUtf8(aInput.CaptionPart);
  return Has(aInput, eSettingFixedPartFirst) ? fixed + translated : translated + fixed;
}

// A whole number above 0, or nothing.
std::optional<qint64> WholeNumber(const QString& aText) {
  bool ok = false;
  const qint64 number = aText.trimmed().toLongLong(&ok);
  // The limit is that of a 32-bit integer although the number is held in 64 bits: " 12 " gives 12,
  // while "12a", "0" and "2147483648" give nothing.
  if (!ok || number <= 0 || number > std::numeric_limits<qint32>::max()) return std::nullopt;
  return number;
}

QString ValueText(const TVantiro2014CommunicationValue& aValue) {
  switch (aValue.Kind()) {
    case TVantiro2014CommunicationValue::eKindText: return aValue.Text();
    case TVantiro2014CommunicationValue::eKindInteger: return QString::number(aValue.Integer());
    // Fifteen significant digits hide binary rounding, so 0.1 is written as 0.1.
    case TVantiro2014CommunicationValue::eKindReal: return QString::number(aValue.Real(), 'g', 15);
    default: return {};
  }
}

// Accepts a boolean or the text "true" in any case; the text "1" counts as unchecked.
bool ValueChecked(const TVantiro2014CommunicationValue& aValue) {
  if (aValue.Kind() == TVantiro2014CommunicationValue::eKindBoolean) return aValue.Boolean();
  return aValue.Text().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool HasEntry(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, const QString& aIdentifier) {
  for (const auto& entry : aSettings)
    if (entry.Identifier == aIdentifier) return true;
  return false;
}

QString ChoiceCode(const TSettingChoice& aChoice, int aIndex) {
  // An index of -1 is Qt's sign for no selection; it gives the choice's own code for that state.
  if (aIndex < 0 || aIndex >= int(aChoice.Entries.size())) return QString::fromUtf8(aChoice.UnselectedCode);
  return QString::fromUtf8(aChoice.Entries[aIndex].Code);
}

int ChoiceIndex(const TSettingChoice& aChoice, const QString& aCode) {
  for (int i = 0; i < int(aChoice.Entries.size()); ++i)
    if (aCode == QString::fromUtf8(aChoice.Entries[i].Code)) return i;
  // A code not in the list selects this index; with -1 the list shows no selection.
  return aChoice.WrittenUnknownIndex;
}

}  // namespace

// Starts at the default column and moves right only for a caption too wide for it, so no widths at
// all give kInputLeft.
int SettingsInputColumn(std::span<const int> aCaptionWidths) {
  int column = TSettingInputControls::kInputLeft;
  for (int width : aCaptionWidths)
    column = qMax(column, TSettingInputControls::kLabelLeft + width + TSettingInputControls::kCaptionGap);
  return column;
}

TSettingInputControls::TSettingInputControls(QWidget* aPage, std::span<const TSettingInput> aInputs,
                                             std::function<void()> aChanged)
    : mPage(aPage), mChanged(std::move(aChanged)) {
  // Each control keeps a pointer to its description, so the array behind aInputs has to outlive
  // this object. Revealing waits until all are built, as it looks back to an earlier choice.
  for (const TSettingInput& input : aInputs) Build(input);
  UpdateRevealed();
}

void TSettingInputControls::Build(const TSettingInput& aInput) {
  TControl control{&aInput};
  const QString purpose = Purpose(aInput);
  auto changed = [this] { mChanged(); };
  switch (aInput.Kind) {
    case eSettingFixed:
    case eSettingTenantGuid:
    case eSettingSystemValue:
      // These have no widget but still get an entry, so Read sends them in their place in the
      // table.
      break;
    case eSettingCheckBox: {
      auto* box = new QCheckBox(mPage);
      box->setObjectName(QStringLiteral("CheckBox_") + purpose);
      box->setChecked(Has(aInput, eSettingCheckedAtFirst));
      // The clicked signal doesn't follow setChecked, so Write can set a box without calling
      // mChanged.
      QObject::connect(box, &QCheckBox::clicked, box, changed);
      control.Widget = box;
      break;
    }
    case eSettingChoice: {
      auto* list = new QComboBox(mPage);
      list->setObjectName(QStringLiteral("ComboBox_") + purpose);
      for (const TSettingChoiceEntry& entry : aInput.Choice->Entries) list->addItem(QString::fromUtf8(entry.Caption));
      // Set before the connection, so mChanged isn't called while the owner is still constructing.
      // It matters even for -1, because a combo box selects its first added item by itself.
      list->setCurrentIndex(aInput.Choice->InitialIndex);
      QObject::connect(list, &QComboBox::currentIndexChanged, list, [this] {
        UpdateRevealed();
        mChanged();
      });
      control.Widget = list;
      break;
    }
    default: {
      auto* edit = new QLineEdit(mPage);
      edit->setObjectName(QStringLiteral("Edit_") + purpose);
      if (aInput.Kind == eSettingMasked) edit->setEchoMode(QLineEdit::Password);
      edit->setPlaceholderText(QString::fromUtf8(aInput.Hint));
      QObject::connect(edit, &QLineEdit::textChanged, edit, changed);
      control.Widget = edit;
      break;
    }
  }
  if (control.Widget && aInput.Kind != eSettingCheckBox) {
    control.Label = new QLabel(mPage);
    control.Label->setObjectName(QStringLiteral("Label_") + purpose);
    control.Label->setTextFormat(Qt::PlainText);
    control.Label->setWordWrap(Has(aInput, eSettingWrapCaption));
    control.Label->setBuddy(control.Widget);
  }
  mControls.append(control);
}

// Starts from the untranslated captions each time, so it can run again for another language. List
// items are renamed in place, which keeps the selection; their notes are added untranslated.
void TSettingInputControls::Translate(const std::function<QString(const QString&)>& aTranslate) {
  for (const TControl& control : mControls) {
    const QString caption = CaptionText(*control.Input, aTranslate);
    if (control.Label) control.Label->setText(caption);
    if (auto* box = qobject_cast<QCheckBox*>(control.Widget)) box->setText(caption);
    if (auto* list = qobject_cast<QComboBox*>(control.Widget)) {
      const auto& entries = control.Input->Choice->Entries;
      for (int i = 0; i < int(entries.size()); ++i)
        list->setItemText(i, aTranslate(QString::fromUtf8(entries[i].Caption)) + QString::fromUtf8(entries[i].Note));
    }
  }
}

// Wrapped captions are left out because they stand above their input, not beside it. The labels
// must have their translated texts by now.
int TSettingInputControls::InputColumn() const {
  QList<int> widths;
  for (const TControl& control : mControls)
    if (control.Label && !control.Label->wordWrap())
      widths.append(control.Label->fontMetrics().horizontalAdvance(control.Label->text()));
  return SettingsInputColumn(widths);
}

// Hidden inputs take no space. A wrapped caption 30 pixels high puts its input 32 lower; a plain
// one stays on the input's row. Returns the first free position below the last row.
int TSettingInputControls::Arrange(int aTop, int aInputLeft) const {
  int top = aTop;
  for (const TControl& control : mControls) {
    if (!control.Widget) continue;
    const bool shown = Shown(control);
    control.Widget->setVisible(shown);
    if (control.Label) control.Label->setVisible(shown);
    if (!shown) continue;
    const int inputHeight = control.Widget->sizeHint().height();
    if (control.Label && control.Label->wordWrap()) {
      const int height = control.Label->heightForWidth(kWrapWidth);
      control.Label->setGeometry(kLabelLeft, top, kWrapWidth, height);
      top += height + 2;
    } else if (control.Label) {
      control.Label->setGeometry(kLabelLeft, top + 3, aInputLeft - kLabelLeft, control.Label->sizeHint().height());
    }
    const int width = qobject_cast<QCheckBox*>(control.Widget) ? control.Widget->sizeHint().width() : kInputWidth;
    // The cap leaves at least 2 pixels between rows where a style asks for taller controls.
    control.Widget->setGeometry(aInputLeft, top, width, qMin(inputHeight, kRowHeight - 2));
    top += kRowHeight;
  }
  return top;
}

bool TSettingInputControls::Shown(const TControl& aControl) const {
  if (!Has(*aControl.Input, eSettingRevealed)) return true;
  const QString code = RevealingCode(aControl);
  return !code.isEmpty();
}

// The reveal code when the choice before a revealed input currently has it; empty otherwise.
QString TSettingInputControls::RevealingCode(const TControl& aControl) const {
  const TControl* choice = nullptr;
  for (const TControl& control : mControls) {
    // Only choices listed before this input count, and the nearest one decides.
    if (&control == &aControl) break;
    if (control.Input->Kind == eSettingChoice) choice = &control;
  }
  if (!choice || !choice->Input->Choice->RevealCode) return {};
  const auto* list = static_cast<QComboBox*>(choice->Widget);
  const QString code = ChoiceCode(*choice->Input->Choice, list->currentIndex());
  return code == QString::fromUtf8(choice->Input->Choice->RevealCode) ? code : QString();
}

void TSettingInputControls::UpdateRevealed() {
  for (const TControl& control : mControls) {
    // Only inputs with a widget may carry this option, since the widget is used directly.
    if (!Has(*control.Input, eSettingRevealed)) continue;
    const bool shown = Shown(control);
    control.Widget->setVisible(shown);
    if (control.Label) control.Label->setVisible(shown);
  }
}

void TSettingInputControls::Read(TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) const {
  for (const TControl& control : mControls) {
    const TSettingInput& input = *control.Input;
    const QString identifier = QString::fromUtf8(input.Identifier);
    switch (input.Kind) {
      case eSettingFixed: aSettings.append({identifier, QString::fromUtf8(input.Value)}); break;
      case eSettingTenantGuid: aSettings.append({identifier, SignedInTenantGuid()}); break;
      case eSettingSystemValue:
        aSettings.append({identifier, TSystemSettings::Value(QString::fromUtf8(input.Value))});
        break;
      case eSettingCheckBox:
        aSettings.append({identifier, static_cast<QCheckBox*>(control.Widget)->isChecked()});
        break;
      case eSettingChoice:
        aSettings.append(
            {identifier, ChoiceCode(*input.Choice, static_cast<QComboBox*>(control.Widget)->currentIndex())});
        break;
      case eSettingWholeNumber:
        // An invalid or empty number leaves its entry out altogether instead of sending an empty
        // text.
        if (const auto number = WholeNumber(static_cast<QLineEdit*>(control.Widget)->text()))
          aSettings.append({identifier, *number});
        break;
      default:
        // Only what is shown is sent; a hidden revealed input goes out empty.
        aSettings.append({identifier, Shown(control) ? static_cast<QLineEdit*>(control.Widget)->text() : QString()});
        break;
    }
  }
}

void TSettingInputControls::Write(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  for (const TControl& control : mControls) {
    const TSettingInput& input = *control.Input;
    const QString identifier = QString::fromUtf8(input.Identifier);
    const TVantiro2014CommunicationValue value = GetIdentifierValue(aSettings, identifier);
    switch (input.Kind) {
      case eSettingCheckBox:
        // HasEntry tells a missing setting from a stored false; only the missing one falls back on
        // eSettingCheckedWhenMissing.
        static_cast<QCheckBox*>(control.Widget)
            ->setChecked(HasEntry(aSettings, identifier) ? ValueChecked(value) : Has(input, eSettingCheckedWhenMissing));
        break;
      case eSettingChoice:
        static_cast<QComboBox*>(control.Widget)->setCurrentIndex(ChoiceIndex(*input.Choice, ValueText(value)));
        break;
      case eSettingText:
      case eSettingMasked:
      case eSettingWholeNumber:
        // An input marked as not restored is emptied even when the settings hold a value, so it
        // has to be typed again.
        static_cast<QLineEdit*>(control.Widget)->setText(Has(input, eSettingNotRestored) ? QString() : ValueText(value));
        break;
      // Fixed, tenant and system values are fetched again by Read, so there is nothing to restore.
      default: break;
    }
  }
  UpdateRevealed();
}

// All boxes marked eSettingOneOfGroup form a single group that needs at least one checked; other
// boxes never hold the page back. Hidden or optional line edits may stay empty.
bool TSettingInputControls::Ready() const {
  bool groupSeen = false;
  bool groupChecked = false;
  for (const TControl& control : mControls) {
    const TSettingInput& input = *control.Input;
    if (input.Kind == eSettingCheckBox) {
      if (!Has(input, eSettingOneOfGroup)) continue;
      groupSeen = true;
      groupChecked = groupChecked || static_cast<QCheckBox*>(control.Widget)->isChecked();
    } else if (input.Kind == eSettingChoice) {
      if (input.Choice->Required && static_cast<QComboBox*>(control.Widget)->currentIndex() < 0) return false;
    } else if (auto* edit = qobject_cast<QLineEdit*>(control.Widget)) {
      if (!Has(input, eSettingOptional) && Shown(control) && edit->text().isEmpty()) return false;
    }
  }
  return !groupSeen || groupChecked;
}

void TSettingInputControls::SetEnabled(bool aEnabled) {
  for (const TControl& control : mControls) {
    if (control.Widget) control.Widget->setEnabled(aEnabled);
    if (control.Label) control.Label->setEnabled(aEnabled);
  }
}

// Null for an unknown identifier and for an input without a widget.
QWidget* TSettingInputControls::Widget(const char* aIdentifier) const {
  for (const TControl& control : mControls)
    if (qstrcmp(control.Input->Identifier, aIdentifier) == 0) return control.Widget;
  return nullptr;
}
