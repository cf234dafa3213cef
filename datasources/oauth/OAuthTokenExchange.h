#pragma once

#include <QHash>
#include <QString>

#include "comm/HttpsClient.h"

// One exchange of an authorisation code for tokens at a data source's token
// endpoint. The fields travel in their order, each value encoded once, in the
// form body or (InQuery) in the address's query with an empty body.
struct TOAuthTokenRequest {
  QString Url;
  THttpsFormFields Fields;
  bool InQuery = false;
  bool Basic = false;  // client id and secret also as HTTP Basic
  QString BasicUser;
  QString BasicPassword;
  bool Http11WithBrowserAgent = false;
};

struct TOAuthTokenAnswer {
  bool Read = false;  // the answer was a JSON object
  QString AccessToken;
  QString RefreshToken;
  QHash<QString, QString> Values;  // every top-level member with a text or number value
};

class TOAuthTokenExchange {
 public:
  static constexpr int kConnectTimeoutMs = 5000;
  static constexpr int kReadTimeoutMs = 5000;

  virtual ~TOAuthTokenExchange() = default;
  // Runs on the calling thread; never throws. A failed exchange answers no tokens.
  virtual TOAuthTokenAnswer Exchange(const TOAuthTokenRequest& aRequest);

  // The answer's tokens and text members; Read false when it is no JSON object.
  static TOAuthTokenAnswer ReadAnswer(const QByteArray& aBody);
};
