/*
 * Builds one input per CSD parameter definition and reads the inputs back into the script record.
 * SetScriptRecord fetches the definitions, drops the old inputs, builds new rows and lays them
 * out; ScriptRecord goes the other way. The two directions meet in the "tag" property, an index
 * into mScriptRecord.CSDParamDefinitions, so the inputs and that list have to come from the same
 * SetScriptRecord call. Text for an input passes through ShownValue on the way in and through
 * ReadControl on the way out.
 */
#include "scriptwizard/WizardStepScriptCSDParamsFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "scriptwizard/ScriptWizardRules.h"

namespace {

using TDefinition = TVantiro2014CommunicationScriptCSDFieldRecord;

constexpr int kLeft = 20;
constexpr int kRowPitch = 26;
constexpr int kFirstRow = 3;
// Also serves as a marker: ArrangeControls stretches just the inputs that stand at this x, so
// check boxes and hidden inputs at x 0 keep their size.
constexpr int kInputLeft = 154;
const char* const kTag = "tag";
const char* const kHiddenParameter = "hiddenParameter";

}  // namespace

TWizardStepScriptCSDParamsFrame::TWizardStepScriptCSDParamsFrame(QWidget* aOwner, const TFields& aDatasourceFields,
                                                                 const TSettings& aDatasourceSettings)
    : TScriptStepFrame(aOwner, aDatasourceFields), mDatasourceSettings(aDatasourceSettings) {
  Label_Parameters = new QLabel(this);
  Label_Parameters->setObjectName(QStringLiteral("Label_Parameters"));
  ScrollBox_Arguments = new QScrollArea(this);
  ScrollBox_Arguments->setObjectName(QStringLiteral("ScrollBox_Arguments"));
  ScrollBox_Arguments->setFrameShape(QFrame::NoFrame);
  ScrollBox_Arguments->setFocusPolicy(Qt::NoFocus);  // Tab goes to the parameters inside
  ScrollBox_Arguments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Has no parent here because setWidget below makes the scroll area its owner.
  Panel_Arguments = new QWidget;
  Panel_Arguments->setObjectName(QStringLiteral("Panel_Arguments"));
  Panel_Arguments->setAutoFillBackground(false);
  ScrollBox_Arguments->setWidget(Panel_Arguments);
  ScrollBox_Arguments->viewport()->setAutoFillBackground(false);
}

void TWizardStepScriptCSDParamsFrame::TranslateTexts() {
  TScriptStepFrame::TranslateTexts();
  ShowPageHeader(DoTranslate(QStringLiteral("Provide the script name and the required parameters")));
  Label_Parameters->setText(DoTranslate(QStringLiteral("Parameters")));
  Label_Parameters->adjustSize();
  // The list of parameters starts below Label_Parameters, so it is laid out once that label has
  // its translated size.
  ArrangeControls();
}

// Only the name is required; a parameter left empty does not hold the user back.
bool TWizardStepScriptCSDParamsFrame::ReadyToProceed() const { return !Edit_ScriptName->text().isEmpty(); }

void TWizardStepScriptCSDParamsFrame::SetScriptRecord(const TScript& aRecord) {
  CheckBox_AutoExecute->setVisible(aRecord.ScriptType != eVantiro2014CommunicationReplicatorScriptTypeServerCSD);
  FillCommon(aRecord);
  // Definitions read from the XML file replace the ones in the record. When the file can't be
  // read, the existing definitions stay in use.
  if (TScript definition; ReadDefinition(aRecord.XmlFile, definition))
    mScriptRecord.CSDParamDefinitions = definition.CSDParamDefinitions;
  RemoveParameterControls();
  AddParameterRows();
  ArrangeControls();
}

