#include "tools/cloud-sim/ControlService.h"

#include <QString>

#include "tools/cloud-sim/FaultInjector.h"
#include "tools/cloud-sim/JsonOut.h"
#include "tools/cloud-sim/SimClock.h"
#include "tools/cloud-sim/SimData.h"
#include "tools/cloud-sim/SimPaths.h"
#include "tools/cloud-sim/SimText.h"
#include "tools/cloud-sim/StateJson.h"
#include "tools/cloud-sim/StateStore.h"
#include "tools/cloud-sim/TokenIssuer.h"

namespace {

constexpr int kMaxTokenLifetime = 7 * 24 * 3600;

TSimReply Done() { return TSimReply::Json("{\"Result\":\"OK\"}"); }

// The command-line form of a fault from the query, so both take the same checks.
std::string FaultText(const std::string& aKind, const TSimRequest& aRequest) {
  const auto param = [&aRequest](const char* aName, const char* aDefault) {
    return aRequest.HasParam(aName) ? aRequest.Param(aName) : std::string(aDefault);
  };
  if (aKind == "delay") {
    const std::string count = param("count", "");
    return "delay:" + param("ms", "") + (count.empty() ? "" : ":" + count);
  }
  if (aKind == "fail") return "fail:" + param("count", "1") + ":" + param("status", "503");
  if (aKind == "garbage") return "garbage:" + param("count", "1") + ":" + param("status", "200");
  return aKind + ":" + param("count", "1");
}

}  // namespace

TControlService::TControlService(TStateStore& aStore, TFaultInjector& aFaults, TTokenIssuer& aTokens,
                                 int aInitialTokenLifetime)
    : mStore(aStore), mFaults(aFaults), mTokens(aTokens), mInitialTokenLifetime(aInitialTokenLifetime) {}

TSimReply TControlService::Handle(const TSimRequest& aRequest) {
  const std::string command = aRequest.PathAfter(SimPaths::kControl);
  const bool post = aRequest.Method == "POST";
  if (aRequest.Method == "GET" && command == "state") return State();
  if (aRequest.Method == "GET" && command == "bulklogs") return BulkLogs();
  if (post && (command == "fail" || command == "garbage" || command == "drop" || command == "delay"))
    return AddFault(command, aRequest);
  if (post && command == "reset") {
    mFaults.Reset();
    mTokens.SetLifetimeSeconds(mInitialTokenLifetime);
    return Done();
  }
  if (post && command == "token-lifetime") {
    bool ok = false;
    const int seconds = QString::fromStdString(aRequest.Param("seconds")).toInt(&ok);
    if (!ok || seconds < 1 || seconds > kMaxTokenLifetime) return TSimReply::Error(400, "seconds must be 1 to 604800");
    mTokens.SetLifetimeSeconds(seconds);
    return Done();
  }
  if (post && command == "product") return ChangeProduct(aRequest);
  if (post && command == "expire-tokens") {
    mStore.Update([](TSimData& aData) { TTokenIssuer::ExpireAll(aData, TSimClock::NowMs()); });
    return Done();
  }
  return TSimReply::Error(404, "Unknown control command");
}

TSimReply TControlService::ChangeProduct(const TSimRequest& aRequest) {
  const std::string application = aRequest.Param("application");
  const std::string product = aRequest.Param("product");
  if (application.empty()) return TSimReply::Error(400, "application is required");
  const int changed = mStore.Update([&](TSimData& aData) {
    int count = 0;
    for (TSimProduct& known : aData.Products) {
      if (!TSimText::SameNoCase(known.Application, application)) continue;
      if (!product.empty() && !TSimText::SameNoCase(known.Product, product)) continue;
      if (aRequest.HasParam("version")) known.CurrentVersion = aRequest.Param("version");
      if (aRequest.HasParam("link")) known.CurrentVersionUpdateLink = aRequest.Param("link");
      if (aRequest.HasParam("beta")) known.BetaVersions = aRequest.Param("beta");
      ++count;
    }
    return count;
  });
  return changed > 0 ? Done() : TSimReply::Error(404, "Unknown product or application");
}

TSimReply TControlService::AddFault(const std::string& aKind, const TSimRequest& aRequest) {
  TFaultPlan plan;
  if (!TFaultInjector::Parse(FaultText(aKind, aRequest), plan))
    return TSimReply::Error(400, "Bad parameters for " + aKind);
  plan.PathFilter = aRequest.Param("path");
  plan.Method = aRequest.Param("method");
  mFaults.Add(plan);
  return Done();
}

TSimReply TControlService::State() const {
  const std::string state = mStore.Read([](const TSimData& aData) { return TStateJson::Write(aData, true); });
  TJsonOut out;
  out.BeginObject()
      .RawMember("State", state)
      .RawMember("Faults", mFaults.Describe())
      .IntMember("TokenLifetimeSeconds", mTokens.LifetimeSeconds())
      .EndObject();
  return TSimReply::Json(out.Text());
}

TSimReply TControlService::BulkLogs() const {
  return TSimReply::Json(mStore.Read([](const TSimData& aData) {
    TJsonOut out;
    out.BeginObject().Key("BulkLogs").BeginArray();
    for (const auto& log : aData.BulkLogs)
      out.BeginObject()
          .Member("Received", TSimClock::ToText(log.ReceivedMs))
          .Member("UserGuid", log.UserGuid)
          .Member("TenantGuid", log.TenantGuid)
          .Member("ClientTime", log.ClientTime)
          .Member("MessageType", log.MessageType)
          .Member("Message", log.Message)
          .EndObject();
    out.EndArray().EndObject();
    return out.Text();
  }));
}
