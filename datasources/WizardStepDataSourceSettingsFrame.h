#pragma once

#include <QList>
#include <QStringList>

#include "wizard/WizardStepFrame.h"

using TStringArrayArray = QList<QStringList>;

// The base of every connector's settings page: the contract between the
// recognition wizard and the connectors. The wizard reads the type, the
// entered settings and the preview of the last successful test.
class TWizardStepDataSourceSettingsFrame : public TWizardStepFrame {
 public:
  TWizardStepDataSourceSettingsFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                     const QString& aDatasourceHeader);

  const QString& DatasourceIdentifier() const { return mDatasourceIdentifier; }
  const QString& DatasourceHeader() const { return mDatasourceHeader; }
  // The base has no settings and ignores writes; every connector page has its own.
  virtual TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const { return {}; }
  virtual void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& /*aSettings*/) {}
  const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& PreviewFields() const { return mPreviewFields; }
  const TStringArrayArray& PreviewRows() const { return mPreviewRows; }
  // Pages that wait for a sign-in elsewhere stop waiting when the wizard leaves them.
  virtual void StopPolling() {}

  void SetOnDatasourceClear(TNotifyEvent::THandler aHandler) { mDatasourceClearEvent.Set(std::move(aHandler)); }

  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepDatasourceSettings; }

 protected:
  void DoDatasourceClear() { mDatasourceClearEvent(); }
  void SetPreview(const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                  const TStringArrayArray& aRows);

 private:
  QString mDatasourceIdentifier;
  QString mDatasourceHeader;
  TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray mPreviewFields;
  TStringArrayArray mPreviewRows;
  TNotifyEvent mDatasourceClearEvent;
};