// Deletes direct children only: the line edit inside an editable combo box goes with its combo box
// and must not be deleted a second time. This also removes the labels, which mParameterControls
// doesn't hold. The list is cleared because its pointers are dead from here on.
void TWizardStepScriptCSDParamsFrame::RemoveParameterControls() {
  qDeleteAll(Panel_Arguments->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  mParameterControls.clear();
}

// Stacks the rows and gives the panel the height they used. Three visible parameters end at 3 + 3
// * 26 = 81; a hidden one adds nothing.
void TWizardStepScriptCSDParamsFrame::AddParameterRows() {
  const auto& definitions = mScriptRecord.CSDParamDefinitions;
  int top = kFirstRow;
  if (definitions.isEmpty()) {
    auto* none = new QLabel(DoTranslate(QStringLiteral("This script has no parameters")), Panel_Arguments);
    none->setObjectName(QStringLiteral("Label_NoParameters"));
    QFont italic = none->font();
    italic.setItalic(true);
    none->setFont(italic);
    none->move(0, top);
    none->adjustSize();
    top += kRowPitch;
  }
  for (int i = 0; i < definitions.size(); ++i) AddParameterRow(i, top);
  Panel_Arguments->resize(Panel_Arguments->width(), top);
  // Widgets added to a parent that is already on screen stay invisible until shown, so every new
  // child is shown here, except the inputs marked as hidden parameters.
  for (QWidget* widget : Panel_Arguments->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    widget->setVisible(!widget->property(kHiddenParameter).toBool());
}

// A record without any stored parameters shows the defaults. Once it has some, the stored value is
// looked up by identifier, with the default as fallback. Field type placeholders are converted
// first, and the datasource settings are filled into that result.
QString TWizardStepScriptCSDParamsFrame::ShownValue(const TDefinition& aDefinition) const {
  TVantiro2014CommunicationValue value = aDefinition.DefaultValue;
  if (!mScriptRecord.CSDParams.isEmpty())
    value = GetIdentifierValue(mScriptRecord.CSDParams, aDefinition.Identifier, aDefinition.DefaultValue);
  return ReplaceSettingPlaceholders(ConvertFieldTypePlaceholders(SettingAsText(value), mDatasourceFields),
                                    mDatasourceSettings);
}

// Creates the input for one definition and moves aTop to the next row. The position becomes the
// tag, so it must be the index in CSDParamDefinitions and not the number of the visible row.
void TWizardStepScriptCSDParamsFrame::AddParameterRow(int aPosition, int& aTop) {
  const TDefinition& definition = mScriptRecord.CSDParamDefinitions.at(aPosition);
  const QString value = ShownValue(definition);
  const QString name = QStringLiteral("Parameter_") + QString::number(aPosition);
  QWidget* input = nullptr;
  // Reads aTop by reference, so it has to run before aTop moves on. The label sits 3 lower and its
  // input 3 higher than the row, which lines up their texts.
  const auto addLabel = [&] {
    auto* label = new QLabel(definition.Identifier, Panel_Arguments);
    label->setObjectName(name + QStringLiteral("_Label"));
    label->move(0, aTop + 3);
    label->adjustSize();
  };
  switch (definition.PresentationType) {
    case eVantiro2014CommunicationCSDParamPresentationTypeCheckbox: {
      auto* box = new QCheckBox(definition.Identifier, Panel_Arguments);
      // Ticked only when the default is a boolean and the shown text is exactly "True". With a
      // text default the box starts clear, even if that text reads "True".
      box->setChecked(definition.DefaultValue.Kind() == TVantiro2014CommunicationValue::eKindBoolean &&
                      value == QLatin1String("True"));
      box->move(0, aTop);
      box->adjustSize();
      input = box;
      break;
    }
    case eVantiro2014CommunicationCSDParamPresentationTypeListbox:
    case eVantiro2014CommunicationCSDParamPresentationTypeListboxFixed: {
      addLabel();
      auto* combo = new QComboBox(Panel_Arguments);
      const bool editable = definition.PresentationType == eVantiro2014CommunicationCSDParamPresentationTypeListbox;
      combo->setEditable(editable);
      combo->addItems(definition.Options);
      // An editable list can show a value that is not among its options. A fixed list can't:
      // indexOf gives -1, nothing is selected, and ReadControl returns an empty text for it.
      if (editable)
        combo->setEditText(value);
      else
        combo->setCurrentIndex(int(definition.Options.indexOf(value)));
      combo->move(kInputLeft, aTop - 3);
      input = combo;
      break;
    }
    case eVantiro2014CommunicationCSDParamPresentationTypeHidden: {
      auto* edit = new QLineEdit(value, Panel_Arguments);
      edit->setObjectName(name);
      edit->setProperty(kTag, aPosition);
      // Kept hidden, and it takes no row.
      edit->setProperty(kHiddenParameter, true);
      mParameterControls.append(edit);
      // Leaves before the shared steps below, because aTop must not move. That is why the name,
      // the tag and the list entry are set in this branch itself.
      return;
    }
    case eVantiro2014CommunicationCSDParamPresentationTypeEdit:
    case eVantiro2014CommunicationCSDParamPresentationTypeEditPassword: {
      addLabel();
      auto* edit = new QLineEdit(value, Panel_Arguments);
      if (definition.PresentationType == eVantiro2014CommunicationCSDParamPresentationTypeEditPassword)
        edit->setEchoMode(QLineEdit::Password);
      if (definition.ValueType == eVantiro2014CommunicationCSDParamValueTypeInteger)
        edit->setValidator(new QIntValidator(edit));
      // Fills in setting placeholders while the user types. textEdited is not sent for setText, so
      // the replacement doesn't call this handler again.
      connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& aText) {
        const QString replaced = ReplaceSettingPlaceholders(aText, mDatasourceSettings);
        if (replaced == aText) return;
        // The cursor is kept by its distance from the end, since the text before it may change
        // length. With 10 characters and the cursor at 6 the distance is 4; if the text grows to
        // 15, the cursor lands at 11.
        const int fromEnd = int(aText.size()) - edit->cursorPosition();
        edit->setText(replaced);
        edit->setCursorPosition(int(replaced.size()) - fromEnd);
      });
      edit->move(kInputLeft, aTop - 3);
      input = edit;
      break;
    }
  }
  input->setObjectName(name);
  input->setAccessibleName(definition.Identifier);  // what its label shows
  // In an editable combo box the inner line edit is what takes the typing, so it needs the
  // accessible name as well.
  if (auto* combo = qobject_cast<QComboBox*>(input); combo && combo->lineEdit())
    combo->lineEdit()->setAccessibleName(definition.Identifier);
  input->setProperty(kTag, aPosition);
  mParameterControls.append(input);
  aTop += kRowPitch;
}

