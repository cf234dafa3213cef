#pragma once

#include <QPoint>
#include <memory>

#include "datasources/WizardStepDataSourceSettingsFrame.h"

class TConnectorRelaySignIn;

// The base of the connector pages with logic of their own that sign in
// through the relay: the sign-in controls, their dots, Cancel, and what a
// received code leads to.
class TConnectorSignInFrame : public TWizardStepDataSourceSettingsFrame {
 public:
  ~TConnectorSignInFrame() override;

  void SecondTick() override;
  virtual void Button_ConnectClick() = 0;
  void Button_StopWaitingClick();

 protected:
  TConnectorSignInFrame(QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader);

  // Places Connect, Cancel and the waiting text at aConnectAt (made where the
  // page wants them in its tab order); a relay failure shows at aFailureTop.
  void CreateSignIn(QPoint aConnectAt, int aFailureTop);
  // On the user-interface thread once the code arrived; empty when the sign-in gave none.
  virtual void CodeReceived(const QString& aCode) = 0;
  // Shows the outcome at aTop; with a token and a ready page the test goes
  // out. True when it did.
  bool ShowSignInOutcome(bool aReceived, int aTop, const QString& aApplication = {});

  std::unique_ptr<TConnectorRelaySignIn> mSignIn;
};
