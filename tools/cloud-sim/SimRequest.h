#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/cloud-sim/RapidJson.h"

// The signed-in user a request acts for.
struct TSimCaller {
  std::string UserGuid;
  std::string TenantGuid;
  std::string Email;
};

// One service request as the routes see it, without the HTTP library.
struct TSimRequest {
  std::string Method;
  std::string Path;
  std::string Query;  // raw, without "?"
  std::vector<std::pair<std::string, std::string>> Params;
  std::string Target;  // path and raw query, as requested
  std::string UserAgent;
  std::string Authorization;
  std::string Body;
  std::shared_ptr<rapidjson::Document> Json;  // the parsed body, for routes that take JSON
  TSimCaller Caller;

  // The first query parameter of that name, compared without regard to case.
  std::string Param(const std::string& aName) const;
  bool HasParam(const std::string& aName) const;
  // The path's part after aPrefix.
  std::string PathAfter(const std::string& aPrefix) const;
};
