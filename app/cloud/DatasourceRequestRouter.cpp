/*
 * Sends the wizard's data and info requests to the cloud queue or to the local service and hands
 * answers to the receiver. Both kinds go through Route and differ only in one extra JSON member,
 * the cloud address and the local message. Cloud replies return through OnCloudResponse by number,
 * failed local sends through a posted message and OnSendFailed; both paths end in
 * DeliverDatasourceResponse.
 */
#include "app/cloud/DatasourceRequestRouter.h"

#include "app/cloud/CloudMethod.h"
#include "app/cloud/IntegrationServiceClient.h"
#include "app/log/LogBook.h"
#include "app/service/ServiceSender.h"
#include "app/session/Session.h"
#include "comm/HttpsWithCertCheckAsyncWithErrors.h"
#include "comm/JsonReader.h"
#include "comm/JsonWriter.h"
#include "comm/MessageNumbers.h"
#include "comm/Vantiro2014CommunicationJson.h"
#include "comm/pipe/RUCSApi.h"
#include "datasources/VantiroConfiguration2014DatasourcePool.h"

void TDatasourceRequestRouter::RequestDatasourceData(
    const QString& aType, bool aUseCloud, int aCount,
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, const QString& aRequestId) {
  // The extra member is written only for the cloud, whereas the local message is built for every
  // request and goes unused when Route chooses the cloud.
  Route(false, aType, aUseCloud, aSettings, aRequestId,
        [aCount](TJsonWriter& aWriter) { aWriter.IntegerMember(u"ReturnSize", aCount); },
        TRUCSApi::GetDataMessage(aRequestId, aType, aCount, aSettings));
}

void TDatasourceRequestRouter::RequestDatasourceInfo(
    const QString& aType, bool aUseCloud, const QString& aInfo,
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, const QString& aRequestId) {
  // Capturing aInfo by reference works because SendToCloud calls the function before Route returns
  // and does not store it.
  Route(true, aType, aUseCloud, aSettings, aRequestId,
        [&aInfo](TJsonWriter& aWriter) { aWriter.StringMember(u"Info", aInfo); },
        TRUCSApi::GetInfoMessage(aRequestId, aType, aInfo, aSettings));
}

bool TDatasourceRequestRouter::UsesCloudForDatasource(const QString& aType, bool aUseCloud) const {
  // Live-search and cloud-only types go to the cloud whatever aUseCloud says. For other types the
  // flag counts only if IsCloudMethodAvailable agrees; otherwise the local service gets the
  // request.
  return mWith.Pool.GetDatasourceTypeLiveSearchMethod(aType) ||
         (aUseCloud && IsCloudMethodAvailable(mWith.Session.SignInResult(), mWith.Pool, aType)) ||
         mWith.Pool.GetDatasourceTypeCloudOnly(aType);
}

void TDatasourceRequestRouter::Route(bool aInfo, const QString& aType, bool aUseCloud,
                                     const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                                     const QString& aRequestId,
                                     const std::function<void(TJsonWriter&)>& aExtraMember,
                                     const QString& aLocalMessage) {
  if (UsesCloudForDatasource(aType, aUseCloud)) {
    SendToCloud(aInfo, aType, aSettings, aRequestId, aExtraMember);
    return;
  }
  // The handler holds its own copy of the request id but only a pointer to this router, which must
  // therefore outlive a pending send. The error text it receives is ignored, as OnSendFailed
  // supplies a fixed one.
  const auto failed = [this, aInfo, aRequestId](const QString&) { PostSendFailed(aInfo, aRequestId); };
  if (!mWith.Service.SendToService(aLocalMessage, true, failed)) failed(QString());
}

namespace {

// Takes the request id through the message window. OnSendFailed accepts this payload type only.
struct TFailedRequest : TMessagePayload {
  explicit TFailedRequest(QString aRequestId) : RequestId(std::move(aRequestId)) {}
  QString RequestId;
};

}  // namespace

void TDatasourceRequestRouter::PostSendFailed(bool aInfo, const QString& aRequestId) const {
  TMessageWindow::Post(mWith.MessageWindow, aInfo ? kMessageInfoRequestFailed : kMessageDataRequestFailed,
                       std::make_unique<TFailedRequest>(aRequestId));
}

