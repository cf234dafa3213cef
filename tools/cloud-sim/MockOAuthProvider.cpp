#include "tools/cloud-sim/MockOAuthProvider.h"

#include <QByteArray>
#include <QUrl>

#include "tools/cloud-sim/JsonOut.h"
#include "tools/cloud-sim/Secrets.h"

namespace {

constexpr auto kCodeLifetime = std::chrono::minutes(10);

std::string Encode(const std::string& aText) {
  return QUrl::toPercentEncoding(QByteArray::fromStdString(aText)).toStdString();
}

std::string Decode(std::string aText) {
  for (char& c : aText)
    if (c == '+') c = ' ';
  return QByteArray::fromPercentEncoding(QByteArray::fromStdString(aText)).toStdString();
}

std::string HtmlEscape(const std::string& aText) {
  std::string escaped;
  for (const char c : aText) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// The form's fields in their order, decoded once; the query's when the body is empty.
std::vector<std::pair<std::string, std::string>> FormFields(const TSimRequest& aRequest) {
  const std::string& text = aRequest.Body.empty() ? aRequest.Query : aRequest.Body;
  std::vector<std::pair<std::string, std::string>> fields;
  size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    const size_t end = std::min(text.find('&', start), text.size());
    const std::string pair = text.substr(start, end - start);
    const size_t equals = pair.find('=');
    if (!pair.empty())
      fields.emplace_back(Decode(pair.substr(0, equals)),
                          equals == std::string::npos ? std::string() : Decode(pair.substr(equals + 1)));
    start = end + 1;
  }
  return fields;
}

std::string Field(const std::vector<std::pair<std::string, std::string>>& aFields, const std::string& aName) {
  for (const auto& [name, value] : aFields)
    if (name == aName) return value;
  return {};
}

// "<vendor>" of "/mock-oauth/<vendor>/<action>".
std::string VendorOf(const TSimRequest& aRequest) {
  const std::string rest = aRequest.PathAfter(TMockOAuthProvider::kPrefix);
  return rest.substr(0, rest.find('/'));
}

TSimReply Html(const std::string& aBody, int aStatus = 200) {
  TSimReply reply = TSimReply::Text(aBody, aStatus);
  reply.ContentType = "text/html; charset=utf-8";
  return reply;
}

TSimReply OAuthError(int aStatus, const std::string& aError) {
  TJsonOut json;
  json.BeginObject().Member("error", aError).EndObject();
  return TSimReply::Json(json.Text(), aStatus);
}

// What some vendors add to the redirect besides the code.
std::string VendorQuery(const std::string& aVendor) {
  if (aVendor == "quickbooks") return "&realmId=4620816365";
  if (aVendor == "myob") return "&amp;businessId=mock-business-1";
  if (aVendor.rfind("zoho", 0) == 0 && aVendor.find('.') != std::string::npos)
    return "&accounts-server=" + Encode("https://accounts.zoho" + aVendor.substr(aVendor.find('.')));
  return {};
}

// Outreach's token is a JWT whose claims name the account's domain ("bento").
std::string AccessToken(const std::string& aVendor) {
  const std::string token = "mock-at-" + TSecrets::RandomHex(16);
  if (aVendor != "outreach") return token;
  auto part = [](const std::string& aText) {
    return QByteArray::fromStdString(aText)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
  };
  return part("{\"alg\":\"HS256\"}") + "." + part("{\"bento\":\"app1a\",\"jti\":\"" + token + "\"}") + ".c2ln";
}

}  // namespace

TMockOAuthProvider::TMockOAuthProvider(std::string aClientId, std::string aClientSecret)
    : mClientId(std::move(aClientId)), mClientSecret(std::move(aClientSecret)) {}

