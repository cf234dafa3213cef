#include "comm/HttpsWithCertCheck.h"

#include <QHash>
#include <array>
#include <functional>
#include <limits>
#include <mutex>

#include "comm/Event.h"
#include "comm/HttpsClientLibrary.h"
#include "comm/JsonReader.h"
#include "comm/Vantiro2014CommunicationApi.h"
#include "platform/SystemSettings.h"

namespace {

constexpr std::array<const char*, 21> kStatusTexts = {
    "Success",          "NameResolutionFailure",        "ConnectFailure",
    "ReceiveFailure",   "SendFailure",                  "PipelineFailure",
    "RequestCanceled",  "ProtocolError",                "ConnectionClosed",
    "TrustFailure",     "SecureChannelFailure",         "ServerProtocolViolation",
    "KeepAliveFailure", "Pending",                      "Timeout",
    "ProxyNameResolutionFailure", "UnknownError",       "MessageLengthLimitExceeded",
    "CacheEntryNotFound", "RequestProhibitedByCachePolicy", "RequestProhibitedByProxy"};

// Process-wide: the library in use, the trust it has been given, and who hears why it is refused.
struct TTransportState {
  std::mutex Mutex;
  std::shared_ptr<THttpsClientLibrary> Library;
  QStringList Fingerprints;
  TEvent<void(const QString& aLine)> LogEvent;
};

TTransportState& State() {
  static TTransportState state;
  return state;
}

// Why every request through aLibrary is refused; empty when it is trusted.
QString RefusalLine(const std::shared_ptr<THttpsClientLibrary>& aLibrary) {
  return !aLibrary || aLibrary->Trusted() ? QString() : QStringLiteral("Invalid dll: ") + aLibrary->Failure();
}

// Raised outside the lock, so a listener may call back into the transport.
void Report(const TEvent<void(const QString&)>& aEvent, const QString& aLine) {
  if (!aLine.isEmpty()) aEvent(aLine);
}

void PushTrust(const THttpsClientLibrary& aLibrary, const QStringList& aFingerprints) {
  if (!aLibrary.Trusted() || !aLibrary.Functions().SetTrust) return;
  const QString trustFile = TSystemSettings::Value(QStringLiteral("TlsTrustFile"));
  const QString fingerprints = StringsToCommaText(aFingerprints);
  aLibrary.Functions().SetTrust(reinterpret_cast<const char16_t*>(trustFile.utf16()),
                                reinterpret_cast<const char16_t*>(fingerprints.utf16()));
}

THttpsWithCertCheckResponse Failed(const QString& aBody, qint32 aCode = 0) {
  THttpsWithCertCheckResponse response;
  response.ResponseBody = aBody;
  response.ResponseCode = aCode;
  return response;
}

struct EReadError {
  QString Message;
};

qint64 WholeNumber(const TJsonValue& aValue) {
  bool ok = false;
  const double number = JsonRead::Text(aValue).toDouble(&ok);
  if (!ok || number != qint64(number) || number < std::numeric_limits<qint32>::min() ||
      number > std::numeric_limits<qint32>::max())
    throw EReadError{QStringLiteral("invalid integer ") + JsonRead::Text(aValue)};
  return qint64(number);
}

// The library's reply object, read the way every caller relies on.
THttpsWithCertCheckResponse ReadReply(const QString& aText) {
  const TJsonDocument document(aText);
  const TJsonValue* object = document.Object();
  if (!object) return Failed(QStringLiteral("Invalid response: ") + aText);
  THttpsWithCertCheckResponse response;
  try {
    const TJsonValue* status = JsonRead::Member(*object, u"ResponseStatus");
    if (status && JsonRead::IsNumber(*status)) {
      const qint64 value = WholeNumber(*status);
      if (value < 0 || value > eHttpsWithCertCheckResponseStatusRequestProhibitedByProxy)
        throw EReadError{QStringLiteral("responseStatus out of THttpsWithCertCheckResponseStatusEnum range (%1)")
                             .arg(value)};
      response.ResponseStatus = static_cast<THttpsWithCertCheckResponseStatusEnum>(value);
    }
    if (const TJsonValue* code = JsonRead::Member(*object, u"ResponseCode"); code && JsonRead::IsNumber(*code))
      response.ResponseCode = qint32(WholeNumber(*code));
    response.ResponseBody = JsonRead::String(*object, u"ResponseBody");
  } catch (const EReadError& aError) {
    response.ResponseStatus = eHttpsWithCertCheckResponseStatusUnknownError;
    response.ResponseBody = QStringLiteral("Error reading response: ") + aError.Message;
  }
  return response;
}

const char16_t* Utf16(const QString& aText) { return reinterpret_cast<const char16_t*>(aText.utf16()); }

using TLibraryCall = std::function<const char16_t*(const THttpsClientLibrary::TFunctions&)>;

// Every request: the trust check, the call, the reading of the reply.
THttpsWithCertCheckResponse Perform(const TLibraryCall& aCall, const QString& aFailureDetail = {}) {
  const std::shared_ptr<THttpsClientLibrary> library = THttpsWithCertCheck::Library();
  if (!library->Trusted()) return Failed(QStringLiteral("Invalid dll"));
  try {
    const char16_t* reply = aCall(library->Functions());
    if (!reply) return Failed(QStringLiteral("Marshal error"));
    return ReadReply(QString::fromUtf16(reply));
  } catch (const std::exception& aError) {
    QString body = QStringLiteral("Check your internet and firewall settings");
    if (!aFailureDetail.isNull()) body += QStringLiteral(". ") + QString::fromLocal8Bit(aError.what()) + aFailureDetail;
    return Failed(body);
  } catch (...) {
    QString body = QStringLiteral("Check your internet and firewall settings");
    if (!aFailureDetail.isNull()) body += QStringLiteral(". unknown error") + aFailureDetail;
    return Failed(body);
  }
}

}  // namespace

