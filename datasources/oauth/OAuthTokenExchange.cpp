/*
 * Sends a code to the token endpoint and turns the JSON reply into tokens. Exchange checks the
 * address before it builds a request, sends the fields by query or form, and hands a 2xx body to
 * ReadAnswer. A refused address, a failed transfer or another status gives the default answer,
 * with Read false and no tokens.
 */
#include "datasources/oauth/OAuthTokenExchange.h"

#include "comm/JsonReader.h"
#include "datasources/oauth/OAuthHost.h"

namespace {

QString WithQuery(const QString& aUrl, const THttpsFormFields& aFields) {
  // An address that already has a query is continued with "&".
  const QChar joiner = aUrl.contains(u'?') ? u'&' : u'?';
  return aUrl + joiner + QString::fromLatin1(THttpsClient::FormBody(aFields));
}

}  // namespace

TOAuthTokenAnswer TOAuthTokenExchange::Exchange(const TOAuthTokenRequest& aRequest) {
  // The client secret and the code go nowhere but to a plain https address on a host name.
  if (!IsTokenEndpoint(aRequest.Url)) return {};
  THttpsClient client;
  client.SetConnectTimeout(kConnectTimeoutMs);
  client.SetReadTimeout(kReadTimeoutMs);
  client.SetAccept(QStringLiteral("application/json"));
  client.SetHttp11WithBrowserAgent(aRequest.Http11WithBrowserAgent);
  if (aRequest.Basic) client.SetBasicAuth(aRequest.BasicUser, aRequest.BasicPassword);
  const THttpsClientResponse response = aRequest.InQuery ? client.PostQueryOnly(WithQuery(aRequest.Url, aRequest.Fields))
                                                         : client.PostForm(aRequest.Url, aRequest.Fields);
  if (!response.Succeeded() || response.Code < 200 || response.Code >= 300) return {};
  return ReadAnswer(response.Body);
}

TOAuthTokenAnswer TOAuthTokenExchange::ReadAnswer(const QByteArray& aBody) {
  TOAuthTokenAnswer answer;
  const TJsonDocument document(QString::fromUtf8(aBody));
  const TJsonValue* object = document.Object();
  if (!object) return answer;
  // Read tells only that an object came: {"error":"denied"} sets it too, and "error" lands in
  // Values.
  answer.Read = true;
  for (int i = 0; i < JsonRead::MemberCount(*object); ++i) {
    const TJsonValue& value = JsonRead::MemberValue(*object, i);
    // Objects, arrays, true, false and null are left out; numbers are kept as text.
    if (JsonRead::IsText(value) || JsonRead::IsNumber(value))
      answer.Values.insert(JsonRead::MemberName(*object, i), JsonRead::Text(value));
  }
  answer.AccessToken = JsonRead::String(*object, u"access_token");
  answer.RefreshToken = JsonRead::String(*object, u"refresh_token");
  return answer;
}
