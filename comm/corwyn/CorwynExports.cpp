#include <QString>

#include "comm/JsonWriter.h"
#include "comm/corwyn/Corwyn.h"
#include "comm/corwyn/CorwynRequest.h"
#include "comm/corwyn/CorwynTrust.h"

namespace {

QString Text(TCorwynText aText) { return aText ? QString::fromUtf16(aText) : QString(); }

// The reply stays with the calling thread until its next call.
TCorwynText ReplyText(const TCorwynReply& aReply) {
  thread_local QString storage;  // always ends in a zero unit
  TJsonWriter writer;
  writer.BeginObject();
  writer.Name(u"ResponseStatus");
  writer.Integer(aReply.Status);
  writer.Name(u"ResponseCode");
  writer.Integer(aReply.Code);
  writer.Name(u"ResponseBody");
  writer.String(aReply.Body);
  writer.EndObject();
  // Widened in one pass of Qt's vectorised Latin-1 conversion: a list reply is megabytes.
  storage = writer.Text();
  return reinterpret_cast<TCorwynText>(storage.utf16());
}

TCorwynText Perform(TCorwynRequest::TMethod aMethod, TCorwynRequest::TAuth aAuth, TCorwynText aUrl, TCorwynText aBody,
                    TCorwynText aUser, TCorwynText aPassword, TCorwynText aContentType, int32_t aTimeout) {
  try {
    TCorwynRequest request;
    request.Method = aMethod;
    request.Auth = aAuth;
    request.Url = Text(aUrl);
    request.Body = Text(aBody);
    request.Username = Text(aUser);
    request.Password = Text(aPassword);
    request.ContentType = Text(aContentType);
    request.TimeoutMs = aTimeout;
    return ReplyText(PerformCorwynRequest(request));
  } catch (...) {
    return nullptr;  // nothing may cross the C boundary
  }
}

using M = TCorwynRequest;

}  // namespace

TCorwynText HttpGetNoAuth(TCorwynText aUrl, TCorwynText aContentType, int32_t aTimeout) {
  return Perform(M::eGet, M::eNoAuth, aUrl, nullptr, nullptr, nullptr, aContentType, aTimeout);
}
TCorwynText HttpGetBasicAuth(TCorwynText aUrl, TCorwynText aUsername, TCorwynText aPassword, TCorwynText aContentType,
                             int32_t aTimeout) {
  return Perform(M::eGet, M::eBasicAuth, aUrl, nullptr, aUsername, aPassword, aContentType, aTimeout);
}
TCorwynText HttpGetBearerAuth(TCorwynText aUrl, TCorwynText aToken, TCorwynText aContentType, int32_t aTimeout) {
  return Perform(M::eGet, M::eBearerAuth, aUrl, nullptr, aToken, nullptr, aContentType, aTimeout);
}
TCorwynText HttpPostNoAuth(TCorwynText aUrl, TCorwynText aBody, TCorwynText aContentType, int32_t aTimeout) {
  return Perform(M::ePost, M::eNoAuth, aUrl, aBody, nullptr, nullptr, aContentType, aTimeout);
}
TCorwynText HttpPostBasicAuth(TCorwynText aUrl, TCorwynText aBody, TCorwynText aUsername, TCorwynText aPassword,
                              TCorwynText aContentType, int32_t aTimeout) {
  return Perform(M::ePost, M::eBasicAuth, aUrl, aBody, aUsername, aPassword, aContentType, aTimeout);
}
TCorwynText HttpPostBearerAuth(TCorwynText aUrl, TCorwynText aBody, TCorwynText aToken, TCorwynText aContentType,
                               int32_t aTimeout) {
  return Perform(M::ePost, M::eBearerAuth, aUrl, aBody, aToken, nullptr, aContentType, aTimeout);
}
TCorwynText HttpPutNoAuth(TCorwynText aUrl, TCorwynText aBody, TCorwynText aContentType, int32_t aTimeout) {
  return Perform(M::ePut, M::eNoAuth, aUrl, aBody, nullptr, nullptr, aContentType, aTimeout);
}
TCorwynText HttpPutBasicAuth(TCorwynText aUrl, TCorwynText aBody, TCorwynText aUsername, TCorwynText aPassword,
                             TCorwynText aContentType, int32_t aTimeout) {
  return Perform(M::ePut, M::eBasicAuth, aUrl, aBody, aUsername, aPassword, aContentType, aTimeout);
}
TCorwynText HttpPutBearerAuth(TCorwynText aUrl, TCorwynText aBody, TCorwynText aToken, TCorwynText aContentType,
                              int32_t aTimeout) {
  return Perform(M::ePut, M::eBearerAuth, aUrl, aBody, aToken, nullptr, aContentType, aTimeout);
}
TCorwynText HttpDeleteNoAuth(TCorwynText aUrl, TCorwynText aContentType, int32_t aTimeout) {
  return Perform(M::eDelete, M::eNoAuth, aUrl, nullptr, nullptr, nullptr, aContentType, aTimeout);
}
TCorwynText HttpDeleteBasicAuth(TCorwynText aUrl, TCorwynText aUsername, TCorwynText aPassword,
                                TCorwynText aContentType, int32_t aTimeout) {
  return Perform(M::eDelete, M::eBasicAuth, aUrl, nullptr, aUsername, aPassword, aContentType, aTimeout);
}
TCorwynText HttpDeleteBearerAuth(TCorwynText aUrl, TCorwynText aToken, TCorwynText aContentType, int32_t aTimeout) {
  return Perform(M::eDelete, M::eBearerAuth, aUrl, nullptr, aToken, nullptr, aContentType, aTimeout);
}

TCorwynText HttpDownloadFile(TCorwynText aUrl, TCorwynText aDestinationPath, int32_t aTimeout) {
  try {
    TCorwynRequest request;
    request.Url = Text(aUrl);
    request.DownloadPath = Text(aDestinationPath);
    request.TimeoutMs = aTimeout;
    return ReplyText(PerformCorwynRequest(request));
  } catch (...) {
    return nullptr;
  }
}

void HttpSetTrust(TCorwynText aTrustFile, TCorwynText aWhitelistedFingerprints) {
  try {
    CorwynTrust::Set(Text(aTrustFile), Text(aWhitelistedFingerprints));
  } catch (...) {
  }
}
