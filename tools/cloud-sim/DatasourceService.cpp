#include "tools/cloud-sim/DatasourceService.h"

#include <cstdint>

#include "tools/cloud-sim/DemoDatasources.h"
#include "tools/cloud-sim/JsonIn.h"
#include "tools/cloud-sim/OAuthDemoLists.h"

namespace {

TSimReply Answer(const TDatasourceResult& aResult) {
  return aResult.Error.empty() ? TSimReply::Json(aResult.Json) : TSimReply::Text(aResult.Error, 400);
}

}  // namespace

TDatasourceService::TDatasourceService(const TDemoDatasources& aSources, const TOAuthDemoLists* aOAuthLists)
    : mSources(aSources), mOAuthLists(aOAuthLists) {}

TSimReply TDatasourceService::Data(TSimRequest& aRequest) {
  const rapidjson::Value& body = *aRequest.Json;
  const std::string type = TJsonIn::RequiredString(body, "DatasourceType", "");
  const rapidjson::Value& settings = TJsonIn::ValueList(body, "DatasourceSettings", "");
  const auto returnSize = int(TJsonIn::Integer(body, "ReturnSize", 0, 0, INT32_MAX, ""));
  return Answer(mSources.Data(type, settings, returnSize, aRequest.Caller.TenantGuid));
}

TSimReply TDatasourceService::Info(TSimRequest& aRequest) {
  const rapidjson::Value& body = *aRequest.Json;
  const std::string type = TJsonIn::RequiredString(body, "DatasourceType", "");
  const rapidjson::Value& settings = TJsonIn::ValueList(body, "DatasourceSettings", "");
  const std::string info = TJsonIn::RequiredString(body, "Info", "");
  if (TDatasourceResult listed; mOAuthLists && mOAuthLists->Info(type, settings, info, listed)) return Answer(listed);
  return Answer(mSources.Info(type, settings, info, aRequest.Caller.TenantGuid));
}
