#pragma once

#include <QByteArray>
#include <QString>

#include "app/session/Identity.h"
#include "app/session/SignInDataStore.h"
#include "app/session/SignInService.h"

// The signed-in session: the credentials it was opened with, the sign-in
// result and the secrets that belong to it (session cookie, pipe extra pass),
// their renewal and their end. It never touches a window.
class TSession {
 public:
  static constexpr qint64 kRenewBelowSeconds = 300;
  static constexpr qint64 kSignOutBelowSeconds = 60;

  enum class TTokenCheck { eUnchanged, eRenewed, eExpired };

  explicit TSession(TRegistry aRegistry = TRegistry::CurrentUser());

  // Asks for a token; on success takes the result, keeps the session cookie and
  // trusts the account's fingerprints. Gives the error text, empty on success.
  QString SignIn(const QString& aUsername, const QString& aPassword);
  // Forgets the credentials and the sign-in result.
  void SignOut();
  // Renews the token when fewer than 300 seconds are left: eExpired when fewer
  // than 60 remain afterwards (a failed renewal keeps the old token until then).
  TTokenCheck CheckSecurityToken();
  // Asks for a new token now, whatever the clock says; false (the old token
  // kept) when none came.
  bool RenewToken() { return RequestToken(nullptr); }
  // A fresh extra pass for the local service, kept protected in the store;
  // false when none could be made.
  bool CreatePipeExtraPass();

  const TSignInResultRecord& SignInResult() const { return mSignInResultRecord; }
  void SetSignInResult(const TSignInResultRecord& aRecord) { mSignInResultRecord = aRecord; }
  TIdentity Identity() const {
    return [this]() -> const TSignInResultRecord& { return mSignInResultRecord; };
  }
  bool SignedIn() const { return !mSignInResultRecord.Email.isEmpty(); }
  QString SignInUsername() const { return mSignInUsername; }
  QString SignInPassword() const { return mSignInPassword; }
  QByteArray PipeExtraPass() const { return mPipeExtraPass; }
  // The account keeps data-source settings on this computer, not in the
  // cloud; read from the account's settings at sign-in.
  bool StoreDatasourceSettingsLocal() const { return mStoreDatasourceSettingsLocal; }

  TSignInDataStore& Store() { return mSignInDataStore; }
  TSignInService& Service() { return mSignInService; }

 private:
  bool RequestToken(QString* aError);
  void ApplyWhitelistedFingerprints() const;

  TSignInDataStore mSignInDataStore;
  TSignInService mSignInService;
  QString mSignInUsername;
  QString mSignInPassword;
  TSignInResultRecord mSignInResultRecord;
  QByteArray mPipeExtraPass;
  bool mStoreDatasourceSettingsLocal = false;
};
