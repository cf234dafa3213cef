#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "comm/Vantiro2014CommunicationApi.h"
#include "platform/MessageWindow.h"

class TIntegrationServiceClient;
class THttpsWithCertCheckAsyncWithErrors;
class TJsonWriter;
class TLogBook;
class TServiceSender;
class TSession;
class TVantiroConfiguration2014DatasourcePool;

// Where the answers of data-source tests go: the recognition wizard.
class TDatasourceResponseReceiver {
 public:
  virtual ~TDatasourceResponseReceiver() = default;
  // aResult is the reply's JSON object text, empty when the reply was not an object.
  virtual void DatasourceRequestDataResponse(const QString& aRequestId, const QString& aError,
                                             const QString& aResult) = 0;
  virtual void DatasourceRequestInfoResponse(const QString& aRequestId, const QString& aError,
                                             const QString& aResult) = 0;
};

// The wizard's data and info requests: to the cloud for live-search and
// cloud-only types and for recognitions that synchronise in the cloud, else to
// the local service; either way the answer reaches the receiver, a message that
// could not be sent as the failure the message window carries (4424, 4425).
class TDatasourceRequestRouter {
 public:
  static constexpr int kDatasourceTimeoutMs = 120000;

  struct TCollaborators {
    const TSession& Session;
    const TVantiroConfiguration2014DatasourcePool& Pool;
    TIntegrationServiceClient& IntegrationService;
    THttpsWithCertCheckAsyncWithErrors& CloudQueue;
    TServiceSender& Service;
    TLogBook& Log;
    TMessageWindow::THandle MessageWindow;
  };

  explicit TDatasourceRequestRouter(const TCollaborators& aCollaborators) : mWith(aCollaborators) {}

  void RequestDatasourceData(const QString& aType, bool aUseCloud, int aCount,
                             const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                             const QString& aRequestId);
  void RequestDatasourceInfo(const QString& aType, bool aUseCloud, const QString& aInfo,
                             const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings,
                             const QString& aRequestId);
  bool UsesCloudForDatasource(const QString& aType, bool aUseCloud) const;

  // Replies of the queue with errors.
  void OnCloudResponse(qint32 aIdentifier, const QString& aResponse, const QString& aError);
  // Messages 4424 (data) and 4425 (info): a request that could not be sent fails.
  // The message carries its request id, so failures close together each answer their own.
  void OnSendFailed(bool aInfo, const TMessagePayload* aRequest);
  void DeliverDatasourceResponse(bool aInfo, const QString& aRequestId, const QString& aError, const QString& aResult);

  void SetDatasourceResponseReceiver(TDatasourceResponseReceiver* aReceiver) { mReceiver = aReceiver; }

 private:
  void Route(bool aInfo, const QString& aType, bool aUseCloud,
             const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, const QString& aRequestId,
             const std::function<void(TJsonWriter&)>& aExtraMember, const QString& aLocalMessage);
  void PostSendFailed(bool aInfo, const QString& aRequestId) const;
  void SendToCloud(bool aInfo, const QString& aType,
                   const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings, const QString& aRequestId,
                   const std::function<void(TJsonWriter&)>& aExtraMember);

  TCollaborators mWith;
  TDatasourceResponseReceiver* mReceiver = nullptr;
  QStringList mGetDataIdentifiers;
  QStringList mGetInfoIdentifiers;
  QStringList mCloudRUCSIdentifiers;
};
