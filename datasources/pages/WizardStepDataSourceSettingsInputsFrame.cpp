/*
 * Hosts a group of inputs described by aInputs and leaves room for a derived frame to add a part
 * of its own. Layout, readiness, reading and writing each handle the inputs first and then call a
 * hook for that part. Edits arrive through the virtual SettingEditChanged, so a derived frame can
 * act before the state change is reported.
 */
#include "datasources/pages/WizardStepDataSourceSettingsInputsFrame.h"

#include "datasources/pages/SettingInputControls.h"

TWizardStepDataSourceSettingsInputsFrame::TWizardStepDataSourceSettingsInputsFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader,
    std::span<const TSettingInput> aInputs)
    : TWizardStepDataSourceSettingsFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader),
      mInputs(std::make_unique<TSettingInputControls>(this, aInputs, [this] { SettingEditChanged(); })) {
  // During construction this reaches only the hooks of this class, so a derived frame with
  // controls of its own must arrange again.
  ArrangeControls();
}

TWizardStepDataSourceSettingsInputsFrame::~TWizardStepDataSourceSettingsInputsFrame() = default;

void TWizardStepDataSourceSettingsInputsFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  mInputs->Translate([this](const QString& aText) { return DoTranslate(aText); });
  ArrangeControls();
}

void TWizardStepDataSourceSettingsInputsFrame::ArrangeControls() {
  const int bottom = mInputs->Arrange(TSettingInputControls::kFirstRowTop, mInputs->InputColumn());
  // The bottom is kept because StartDataRequest puts its text there.
  mRowsBottom = ArrangeBelowInputs(bottom);
}

bool TWizardStepDataSourceSettingsInputsFrame::ReadyToProceed() const { return mInputs->Ready() && OwnPartReady(); }

void TWizardStepDataSourceSettingsInputsFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowState(TranslateWithHeader(QStringLiteral("Checking $Application")), true, TSettingInputControls::kLabelLeft,
            mRowsBottom);
}

TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsInputsFrame::DatasourceSettings()
    const {
  TVantiro2014CommunicationIdentifierValueRecordArray settings;
  mInputs->Read(settings);
  ReadOwnPart(settings);
  return settings;
}

void TWizardStepDataSourceSettingsInputsFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  mInputs->Write(aSettings);
  WriteOwnPart(aSettings);
  // Written values can change which rows are shown, so the layout follows both writes.
  ArrangeControls();
  DoStateChanged();
}

void TWizardStepDataSourceSettingsInputsFrame::SettingEditChanged() { DoStateChanged(); }
