#include "datasources/WizardStepDataSourceSettingsFrame.h"

TWizardStepDataSourceSettingsFrame::TWizardStepDataSourceSettingsFrame(QWidget* aOwner,
                                                                       const QString& aDatasourceIdentifier,
                                                                       const QString& aDatasourceHeader)
    : TWizardStepFrame(aOwner), mDatasourceIdentifier(aDatasourceIdentifier), mDatasourceHeader(aDatasourceHeader) {}

void TWizardStepDataSourceSettingsFrame::SetPreview(
    const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields, const TStringArrayArray& aRows) {
  mPreviewFields = aFields;
  mPreviewRows = aRows;
}
