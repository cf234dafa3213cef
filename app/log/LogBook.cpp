#include "app/log/LogBook.h"

#include <QThread>

#include "app/cloud/IntegrationServiceClient.h"
#include "comm/DateTimeText.h"
#include "comm/HttpsWithCertCheck.h"
#include "comm/JsonRedaction.h"
#include "comm/Vantiro2014CommunicationJson.h"
#include "ui/config/Vantiro2014LogForm.h"

TLogBook::TLogBook(TIdentity aIdentity) : mIdentity(std::move(aIdentity)) {}

TLogBook::~TLogBook() = default;

void TLogBook::AddLogLine(const QString& aText) {
  if (mLogForm) mLogForm->AddLog(RedactLogText(aText));
}

void TLogBook::ShowLogForm() {
  if (!mLogForm) mLogForm = std::make_unique<TVantiro2014LogForm>();
  mLogForm->show();
  mLogForm->raise();
}

TVantiro2014CommunicationCommandLogRecord TLogBook::CreateLogRecord(TVantiro2014CommunicationLogTypeEnum aType,
                                                                    const QString& aText) const {
  const TSignInResultRecord& identity = mIdentity();
  return BuildCommandLogRecord(identity.UserGuid, identity.TenantGuid, identity.Email, RedactLogText(aText), aType,
                               NowLocal());
}

void TLogBook::QueueLogRecord(const TVantiro2014CommunicationCommandLogRecord& aRecord) { mResmoQueue.append(aRecord); }

void TLogBook::Log(TVantiro2014CommunicationLogTypeEnum aType, const QString& aText) {
  QueueLogRecord(CreateLogRecord(aType, aText));
}

QString TLogBook::QueueServiceUrl() const { return TIntegrationServiceClient::ServiceBaseUrl(mIdentity().ResmoHost); }

void TLogBook::FlushLogQueue(bool aWait) {
  const TSignInResultRecord& identity = mIdentity();
  if (mResmoQueue.isEmpty() || identity.UserGuid.isEmpty()) return;
  const QString url = QueueServiceUrl();
  if (url.isEmpty()) {
    mResmoQueue.clear();
    return;
  }
  for (auto& record : mResmoQueue) {
    record.UserGuid = identity.UserGuid;
    record.TenantGuid = identity.TenantGuid;
    record.Email = identity.Email;
  }
  if (mBulkLogSender) mBulkLogSender(url + QStringLiteral("bulklog"), CommandLogRecordsToJson(mResmoQueue));
  mResmoQueue.clear();
  if (aWait) QThread::msleep(kFlushWaitMs);
}

void TLogBook::ListenToTransport(QObject* aUserInterface) {
  THttpsWithCertCheck::SetOnLog([aUserInterface, this](const QString& aLine) {
    QMetaObject::invokeMethod(aUserInterface, [this, aLine] {
      AddLogLine(QStringLiteral("[HTTPS] ") + aLine);
      Log(eVantiro2014CommunicationLogTypeMirako, aLine);
    }, Qt::QueuedConnection);
  });
}

void TLogBook::StopListeningToTransport() { THttpsWithCertCheck::SetOnLog(nullptr); }
