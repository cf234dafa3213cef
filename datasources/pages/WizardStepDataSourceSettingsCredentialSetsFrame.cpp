/*
 * Shows two radio buttons, each above its own group of inputs, and works with the group whose
 * button is checked. ChosenSet reads the choice from the buttons themselves, and readiness,
 * enabling and the settings sent all follow from it. Stored settings pass through the rules in
 * mSets, which pick the set to fill and check.
 */
#include "datasources/pages/WizardStepDataSourceSettingsCredentialSetsFrame.h"

#include <QRadioButton>

#include "datasources/pages/SettingInputControls.h"

// aSets is kept by reference, so it must outlive the frame.
TWizardStepDataSourceSettingsCredentialSetsFrame::TWizardStepDataSourceSettingsCredentialSetsFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader,
    const TCredentialSets& aSets)
    : TWizardStepDataSourceSettingsFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader), mSets(aSets) {
  for (int set = 0; set < 2; ++set) {
    RadioButtons[set] = new QRadioButton(this);
    RadioButtons[set]->setObjectName(QStringLiteral("RadioButton_") + QString::fromUtf8(aSets.Sets[set].Radio));
    connect(RadioButtons[set], &QRadioButton::clicked, this, [this] {
      UpdateEnabling();
      DoStateChanged();
    });
    mInputs[set] = std::make_unique<TSettingInputControls>(this, aSets.Sets[set].Inputs, [this] { SettingEditChanged(); });
  }
  // Checking a button from code does not emit clicked, so the inputs are enabled by hand
  // afterwards.
  RadioButtons[0]->setChecked(true);
  UpdateEnabling();
  ArrangeControls();
}

// Defined here because the header only declares TSettingInputControls, and unique_ptr needs the
// full type to delete it.
TWizardStepDataSourceSettingsCredentialSetsFrame::~TWizardStepDataSourceSettingsCredentialSetsFrame() = default;

void TWizardStepDataSourceSettingsCredentialSetsFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  const auto translate = [this](const QString& aText) { return DoTranslate(aText); };
  for (int set = 0; set < 2; ++set) {
    RadioButtons[set]->setText(translate(QString::fromUtf8(mSets.Sets[set].Caption)));
    mInputs[set]->Translate(translate);
  }
  ArrangeControls();
}

void TWizardStepDataSourceSettingsCredentialSetsFrame::ArrangeControls() {
  // Both sets share the wider of the two input columns, so their inputs line up.
  const int column = qMax(mInputs[0]->InputColumn(), mInputs[1]->InputColumn());
  int top = TSettingInputControls::kFirstRowTop;
  for (int set = 0; set < 2; ++set) {
    RadioButtons[set]->setGeometry(TSettingInputControls::kLabelLeft, top,
                                   TSettingInputControls::kWrapWidth, RadioButtons[set]->sizeHint().height());
    // The inputs start one row below their radio button, and the value returned is where the next
    // set begins.
    top = mInputs[set]->Arrange(top + TSettingInputControls::kRowHeight, column);
  }
  mRowsBottom = top;
}

int TWizardStepDataSourceSettingsCredentialSetsFrame::ChosenSet() const {
  for (int set = 0; set < 2; ++set)
    if (RadioButtons[set]->isChecked()) return set;
  return -1;
}

void TWizardStepDataSourceSettingsCredentialSetsFrame::ChooseSet(int aSet) {
  RadioButtons[aSet]->setChecked(true);
  UpdateEnabling();
}

void TWizardStepDataSourceSettingsCredentialSetsFrame::UpdateEnabling() {
  const int chosen = ChosenSet();
  // With no set chosen the index is -1, which matches neither set, so both are disabled.
  for (int set = 0; set < 2; ++set) mInputs[set]->SetEnabled(set == chosen);
}

bool TWizardStepDataSourceSettingsCredentialSetsFrame::ReadyToProceed() const {
  const int chosen = ChosenSet();
  return chosen >= 0 && mInputs[chosen]->Ready();
}

void TWizardStepDataSourceSettingsCredentialSetsFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowState(TranslateWithHeader(QStringLiteral("Checking $Application")), true, TSettingInputControls::kLabelLeft,
            mRowsBottom);
}

TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsCredentialSetsFrame::DatasourceSettings()
    const {
  TVantiro2014CommunicationIdentifierValueRecordArray settings;
  // With no set chosen the settings stay empty.
  if (const int chosen = ChosenSet(); chosen >= 0) mInputs[chosen]->Read(settings);
  return settings;
}

void TWizardStepDataSourceSettingsCredentialSetsFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  int chosen = mSets.Fallback;
  // The rules are tried in order and the first with a stored value that is not empty wins, so
  // their order decides when both sets have values. If none matches, Fallback stands. Null
  // identifiers are skipped.
  for (const TCredentialRule& rule : mSets.Rules) {
    bool filled = false;
    for (const char* identifier : rule.Identifiers)
      if (identifier && !GetIdentifierValue(aSettings, QString::fromUtf8(identifier)).Text().isEmpty()) filled = true;
    if (filled) {
      chosen = rule.Set;
      break;
    }
  }
  // Only the chosen set is filled; the other keeps what its inputs held.
  mInputs[chosen]->Write(aSettings);
  ChooseSet(chosen);
  DoStateChanged();
}
