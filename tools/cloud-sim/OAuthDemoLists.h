#pragma once

#include <string>

#include "tools/cloud-sim/DemoDatasources.h"
#include "tools/cloud-sim/RapidJson.h"

class TMockOAuthProvider;

// The lists of the data sources whose sign-in runs at the mock OAuth
// provider: Exact Online's "Servers" (with the provider's client
// registration) and "Divisions" (for an access token the provider issued),
// and Intercom's "Servers".
class TOAuthDemoLists {
 public:
  TOAuthDemoLists(std::string aOrigin, std::string aClientId, std::string aClientSecret,
                  const TMockOAuthProvider& aProvider);

  // True when this knows the type's list; aResult then holds the answer.
  bool Info(const std::string& aType, const rapidjson::Value& aSettings, const std::string& aInfo,
            TDatasourceResult& aResult) const;

 private:
  TDatasourceResult ExactOnlineServers() const;
  TDatasourceResult ExactOnlineDivisions(const rapidjson::Value& aSettings) const;
  static TDatasourceResult IntercomServers();

  const std::string mOrigin;
  const std::string mClientId;
  const std::string mClientSecret;
  const TMockOAuthProvider& mProvider;
};