QString ResponseStatusText(THttpsWithCertCheckResponseStatusEnum aStatus) {
  const auto index = std::size_t(aStatus);
  return index < kStatusTexts.size() ? QString::fromLatin1(kStatusTexts[index]) : QString();
}

std::shared_ptr<THttpsClientLibrary> THttpsWithCertCheck::Library() {
  TTransportState& state = State();
  std::unique_lock lock(state.Mutex);
  if (state.Library) return state.Library;
  state.Library = std::make_shared<THttpsClientLibrary>(THttpsClientLibrary::DefaultPath());
  PushTrust(*state.Library, state.Fingerprints);
  const std::shared_ptr<THttpsClientLibrary> library = state.Library;
  const auto log = state.LogEvent;
  lock.unlock();
  Report(log, RefusalLine(library));
  return library;
}

void THttpsWithCertCheck::UseLibrary(std::shared_ptr<THttpsClientLibrary> aLibrary) {
  TTransportState& state = State();
  std::unique_lock lock(state.Mutex);
  state.Library = std::move(aLibrary);
  if (state.Library) PushTrust(*state.Library, state.Fingerprints);
  const QString line = RefusalLine(state.Library);
  const auto log = state.LogEvent;
  lock.unlock();
  Report(log, line);
}

void THttpsWithCertCheck::SetOnLog(std::function<void(const QString& aLine)> aHandler) {
  TTransportState& state = State();
  std::unique_lock lock(state.Mutex);
  state.LogEvent.Set(std::move(aHandler));
  const QString line = RefusalLine(state.Library);
  const auto log = state.LogEvent;
  lock.unlock();
  Report(log, line);
}

void THttpsWithCertCheck::SetWhitelistedFingerprints(const QStringList& aFingerprints) {
  QStringList fingerprints;
  for (const QString& fingerprint : aFingerprints)
    if (!fingerprint.trimmed().isEmpty() && !fingerprints.contains(fingerprint.trimmed()))
      fingerprints.append(fingerprint.trimmed());
  TTransportState& state = State();
  std::lock_guard lock(state.Mutex);
  state.Fingerprints = fingerprints;
  if (state.Library) PushTrust(*state.Library, state.Fingerprints);
}

QStringList THttpsWithCertCheck::WhitelistedFingerprints() {
  TTransportState& state = State();
  std::lock_guard lock(state.Mutex);
  return state.Fingerprints;
}

THttpsWithCertCheckResponse THttpsWithCertCheck::GetNoAuth(const QString& aUrl, const QString& aContentType,
                                                           int aTimeout) {
  return Perform([&](const auto& f) { return f.GetNoAuth(Utf16(aUrl), Utf16(aContentType), aTimeout); });
}

THttpsWithCertCheckResponse THttpsWithCertCheck::GetBasicAuth(const QString& aUrl, const QString& aAuthUsername,
                                                              const QString& aAuthPassword,
                                                              const QString& aContentType, int aTimeout) {
  // Only this request names its details when it fails; never the password.
  const QString detail = QStringLiteral(" - url=") + aUrl + QStringLiteral(" un=") + aAuthUsername +
                         QStringLiteral(" ct=") + aContentType;
  return Perform(
      [&](const auto& f) {
        return f.GetBasicAuth(Utf16(aUrl), Utf16(aAuthUsername), Utf16(aAuthPassword), Utf16(aContentType), aTimeout);
      },
      detail);
}

THttpsWithCertCheckResponse THttpsWithCertCheck::GetBearerAuth(const QString& aUrl, const QString& aAuthBearerToken,
                                                               const QString& aContentType, int aTimeout) {
  return Perform([&](const auto& f) {
    return f.GetBearerAuth(Utf16(aUrl), Utf16(aAuthBearerToken), Utf16(aContentType), aTimeout);
  });
}

