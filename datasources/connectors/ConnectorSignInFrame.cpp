#include "datasources/connectors/ConnectorSignInFrame.h"

#include <QPushButton>

#include "datasources/connectors/ConnectorRelaySignIn.h"

TConnectorSignInFrame::TConnectorSignInFrame(QWidget* aOwner, const QString& aDatasourceIdentifier,
                                             const QString& aDatasourceHeader)
    : TWizardStepDataSourceSettingsFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader) {}

TConnectorSignInFrame::~TConnectorSignInFrame() = default;

void TConnectorSignInFrame::CreateSignIn(QPoint aConnectAt, int aFailureTop) {
  mSignIn = std::make_unique<TConnectorRelaySignIn>(*this, aConnectAt, aFailureTop);
  mSignIn->SetOnCode([this](const QString& aCode) { CodeReceived(aCode); });
  connect(mSignIn->Button_Connect, &QPushButton::clicked, this, [this] { Button_ConnectClick(); });
}

void TConnectorSignInFrame::SecondTick() {
  TWizardStepDataSourceSettingsFrame::SecondTick();
  if (mSignIn) mSignIn->SecondTick();
}

void TConnectorSignInFrame::Button_StopWaitingClick() { mSignIn->StopPolling(); }

bool TConnectorSignInFrame::ShowSignInOutcome(bool aReceived, int aTop, const QString& aApplication) {
  mSignIn->ShowTokenOutcome(aReceived, aTop, aApplication);
  DoStateChanged();
  if (!aReceived || !ReadyToProceed()) return false;
  DoCommandNext(false);
  return true;
}
