#pragma once

#include <QList>

#include "datasources/WizardStepDataSourceSettingsFrame.h"

class QLabel;
class QPushButton;
struct TNoSettings;

// A page with nothing to enter: a message, maybe an action button. It sends
// an empty settings list; the web configurator's page is a dead end that only
// points to the web configurator.
class TWizardStepDataSourceSettingsNoSettingsFrame : public TWizardStepDataSourceSettingsFrame {
 public:
  static constexpr int kMessageTop = 51;

  TWizardStepDataSourceSettingsNoSettingsFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                               const QString& aDatasourceHeader, const TNoSettings& aPage);

  QPushButton* Button = nullptr;  // none without an action
  QLabel* Image_Screenshot = nullptr;  // none without a picture

  void TranslateTexts() override;
  void ArrangeControls() override;
  bool ReadyToProceed() const override;
  void StartDataRequest() override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void SettingEditChanged() { DoStateChanged(); }
  // Raised by the web configurator's button; the controller opens it.
  void SetOnOpenWebconfigurator(TNotifyEvent::THandler aHandler) { mOpenWebconfiguratorEvent.Set(std::move(aHandler)); }
  void ButtonClick();

 private:
  const TNoSettings& mPage;
  QList<QLabel*> mLines;
  int mBottom = kMessageTop;
  TNotifyEvent mOpenWebconfiguratorEvent;
};