THttpsWithCertCheckResponse THttpsWithCertCheck::PostNoAuth(const QString& aUrl, const QString& aBody,
                                                            const QString& aContentType, int aTimeout) {
  return Perform([&](const auto& f) { return f.PostNoAuth(Utf16(aUrl), Utf16(aBody), Utf16(aContentType), aTimeout); });
}

THttpsWithCertCheckResponse THttpsWithCertCheck::PostBasicAuth(const QString& aUrl, const QString& aBody,
                                                               const QString& aAuthUsername,
                                                               const QString& aAuthPassword,
                                                               const QString& aContentType, int aTimeout) {
  return Perform([&](const auto& f) {
    return f.PostBasicAuth(Utf16(aUrl), Utf16(aBody), Utf16(aAuthUsername), Utf16(aAuthPassword), Utf16(aContentType),
                           aTimeout);
  });
}

THttpsWithCertCheckResponse THttpsWithCertCheck::PostBearerAuth(const QString& aUrl, const QString& aBody,
                                                                const QString& aAuthBearerToken,
                                                                const QString& aContentType, int aTimeout) {
  return Perform([&](const auto& f) {
    return f.PostBearerAuth(Utf16(aUrl), Utf16(aBody), Utf16(aAuthBearerToken), Utf16(aContentType), aTimeout);
  });
}

THttpsWithCertCheckResponse THttpsWithCertCheck::PutNoAuth(const QString& aUrl, const QString& aBody,
                                                           const QString& aContentType, int aTimeout) {
  return Perform([&](const auto& f) { return f.PutNoAuth(Utf16(aUrl), Utf16(aBody), Utf16(aContentType), aTimeout); });
}

THttpsWithCertCheckResponse THttpsWithCertCheck::PutBasicAuth(const QString& aUrl, const QString& aBody,
                                                              const QString& aAuthUsername,
                                                              const QString& aAuthPassword,
                                                              const QString& aContentType, int aTimeout) {
  return Perform([&](const auto& f) {
    return f.PutBasicAuth(Utf16(aUrl), Utf16(aBody), Utf16(aAuthUsername), Utf16(aAuthPassword), Utf16(aContentType),
                          aTimeout);
  });
}

THttpsWithCertCheckResponse THttpsWithCertCheck::PutBearerAuth(const QString& aUrl, const QString& aBody,
                                                               const QString& aAuthBearerToken,
                                                               const QString& aContentType, int aTimeout) {
  return Perform([&](const auto& f) {
    return f.PutBearerAuth(Utf16(aUrl), Utf16(aBody), Utf16(aAuthBearerToken), Utf16(aContentType), aTimeout);
  });
}

THttpsWithCertCheckResponse THttpsWithCertCheck::DeleteNoAuth(const QString& aUrl, const QString& aContentType,
                                                              int aTimeout) {
  return Perform([&](const auto& f) { return f.DeleteNoAuth(Utf16(aUrl), Utf16(aContentType), aTimeout); });
}

THttpsWithCertCheckResponse THttpsWithCertCheck::DeleteBasicAuth(const QString& aUrl, const QString& aAuthUsername,
                                                                 const QString& aAuthPassword,
                                                                 const QString& aContentType, int aTimeout) {
  return Perform([&](const auto& f) {
    return f.DeleteBasicAuth(Utf16(aUrl), Utf16(aAuthUsername), Utf16(aAuthPassword), Utf16(aContentType), aTimeout);
  });
}

THttpsWithCertCheckResponse THttpsWithCertCheck::DeleteBearerAuth(const QString& aUrl,
                                                                  const QString& aAuthBearerToken,
                                                                  const QString& aContentType, int aTimeout) {
  return Perform([&](const auto& f) {
    return f.DeleteBearerAuth(Utf16(aUrl), Utf16(aAuthBearerToken), Utf16(aContentType), aTimeout);
  });
}

THttpsWithCertCheckResponse THttpsWithCertCheck::DownloadFile(const QString& aUrl, const QString& aDestination,
                                                              int aTimeout) {
  return Perform([&](const auto& f) { return f.DownloadFile(Utf16(aUrl), Utf16(aDestination), aTimeout); });
}

QString THttpsWithCertCheck::ResponseCodeText(int aResponseCode) {
  static const QHash<int, QString> phrases = {
      {100, "Continue"},
      {101, "Switching Protocols"},
      {200, "OK"},
      {201, "Created"},
      {202, "Accepted"},
      {203, "Non-Authoritative Information"},
      {204, "No Content"},
      {205, "Reset Content"},
      {206, "Partial Content"},
      {300, "Multiple Choices"},
      {301, "Moved Permanently"},
      {302, "Moved Temporarily"},
      {303, "See Other"},
      {304, "Not Modified"},
      {305, "Use Proxy"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {402, "Payment Required"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {406, "None Acceptable"},
      {407, "Proxy Authentication Required"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {410, "Gone"},
      {411, "Length Required"},
      {412, "Unless True"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {504, "Gateway Timeout"},
  };
  return phrases.value(aResponseCode);
}