// The kind of control decides first: a check box gives a boolean whatever the ValueType. Other
// inputs give text, or a number for an integer parameter.
TVantiro2014CommunicationValue TWizardStepScriptCSDParamsFrame::ReadControl(const QWidget* aControl,
                                                                            const TDefinition& aDefinition) const {
  if (const auto* box = qobject_cast<const QCheckBox*>(aControl)) return box->isChecked();
  QString text;
  if (const auto* combo = qobject_cast<const QComboBox*>(aControl))
    text = combo->isEditable() ? combo->currentText() : (combo->currentIndex() < 0 ? QString() : combo->currentText());
  else if (const auto* edit = qobject_cast<const QLineEdit*>(aControl))
    text = edit->text();
  // The validator still lets the user leave the box empty or with a lone minus sign, so the text
  // may not be a number yet.
  if (aDefinition.ValueType == eVantiro2014CommunicationCSDParamValueTypeInteger) return WholeNumberOrZero(text);
  return text;
}

// Rebuilds CSDParams from the inputs, hidden ones included. Stored parameters that have no
// definition are therefore dropped from the result.
TWizardStepScriptCSDParamsFrame::TScript TWizardStepScriptCSDParamsFrame::ScriptRecord() const {
  TScript record = mScriptRecord;
  ReadCommon(record);
  record.CSDParams.clear();
  const auto& definitions = record.CSDParamDefinitions;
  for (const QWidget* control : mParameterControls) {
    bool valid = false;
    const int position = control->property(kTag).toInt(&valid);
    if (!valid || position < 0 || position >= definitions.size()) continue;
    record.CSDParams.append({definitions.at(position).Identifier, ReadControl(control, definitions.at(position))});
  }
  return record;
}

void TWizardStepScriptCSDParamsFrame::ArrangeControls() {
  const int top = ScriptNameTop();
  PlaceScriptName(top);
  Label_Parameters->move(kLeft, top + 40);
  const int panelTop = Label_Parameters->geometry().bottom() + 8;
  const int panelWidth = width() - 2 * kLeft;
  ScrollBox_Arguments->setGeometry(kLeft, panelTop, panelWidth, qMax(30, height() - 60 - panelTop));
  // Room for the vertical scroll bar is always set aside, since the horizontal one is off and
  // anything wider would be cut. With a panel width of 718 and a bar of 16, inner is 702 and an
  // input gets 702 - 154 - 4 = 544.
  const int inner = panelWidth - ScrollBox_Arguments->verticalScrollBar()->sizeHint().width();
  // Only the width changes; the height is the one AddParameterRows worked out.
  Panel_Arguments->resize(inner, Panel_Arguments->height());
  for (QWidget* widget : mParameterControls)
    if (widget->x() == kInputLeft)
      widget->resize(inner - kInputLeft - 4, widget->sizeHint().height());
  PlaceBottomControls();
}
