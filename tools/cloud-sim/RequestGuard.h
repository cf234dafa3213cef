#pragma once

#include "tools/cloud-sim/SimRequest.h"

class TStateStore;

// eOptionalBearer: no Authorization header is an anonymous caller; a bearer given must be valid.
enum class TSimAuth { eNoAuth, eBasic, eBearer, eOptionalBearer };
// Where a request names its user and tenant.
enum class TSimIdentity { eNoIdentity, eQueryIdentity, eBodyIdentity };

// The one check every service request passes: who is calling (Basic
// credentials or a bearer token) and whether the user and tenant the request
// names are the caller's own. Refusals are TSimError 401.
class TRequestGuard {
 public:
  explicit TRequestGuard(const TStateStore& aStore);

  void Authenticate(TSimAuth aAuth, TSimRequest& aRequest) const;
  void CheckIdentity(TSimIdentity aIdentity, const TSimRequest& aRequest) const;

 private:
  TSimCaller Basic(const std::string& aCredentials) const;
  TSimCaller Bearer(const std::string& aToken) const;

  const TStateStore& mStore;
};
