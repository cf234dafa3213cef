#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "tools/cloud-sim/SimReply.h"
#include "tools/cloud-sim/SimRequest.h"

// The OAuth relay: data sources redirect the browser to "/webapi/oauth2"
// with a code and a state; the program polls "/api/oauth/getcodeClient"
// with the state until the code is there. A code is handed out once and
// forgotten after ten minutes; it lives in memory only.
class TOAuthRelayService {
 public:
  // aOrigin: "https://host:port", to give the full address the browser came to.
  TOAuthRelayService(std::string aOrigin, std::chrono::milliseconds aHold = std::chrono::seconds(20));

  TSimReply Redirect(TSimRequest& aRequest);
  // Holds the poll until the code arrives or the hold ends (then 204).
  TSimReply Poll(TSimRequest& aRequest);
  // Ends every held poll at once (the simulator is stopping).
  void Release();

  static constexpr const char* kNoState = "client2020nostate";

 private:
  struct TArrival {
    std::string Code;
    std::string UserAgent;
    std::string ResponseUrl;
    std::chrono::steady_clock::time_point Expires;
  };
  void ForgetExpired();

  const std::string mOrigin;
  const std::chrono::milliseconds mHold;
  std::mutex mMutex;
  std::condition_variable mArrived;
  std::map<std::string, TArrival> mArrivals;  // by state
  bool mReleased = false;
};
