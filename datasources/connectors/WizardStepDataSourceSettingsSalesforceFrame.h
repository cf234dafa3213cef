/*
 * Declares a page with two exclusive sign-in modes that share one set of controls and one state
 * line. The checked radio button is the mode; no separate field stores it.
 */
#pragma once

#include <memory>

#include "datasources/connectors/ConnectorSignInFrame.h"

class QLineEdit;
class QRadioButton;

// Salesforce: a relay sign-in, or a user name, password and security token
// that the connection test itself checks.
class TWizardStepDataSourceSettingsSalesforceFrame : public TConnectorSignInFrame {
 public:
  // Lies below the four rows of the password mode, and both modes show their messages there.
  static constexpr int kStateTop = 275;

  TWizardStepDataSourceSettingsSalesforceFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                               const QString& aDatasourceHeader);
  ~TWizardStepDataSourceSettingsSalesforceFrame() override;

  // Exactly one of the two radio buttons is checked from the constructor on.
  QRadioButton* RadioButton_ConnectorOAuth = nullptr;
  QRadioButton* RadioButton_ConnectorUsernamePassword = nullptr;
  QLabel* Label_Username = nullptr;
  QLineEdit* Edit_Username = nullptr;
  QLabel* Label_Password = nullptr;
  QLineEdit* Edit_Password = nullptr;
  QLabel* Label_Token = nullptr;
  QLineEdit* Edit_Token = nullptr;
  QLabel* Label_SoapUrl = nullptr;
  QLineEdit* Edit_SoapUrl = nullptr;

  // The SOAP login address with the given API version ("43.0").
  static QString SoapLoginUrl(const QString& aVersion);

  void TranslateTexts() override;
  bool ReadyToProceed() const override;
  void StartDataRequest() override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;
  void SetDatasourceSettings(const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) override;

  void Button_ConnectClick() override;
  // Called on a click and by SetDatasourceSettings after it has checked the button.
  void RadioButton_ConnectorOAuthClick();
  void RadioButton_ConnectorUsernamePasswordClick();
  void SettingEditChanged();

 private:
  // The four password-mode fields from top to bottom.
  QList<QLineEdit*> Inputs() const;
  // Reads the OAuth radio button, so it has to run after the check mark has moved.
  void EnableMode();
  void CodeReceived(const QString& aCode) override;

  // Survives a switch to the password mode, but is sent and tested in OAuth mode only.
  QString mRefreshToken;
};
