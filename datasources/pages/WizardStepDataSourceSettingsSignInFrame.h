#pragma once

#include "datasources/pages/WizardStepDataSourceSettingsInputsFrame.h"

struct THttpsWithCertCheckResponse;

// Signs in to the data source on the page before the test: the typed user
// name and password are exchanged for a user key, and only the key is sent.
class TWizardStepDataSourceSettingsSignInFrame : public TWizardStepDataSourceSettingsInputsFrame {
 public:
  static constexpr int kFailureTop = 184;
  static constexpr int kTimeout = 30000;

  using TWizardStepDataSourceSettingsInputsFrame::TWizardStepDataSourceSettingsInputsFrame;

  bool FinishConfiguration() override;
  TVantiro2014CommunicationIdentifierValueRecordArray DatasourceSettings() const override;

  // Why a sign-in answer gave no key (empty when it gave one); aKey receives the key.
  static QString SignInFailure(const THttpsWithCertCheckResponse& aResponse, QString& aKey);

 private:
  QString mUserKey;
};
