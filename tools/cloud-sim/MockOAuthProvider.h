#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/cloud-sim/SimReply.h"
#include "tools/cloud-sim/SimRequest.h"

// A stand-in OAuth provider under "/mock-oauth/<vendor>/", one registered
// client for every vendor. Vendors name their endpoints differently
// ("oauth/v2/auth", "api/oauth2/token"): any GET under a vendor authorises and
// any POST exchanges.
//   GET  <any path>?client_id&redirect_uri&state...  a consent page (Allow,
//        Deny), or with auto-approve at once a redirect to redirect_uri with a
//        code (holding "/+=%", so encoding faults show) and the state (none
//        when the request had none)
//   GET  consent?decision=allow|deny&ticket=...       the consent page's buttons
//        A request without redirect_uri goes to the registered redirect.
//   POST <any path>  grant_type=authorization_code, code, redirect_uri; client
//        credentials in the form or as HTTP Basic; each code once
// Every token request is logged without its secrets (RequestLog).
class TMockOAuthProvider {
 public:
  TMockOAuthProvider(std::string aClientId, std::string aClientSecret);

  // Every request under the prefix, by its method and last path part.
  TSimReply Handle(TSimRequest& aRequest);
  TSimReply Authorize(TSimRequest& aRequest);
  TSimReply Consent(TSimRequest& aRequest);
  TSimReply Token(TSimRequest& aRequest);

  void SetAutoApprove(bool aOn) { mAutoApprove = aOn; }
  // Where a vendor sends the browser when the request names no redirect (the relay).
  void SetRegisteredRedirect(std::string aRedirectUri) { mRegisteredRedirect = std::move(aRedirectUri); }
  // An access token this provider issued.
  bool Issued(const std::string& aAccessToken) const;
  // The token requests so far as a JSON array: vendor, client authentication
  // ("form" or "basic"), grant, the form's field names in order, result.
  std::string RequestLog() const;

  static constexpr const char* kPrefix = "/mock-oauth/";

 private:
  struct TGrant {
    std::string Vendor;
    std::string RedirectUri;
    std::string State;
    std::chrono::steady_clock::time_point Expires;
  };
  struct TLogEntry {
    std::string Vendor;
    std::string ClientAuth;
    std::string Grant;
    std::string Fields;
    std::string Result;
  };
  TSimReply RedirectWithCode(const std::string& aVendor, const std::string& aRedirectUri, const std::string& aState);
  TSimReply RefuseToken(TLogEntry aEntry, int aStatus, const std::string& aError);
  bool TakeCode(const std::string& aCode, const std::string& aVendor, TGrant& aGrant);
  bool ClientMatches(const std::string& aVendor, const std::string& aId, const std::string& aSecret) const;

  const std::string mClientId;
  const std::string mClientSecret;
  std::string mRegisteredRedirect;
  std::atomic<bool> mAutoApprove = false;
  mutable std::mutex mMutex;
  std::map<std::string, TGrant> mCodes;    // issued, not yet exchanged
  std::map<std::string, TGrant> mTickets;  // consent pages waiting for a decision
  std::vector<TLogEntry> mLog;
  std::vector<std::string> mAccessTokens;
};
