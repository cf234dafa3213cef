#include "tools/cloud-sim/OAuthRelayService.h"

#include "tools/cloud-sim/JsonOut.h"

namespace {

constexpr auto kCodeLifetime = std::chrono::minutes(10);

}  // namespace

TOAuthRelayService::TOAuthRelayService(std::string aOrigin, std::chrono::milliseconds aHold)
    : mOrigin(std::move(aOrigin)), mHold(aHold) {}

TSimReply TOAuthRelayService::Redirect(TSimRequest& aRequest) {
  // A refusal at the data source ("error=access_denied") is an empty code.
  TArrival arrival;
  arrival.Code = aRequest.HasParam("error") ? std::string() : aRequest.Param("code");
  arrival.UserAgent = aRequest.UserAgent;
  arrival.ResponseUrl = mOrigin + aRequest.Target;
  arrival.Expires = std::chrono::steady_clock::now() + kCodeLifetime;
  const std::string state = aRequest.HasParam("state") ? aRequest.Param("state") : std::string(kNoState);
  {
    std::lock_guard lock(mMutex);
    ForgetExpired();
    mArrivals[state] = arrival;
  }
  mArrived.notify_all();
  TSimReply reply = TSimReply::Text(
      "<!DOCTYPE html><html><head><title>Signed in</title></head><body><p>The sign-in is complete. "
      "You can close this window.</p></body></html>");
  reply.ContentType = "text/html; charset=utf-8";
  return reply;
}

TSimReply TOAuthRelayService::Poll(TSimRequest& aRequest) {
  const std::string state = aRequest.Param("state");
  std::unique_lock lock(mMutex);
  const auto deadline = std::chrono::steady_clock::now() + mHold;
  const bool arrived = mArrived.wait_until(lock, deadline, [&] {
    ForgetExpired();
    return mReleased || (!state.empty() && mArrivals.count(state) > 0);
  });
  if (!arrived || mReleased) return {204, {}, "text/plain"};
  const TArrival arrival = mArrivals.at(state);
  mArrivals.erase(state);  // each code once
  TJsonOut json;
  json.BeginObject();
  json.Member("Code", arrival.Code);
  json.Member("UserAgent", arrival.UserAgent);
  json.Member("ResponseUrl", arrival.ResponseUrl);
  json.EndObject();
  return TSimReply::Json(json.Text());
}

void TOAuthRelayService::Release() {
  {
    std::lock_guard lock(mMutex);
    mReleased = true;
  }
  mArrived.notify_all();
}

void TOAuthRelayService::ForgetExpired() {
  const auto now = std::chrono::steady_clock::now();
  std::erase_if(mArrivals, [now](const auto& aEntry) { return aEntry.second.Expires <= now; });
}