void TDatasourceRequestRouter::SendToCloud(bool aInfo, const QString& aType,
                                           const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                                           const QString& aRequestId,
                                           const std::function<void(TJsonWriter&)>& aExtraMember) {
  const TSignInResultRecord& signIn = mWith.Session.SignInResult();
  TJsonWriter writer;
  writer.BeginObject();
  writer.StringMember(u"TenantGuid", signIn.TenantGuid);
  writer.StringMember(u"UserGuid", signIn.UserGuid);
  writer.StringMember(u"DatasourceType", aType);
  writer.Name(u"DatasourceSettings");
  writer.BeginObject();
  IdentifierValueArrayToJson(writer, aSettings);
  writer.EndObject();
  // The settings object is closed by now, so the extra member lands beside "TenantGuid" and not
  // among the settings.
  aExtraMember(writer);
  writer.EndObject();
  // The request is answered before its id is recorded anywhere, so no pending entry is left
  // behind. The receiver is called here while the request call is still running.
  if (writer.Failed()) {
    DeliverDatasourceResponse(aInfo, aRequestId, writer.Error(), QString());
    return;
  }
  (aInfo ? mGetInfoIdentifiers : mGetDataIdentifiers).append(aRequestId);
  // The position in this list is the number the queue gets: after three earlier cloud requests the
  // new one goes out as 3. Entries must not be removed, since that would shift the numbers of
  // replies still on their way.
  mCloudRUCSIdentifiers.append(aRequestId);
  mWith.CloudQueue.PostBearerAuth(
      qint32(mCloudRUCSIdentifiers.size() - 1),
      mWith.IntegrationService.Url(aInfo ? QStringLiteral("datasourceinfo") : QStringLiteral("datasourcedata")),
      writer.Text(), signIn.SecurityToken, QStringLiteral("application/json"), QString(), kDatasourceTimeoutMs);
}

void TDatasourceRequestRouter::OnCloudResponse(qint32 aIdentifier, const QString& aResponse, const QString& aError) {
  if (aIdentifier < 0 || aIdentifier >= mCloudRUCSIdentifiers.size()) return;
  const QString requestId = mCloudRUCSIdentifiers[aIdentifier];
  const TJsonDocument document(aResponse);
  // Text that is not a JSON object reaches the receiver as an empty result, while the log line
  // below still shows it in full.
  const QString object = document.Object() ? aResponse : QString();
  for (const bool info : {false, true}) {
    // The pending lists tell which kind of request the id belongs to. Removing the id as it is
    // found means that a second reply to a request sent once matches neither list and is dropped.
    // Data is tried first, so an id pending in both lists is answered as data.
    if (!(info ? mGetInfoIdentifiers : mGetDataIdentifiers).removeOne(requestId)) continue;
    mWith.Log.AddLogLine(QStringLiteral("[CLOUDRUCS RX] ") + (info ? QStringLiteral("GetInfo") : QStringLiteral("GetData")) +
                         QStringLiteral(" response: ") + aResponse);
    DeliverDatasourceResponse(info, requestId, aError, object);
    return;
  }
}

void TDatasourceRequestRouter::OnSendFailed(bool aInfo, const TMessagePayload* aRequest) {
  const auto* request = dynamic_cast<const TFailedRequest*>(aRequest);
  // A null payload and one of another type both give a null pointer from the cast and are ignored.
  if (!request || request->RequestId.isEmpty()) return;
  // No pending list needs clearing, because requests to the local service are not entered in one.
  DeliverDatasourceResponse(aInfo, request->RequestId,
                            QStringLiteral("Failed to send message to the Recognition Configuration Service"),
                            QString());
}

void TDatasourceRequestRouter::DeliverDatasourceResponse(bool aInfo, const QString& aRequestId, const QString& aError,
                                                         const QString& aResult) {
  // The receiver is not owned, so whoever sets it must set nullptr before it is destroyed. Answers
  // that arrive without a receiver are dropped, not kept for the next one.
  if (!mReceiver) return;
  if (aInfo)
    mReceiver->DatasourceRequestInfoResponse(aRequestId, aError, aResult);
  else
    mReceiver->DatasourceRequestDataResponse(aRequestId, aError, aResult);
}