TSimReply TMockOAuthProvider::Handle(TSimRequest& aRequest) {
  const std::string rest = aRequest.PathAfter(kPrefix);
  const std::string action = rest.substr(rest.find('/') == std::string::npos ? rest.size() : rest.find('/') + 1);
  // Vendors name their endpoints differently ("oauth/v2/auth", "oauth/v1/token"):
  // any other GET authorises, any POST exchanges.
  if (aRequest.Method == "GET" && action == "consent") return Consent(aRequest);
  if (aRequest.Method == "GET" && !action.empty()) return Authorize(aRequest);
  if (aRequest.Method == "POST" && !action.empty()) return Token(aRequest);
  return TSimReply::Error(404, "No such OAuth address");
}

TSimReply TMockOAuthProvider::Authorize(TSimRequest& aRequest) {
  const std::string vendor = VendorOf(aRequest);
  const std::string named = aRequest.Param("redirect_uri");
  const std::string redirect = named.empty() ? mRegisteredRedirect : named;
  if (aRequest.Param("client_id") != mClientId) return Html("<p>Unknown client_id</p>", 400);
  if (redirect.rfind("https://", 0) != 0) return Html("<p>redirect_uri must be an https address</p>", 400);
  if (mAutoApprove) return RedirectWithCode(vendor, redirect, aRequest.Param("state"));
  const std::string ticket = TSecrets::RandomHex(16);
  {
    std::lock_guard lock(mMutex);
    mTickets[ticket] = {vendor, redirect, aRequest.Param("state"), std::chrono::steady_clock::now() + kCodeLifetime};
  }
  const std::string consent = std::string(kPrefix) + vendor + "/consent?ticket=" + ticket + "&decision=";
  return Html("<!DOCTYPE html><html><head><title>Allow access</title></head><body><h1>" + HtmlEscape(vendor) +
              "</h1><p>The recognition tool asks to read your data.</p><a id=\"allow\" href=\"" + consent +
              "allow\">Allow</a> <a id=\"deny\" href=\"" + consent + "deny\">Deny</a></body></html>");
}

TSimReply TMockOAuthProvider::Consent(TSimRequest& aRequest) {
  TGrant grant;
  {
    std::lock_guard lock(mMutex);
    const auto found = mTickets.find(aRequest.Param("ticket"));
    if (found == mTickets.end() || found->second.Vendor != VendorOf(aRequest)) return Html("<p>Unknown ticket</p>", 400);
    grant = found->second;
    mTickets.erase(found);
  }
  if (aRequest.Param("decision") == "allow") return RedirectWithCode(grant.Vendor, grant.RedirectUri, grant.State);
  const char separator = grant.RedirectUri.find('?') == std::string::npos ? '?' : '&';
  TSimReply reply = Html("", 302);
  reply.Location = grant.RedirectUri + separator + "error=access_denied&state=" + Encode(grant.State);
  return reply;
}

TSimReply TMockOAuthProvider::RedirectWithCode(const std::string& aVendor, const std::string& aRedirectUri,
                                               const std::string& aState) {
  // The characters that show a code encoded twice, or not at all.
  const std::string code = "mc/" + TSecrets::RandomHex(12) + "+=%";
  {
    std::lock_guard lock(mMutex);
    mCodes[code] = {aVendor, aRedirectUri, aState, std::chrono::steady_clock::now() + kCodeLifetime};
  }
  const char separator = aRedirectUri.find('?') == std::string::npos ? '?' : '&';
  TSimReply reply = Html("", 302);
  // Like a real provider, a request without a state gets none back.
  reply.Location = aRedirectUri + separator + "code=" + Encode(code) + (aState.empty() ? "" : "&state=" + Encode(aState)) +
                   VendorQuery(aVendor);
  return reply;
}

// Smokeball's client is a public one: it has no secret.
bool TMockOAuthProvider::ClientMatches(const std::string& aVendor, const std::string& aId,
                                       const std::string& aSecret) const {
  if (aVendor.rfind("smokeball", 0) == 0 && aSecret.empty()) return TSecrets::ConstantTimeEquals(aId, mClientId);
  return TSecrets::ConstantTimeEquals(aId, mClientId) && TSecrets::ConstantTimeEquals(aSecret, mClientSecret);
}

