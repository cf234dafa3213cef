#pragma once

#include <string>

#include "tools/cloud-sim/SimReply.h"
#include "tools/cloud-sim/SimRequest.h"

class TStateStore;
class TJsonOut;
class TTokenIssuer;
struct TSimData;
struct TSimProduct;
struct TSimUser;

// The sign-in service: "token" (Basic credentials, answers a session),
// "products" (the current versions of an application; without a token too)
// and the web configurator's page, which a live token opens as its user.
class TSignInService {
 public:
  // aOrigin: "https://<host>:<port>"; aServerFingerprint: SHA-256 of the TLS certificate.
  TSignInService(TStateStore& aStore, const TTokenIssuer& aTokens, std::string aOrigin, std::string aServerFingerprint);

  TSimReply Token(TSimRequest& aRequest);
  TSimReply Products(TSimRequest& aRequest);
  TSimReply WebConfigurator(TSimRequest& aRequest);

 private:
  void WriteProduct(TJsonOut& aOut, const TSimProduct* aProduct) const;
  static std::string SessionCookie(TSimUser& aUser, const std::string& aGiven);
  static const TSimProduct* FindProduct(const TSimData& aData, const std::string& aProduct,
                                        const std::string& aApplication);

  TStateStore& mStore;
  const TTokenIssuer& mTokens;
  std::string mOrigin;
  std::string mServerFingerprint;
};
