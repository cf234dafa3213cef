#pragma once

#include <QList>
#include <QStringList>

#include "stepframe/WizardStepFrame.h"

class QLabel;
class THelpPdfIcon;

using TStringArrayArray = QList<QStringList>;

enum TDataSourceSettingsFrameStateEnum {
  eDataSourceSettingsFrameStateIdle,
  eDataSourceSettingsFrameStateWaitingForInfo,
  eDataSourceSettingsFrameStateWaitingForData,
};

// The base of every connector's settings page: the contract between the
// recognition wizard and the connectors. It owns the header with its help
// icon, the state line with its dots, the connection test and the info
// request; a connector page adds its inputs and its settings list.
class TWizardStepDataSourceSettingsFrame : public TWizardStepFrame {
 public:
  static constexpr int kStateLeft = 12;
  static constexpr int kStateTop = 440;
  static constexpr int kStateWidth = 725;
  static constexpr int kStateHeight = 55;
  static constexpr int kPreviewRowCount = 50;

  TWizardStepDataSourceSettingsFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                     const QString& aDatasourceHeader);
  ~TWizardStepDataSourceSettingsFrame() override;

  THelpPdfIcon* Image_HelpPdf = nullptr;
  QLabel* Label_State = nullptr;

  const QString& DatasourceIdentifier() const { return mDatasourceIdentifier; }
  const QString& DatasourceHeader() const { return mDatasourceHeader; }
  // The base has no settings and ignores writes; every connector page has its own.
  virtual TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const { return {}; }
  virtual void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& /*aSettings*/) {}
  const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& PreviewFields() const { return mPreviewFields; }
  const TStringArrayArray& PreviewRows() const { return mPreviewRows; }
  TDataSourceSettingsFrameStateEnum State() const { return mState; }
  // Only stores the state; starts nothing.
  void SetState(TDataSourceSettingsFrameStateEnum aState) { mState = aState; }
  const QString& WaitingForInfo() const { return mWaitingForInfo; }
  // The state line's text without its dots, and the dots shown (-1: not animated).
  const QString& StateText() const { return mStateLabel; }
  int StateLabelDots() const { return mStateLabelDots; }
  const QString& HelpPdf() const { return mHelpPdf; }
  // Pages that wait for a sign-in elsewhere stop waiting when the wizard leaves them.
  virtual void StopPolling() {}

  void SetOnDatasourceClear(TNotifyEvent::THandler aHandler) { mDatasourceClearEvent.Set(std::move(aHandler)); }

  void TranslateTexts() override;
  void ShowPageHeader(const QString& aText) override;
  TVantiro2014ConfigurationStepEnum StepType() const override { return eVantiro2014ConfigurationStepDatasourceSettings; }
  void DatasourceRequestDataResponse(const QString& aFailReason, const QString& aDataResult) override;
  void DatasourceRequestInfoResponse(const QString& aFailReason, const QString& aInfoResult) override;
  // Starts the test when idle; the wizard moves on only when the answer says so.
  bool FinishConfiguration() override;
  void Initialize() override;
  void SecondTick() override;

  virtual void StartDataRequest();
  // Does not look at the current state: a list may be asked for at any time.
  virtual void StartInfoRequest(const QString& aInfo);
  virtual QString GetDefaultHelpPdf() const { return {}; }
  virtual int GetPreviewRowCount() const { return kPreviewRowCount; }
  virtual void ApplyReturnedSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& /*aSettings*/) {}
  virtual QString GetDataReadText() const;
  virtual int GetStateLabelTop() const;

  void ShowState(const QString& aText, bool aAnimate, int aLeft, int aTop);
  void SetStateText(const QString& aText, bool aAnimate);
  void Image_HelpPdfClick();

 protected:
  void ClearPreviewFields() { mPreviewFields.clear(); }
  void ClearPreviewRows() { mPreviewRows.clear(); }
  // For pages that know their columns without a test.
  void SetPreview(const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                  const TStringArrayArray& aRows) {
    mPreviewFields = aFields;
    mPreviewRows = aRows;
  }
  void DoDatasourceClear() { mDatasourceClearEvent(); }
  // The translated template with its first "$Application" replaced by the header.
  QString TranslateWithHeader(const QString& aTemplate) const;
  // The translated error text of an answer that is missing or cannot be read.
  QString RequestErrorText() const;

 private:
  void ShowFailure(const QString& aText);

  QString mDatasourceIdentifier;
  QString mDatasourceHeader;
  TDataSourceSettingsFrameStateEnum mState = eDataSourceSettingsFrameStateIdle;
  QString mWaitingForInfo;
  QString mStateLabel;
  int mStateLabelDots = -1;
  TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray mPreviewFields;
  TStringArrayArray mPreviewRows;
  QString mHelpPdf;
  TNotifyEvent mDatasourceClearEvent;
};