TSimReply TMockOAuthProvider::Token(TSimRequest& aRequest) {
  const auto fields = FormFields(aRequest);
  TLogEntry entry;
  entry.Vendor = VendorOf(aRequest);
  entry.Grant = Field(fields, "grant_type");
  for (const auto& field : fields) entry.Fields += (entry.Fields.empty() ? "" : ",") + field.first;
  std::string id = Field(fields, "client_id");
  std::string secret = Field(fields, "client_secret");
  entry.ClientAuth = "form";
  if (aRequest.Authorization.rfind("Basic ", 0) == 0) {
    const std::string pair = QByteArray::fromBase64(QByteArray::fromStdString(aRequest.Authorization.substr(6)))
                                 .toStdString();
    id = pair.substr(0, pair.find(':'));
    secret = pair.find(':') == std::string::npos ? std::string() : pair.substr(pair.find(':') + 1);
    entry.ClientAuth = "basic";
  }
  if (!ClientMatches(entry.Vendor, id, secret)) return RefuseToken(entry, 401, "invalid_client");
  // Intercom's token request names no grant; every other vendor's must.
  const bool grantOptional = entry.Vendor == "intercom" && entry.Grant.empty();
  if (entry.Grant != "authorization_code" && !grantOptional) return RefuseToken(entry, 400, "unsupported_grant_type");
  TGrant grant;
  if (!TakeCode(Field(fields, "code"), entry.Vendor, grant)) return RefuseToken(entry, 400, "invalid_grant");
  const std::string redirect = Field(fields, "redirect_uri");
  if (!redirect.empty() && redirect != grant.RedirectUri) return RefuseToken(entry, 400, "invalid_grant");
  entry.Result = "issued";
  const std::string accessToken = AccessToken(entry.Vendor);
  {
    std::lock_guard lock(mMutex);
    mLog.push_back(entry);
    mAccessTokens.push_back(accessToken);
  }
  TJsonOut json;
  json.BeginObject()
      .Member("access_token", accessToken)
      .Member("refresh_token", "mock-rt-" + TSecrets::RandomHex(16))
      .Member("token_type", "Bearer")
      .IntMember("expires_in", 3600);
  if (entry.Vendor == "gohighlevel") json.Member("locationId", "mock-location-1");
  json.EndObject();
  return TSimReply::Json(json.Text());
}

bool TMockOAuthProvider::Issued(const std::string& aAccessToken) const {
  std::lock_guard lock(mMutex);
  for (const std::string& token : mAccessTokens)
    if (TSecrets::ConstantTimeEquals(token, aAccessToken)) return true;
  return false;
}

bool TMockOAuthProvider::TakeCode(const std::string& aCode, const std::string& aVendor, TGrant& aGrant) {
  std::lock_guard lock(mMutex);
  const auto found = mCodes.find(aCode);
  if (found == mCodes.end()) return false;
  aGrant = found->second;
  mCodes.erase(found);  // each code once, also when it is refused
  return aGrant.Vendor == aVendor && aGrant.Expires > std::chrono::steady_clock::now();
}

TSimReply TMockOAuthProvider::RefuseToken(TLogEntry aEntry, int aStatus, const std::string& aError) {
  aEntry.Result = aError;
  {
    std::lock_guard lock(mMutex);
    mLog.push_back(aEntry);
  }
  return OAuthError(aStatus, aError);
}

std::string TMockOAuthProvider::RequestLog() const {
  std::lock_guard lock(mMutex);
  TJsonOut json;
  json.BeginArray();
  for (const TLogEntry& entry : mLog)
    json.BeginObject()
        .Member("vendor", entry.Vendor)
        .Member("clientAuth", entry.ClientAuth)
        .Member("grant", entry.Grant)
        .Member("fields", entry.Fields)
        .Member("result", entry.Result)
        .EndObject();
  json.EndArray();
  return json.Text();
}
