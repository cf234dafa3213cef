/*
 * Sends bearer-authenticated JSON requests to the integration service and turns each response into
 * a TIntegrationReply. Get, Post, Put and Delete differ in the transport call and the log line
 * they build; Finish then decides on success, fills either Body or Error and logs the outcome.
 * Callers build the address first with Url, which rests on the host of the stored identity, and
 * hand it to one of the four.
 */
#include "app/cloud/IntegrationServiceClient.h"

#include "comm/HttpsWithCertCheck.h"

namespace {

const QString kJson = QStringLiteral("application/json");

}  // namespace

QString TIntegrationServiceClient::ServiceBaseUrl(const QString& aHost) {
  if (aHost.isEmpty()) return {};
  QString url = aHost.contains(QStringLiteral("https://")) ? aHost : QStringLiteral("https://") + aHost;
  if (!url.endsWith(u'/')) url += u'/';
  return url;
}

QString TIntegrationServiceClient::BaseUrl() const { return ServiceBaseUrl(mIdentity().Host); }

QString TIntegrationServiceClient::IdentityQuery() const {
  // Starts the query with "?", so a caller that needs more parameters appends them with "&", as
  // the integrationguid ones do.
  return QStringLiteral("?userguid=") + mIdentity().UserGuid + QStringLiteral("&tenantguid=") + mIdentity().TenantGuid;
}

QString TIntegrationServiceClient::Url(const QString& aPath, bool aWithIdentity) const {
  return BaseUrl() + aPath + (aWithIdentity ? IdentityQuery() : QString());
}

QString TIntegrationServiceClient::Token() const { return mIdentity().SecurityToken; }

QString TIntegrationServiceClient::FailureText(const THttpsWithCertCheckResponse& aResponse) {
  return aResponse.ResponseBody + QStringLiteral(" (Status=") + ResponseStatusText(aResponse.ResponseStatus) +
         QStringLiteral(", Code=") + THttpsWithCertCheck::ResponseCodeText(aResponse.ResponseCode) + u')';
}

TIntegrationReply TIntegrationServiceClient::Finish(const QString& aRequestLine,
                                                    const THttpsWithCertCheckResponse& aResponse) const {
  TIntegrationReply reply;
  // The transport's status alone decides; the response code only appears in the error text.
  reply.Ok = aResponse.ResponseStatus == eHttpsWithCertCheckResponseStatusSuccess;
  if (reply.Ok) {
    reply.Body = aResponse.ResponseBody;
    mLogEvent(aRequestLine + QStringLiteral("; Response=") + reply.Body);
  } else {
    // Body stays empty on failure, so whatever the server answered is found in Error.
    reply.Error = FailureText(aResponse);
    mLogEvent(aRequestLine + QStringLiteral("; Error=") + reply.Error);
  }
  return reply;
}

TIntegrationReply TIntegrationServiceClient::Get(const QString& aUrl, int aTimeout) const {
  return Finish(QStringLiteral("GetUrl=") + aUrl, THttpsWithCertCheck::GetBearerAuth(aUrl, Token(), kJson, aTimeout));
}

TIntegrationReply TIntegrationServiceClient::Post(const QString& aUrl, const QString& aBody, int aTimeout) const {
  return Finish(QStringLiteral("PostUrl=") + aUrl + QStringLiteral("; Request=") + aBody,
                THttpsWithCertCheck::PostBearerAuth(aUrl, aBody, Token(), kJson, aTimeout));
}

TIntegrationReply TIntegrationServiceClient::Put(const QString& aUrl, const QString& aBody, int aTimeout) const {
  return Finish(QStringLiteral("PutUrl=") + aUrl + QStringLiteral("; Request=") + aBody,
                THttpsWithCertCheck::PutBearerAuth(aUrl, aBody, Token(), kJson, aTimeout));
}

TIntegrationReply TIntegrationServiceClient::Delete(const QString& aUrl, int aTimeout) const {
  return Finish(QStringLiteral("DeleteUrl=") + aUrl,
                THttpsWithCertCheck::DeleteBearerAuth(aUrl, Token(), kJson, aTimeout));
}
