#pragma once

#include <QColor>
#include <QWidget>

#include "models/Vantiro2014ConfigurationStepEnum.h"
#include "stepframe/WizardEvents.h"

class QLabel;
class TKeyPressPanel;

// The base of every step of both wizards: a page filling the wizard's main
// panel. A step knows nothing of types, scripts, the cloud or the local
// service; it asks its wizard through its events.
class TWizardStepFrame : public QWidget {
 public:
  static constexpr int kDesignWidth = 758;
  static constexpr int kDesignHeight = 498;
  static constexpr int kHelpIconGap = 22;
  // Page headers and sub-headers are navy.
  static void PaintNavy(QWidget* aLabel);

  explicit TWizardStepFrame(QWidget* aOwner = nullptr);

  QLabel* Label_Header = nullptr;

  const QString& AsyncRequestIdentifier() const { return mAsyncRequestIdentifier; }
  void SetAsyncRequestIdentifier(const QString& aValue) { mAsyncRequestIdentifier = aValue; }
  bool SingleFrameWizard() const { return mSingleFrameWizard; }
  void SetSingleFrameWizard(bool aValue) { mSingleFrameWizard = aValue; }
  void SetPageHeader(const QString& aText) { PageHeaderChanged(aText); }
  void SetPageSubHeader(const QString& aText) { PageSubHeaderChanged(aText); }
  // The wizard sets every event here.
  TWizardStepEvents& Events() { return mEvents; }

  virtual void TranslateTexts() {}
  virtual void ArrangeControls() {}
  virtual void ShowPageHeader(const QString& aText);
  virtual bool ReadyToProceed() const { return true; }
  virtual TVantiro2014ConfigurationStepEnum StepType() const = 0;
  virtual void DatasourceRequestDataResponse(const QString& /*aFailReason*/, const QString& /*aDataResult*/) {}
  virtual void DatasourceRequestInfoResponse(const QString& /*aFailReason*/, const QString& /*aInfoResult*/) {}
  virtual bool FinishConfiguration() { return true; }
  virtual void Initialize();
  virtual void InitializeFocus() {}
  virtual void SecondTick() {}

  // The decimal text of a millisecond tick, strictly greater than any given
  // before, so a late answer to an earlier request never matches a newer one.
  static QString NewRequestIdentifier();

 protected:
  virtual void PageHeaderChanged(const QString& aText) { ShowPageHeader(aText); }
  virtual void PageSubHeaderChanged(const QString& /*aText*/) {}
  void resizeEvent(QResizeEvent* aEvent) override;
  void showEvent(QShowEvent* aEvent) override;

  void DoCommandNext(bool aFlag) { mEvents.mCommandNextEvent(aFlag); }
  void DoStateChanged() { mEvents.mStateChangedEvent(); }
  QString DoTranslate(const QString& aText) const { return mEvents.mTranslateEvent(aText); }
  void DoRequestData(const QString& aDatasourceIdentifier, const QString& aRequestIdentifier,
                     const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, int aCount) {
    mEvents.mDatasourceRequestDataEvent(aDatasourceIdentifier, aRequestIdentifier, aSettings, aCount);
  }
  void DoRequestInfo(const QString& aDatasourceIdentifier, const QString& aRequestIdentifier,
                     const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, const QString& aInfo) {
    mEvents.mDatasourceRequestInfoEvent(aDatasourceIdentifier, aRequestIdentifier, aSettings, aInfo);
  }
  void DoLog(const QString& aText) { mEvents.mLogEvent(aText); }
  void DoShowWizardForm(bool aFlag) { mEvents.mShowWizardFormEvent(aFlag); }
  bool DoTestScript(const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                    const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aFields,
                    const TScriptTestCall& aCall = {}) {
    return mEvents.mTestScriptEvent(aScript, aFields, aCall);
  }
  int DoGetApplicationDatasourceCount() const { return mEvents.mGetApplicationDatasourceCountEvent(); }
  QString DoGetApplicationDatasourceDescription(const QString& aId) const {
    return mEvents.mGetApplicationDatasourceDescriptionEvent(aId);
  }
  QString DoGetApplicationDatasourceId(int aIndex) const { return mEvents.mGetApplicationDatasourceIdEvent(aIndex); }
  QString DoGetApplicationDatasourceHelpPdf() const { return mEvents.mGetApplicationDatasourceHelpPdfEvent(); }
  int DoGetCurrentLanguageId() const { return mEvents.mGetCurrentLanguageIdEvent(); }
  bool DoGetDatasourceTypeBaseMethod(const QString& aId) const { return mEvents.mGetDatasourceTypeBaseMethodEvent(aId); }
  bool DoGetDatasourceTypeCloudMethod(const QString& aId) const {
    return mEvents.mGetDatasourceTypeCloudMethodEvent(aId);
  }
  int DoGetDatasourceTypeCount() const { return mEvents.mGetDatasourceTypeCountEvent(); }
  bool DoGetDatasourceTypeHiddenMethod(const QString& aId) const {
    return mEvents.mGetDatasourceTypeHiddenMethodEvent(aId);
  }
  QString DoGetDatasourceTypeIdentifier(int aIndex) const { return mEvents.mGetDatasourceTypeIdentifierEvent(aIndex); }
  QString DoGetDatasourceTypeHeader(const QString& aId) const { return mEvents.mGetDatasourceTypeHeaderEvent(aId); }
  QString DoGetDatasourceTypeSubheader(const QString& aId) const {
    return mEvents.mGetDatasourceTypeSubheaderEvent(aId);
  }
  int DoGetScriptCount() const { return mEvents.mGetScriptCountEvent(); }
  QString DoGetScriptFilename(int aIndex) const { return mEvents.mGetScriptFilenameEvent(aIndex); }
  TScriptAvailabilityRecord DoGetScriptAvailabilityRecord(const QString& aFilename) const {
    return mEvents.mGetScriptAvailabilityRecordEvent(aFilename);
  }

  // Width of the header's text; help icons sit kHelpIconGap pixels right of it.
  int HeaderWidth() const;
  TKeyPressPanel* CreateLinkPanel(QWidget* aParent, const QString& aCaption, std::function<void()> aOnClick, int aTag,
                                  const QPoint& aPosition, const QColor& aFontColor, const QColor& aColor);

 private:
  QString mAsyncRequestIdentifier;
  bool mSingleFrameWizard = false;
  TWizardStepEvents mEvents;
};

// A step as one of its kinds, or nothing.
template <typename TKind>
TKind* StepAs(TWizardStepFrame* aStep) {
  return dynamic_cast<TKind*>(aStep);
}
template <typename TKind>
const TKind* StepAs(const TWizardStepFrame* aStep) {
  return dynamic_cast<const TKind*>(aStep);
}
