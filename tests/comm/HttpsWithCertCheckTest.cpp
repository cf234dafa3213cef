#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <thread>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "tests/comm/TransportEnvironment.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

using T = THttpsWithCertCheck;
const QString kJson = QStringLiteral("application/json");

class HttpsWithCertCheckTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UseBuiltLibrary(); }
  void SetUp() override {
    ASSERT_TRUE(T::Library()->Trusted()) << T::Library()->Failure().toStdString();
    T::SetWhitelistedFingerprints({});
    mServer = StartDevServer();
  }
  std::unique_ptr<THttpsTestServer> mServer;
};

TEST_F(HttpsWithCertCheckTest, MethodsBodiesAndCredentialsArriveAsSent) {
  struct TCase {
    const char* Name;
    std::function<THttpsWithCertCheckResponse(const QString&)> Call;
    QString Expected;
  };
  const TCase cases[] = {
      {"get, none", [](const QString& u) { return T::GetNoAuth(u, kJson, 5000); }, "GET||application/json|"},
      {"get, basic", [](const QString& u) { return T::GetBasicAuth(u, "jan@example.nl", "p\u00E4ss:w", kJson, 5000); },
       "GET|Basic " + QString::fromLatin1(QByteArray("jan@example.nl:p\xC3\xA4ss:w").toBase64()) + "|application/json|"},
      {"get, bearer", [](const QString& u) { return T::GetBearerAuth(u, "tok-123", kJson, 5000); },
       "GET|Bearer tok-123|application/json|"},
      {"post, bearer", [](const QString& u) { return T::PostBearerAuth(u, "{\"a\":\"\u00FC\"}", "t", kJson, 5000); },
       "POST|Bearer t|application/json|{\"a\":\"\u00FC\"}"},
      {"post, none", [](const QString& u) { return T::PostNoAuth(u, "x", kJson, 5000); }, "POST||application/json|x"},
      {"put, basic", [](const QString& u) { return T::PutBasicAuth(u, "b", "u", "p", kJson, 5000); },
       "PUT|Basic dTpw|application/json|b"},
      {"put, none", [](const QString& u) { return T::PutNoAuth(u, "b", kJson, 5000); }, "PUT||application/json|b"},
      {"put, bearer", [](const QString& u) { return T::PutBearerAuth(u, "b", "t", kJson, 5000); },
       "PUT|Bearer t|application/json|b"},
      {"delete, bearer", [](const QString& u) { return T::DeleteBearerAuth(u, "t", kJson, 5000); },
       "DELETE|Bearer t|application/json|"},
      {"delete, basic", [](const QString& u) { return T::DeleteBasicAuth(u, "u", "p", kJson, 5000); },
       "DELETE|Basic dTpw|application/json|"},
      {"delete, none", [](const QString& u) { return T::DeleteNoAuth(u, kJson, 5000); }, "DELETE||application/json|"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const THttpsWithCertCheckResponse response = c.Call(mServer->Url("/echo"));
    EXPECT_EQ(response.ResponseStatus, eHttpsWithCertCheckResponseStatusSuccess) << response.ResponseBody.toStdString();
    EXPECT_EQ(response.ResponseCode, 200);
    EXPECT_EQ(response.ResponseBody, c.Expected);
  }
}

// A cloud answer that moves a request with credentials or a body to another
// host gets nothing there; only a plain GET without credentials is followed.
TEST_F(HttpsWithCertCheckTest, RedirectsCarryNeitherCredentialsNorBodiesElsewhere) {
  const std::unique_ptr<THttpsTestServer> elsewhere = StartDevServer();
  const QString moved = mServer->Url("/elsewhere?status=307&to=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(elsewhere->Url("/echo")));
  struct TCase {
    const char* Name;
    std::function<THttpsWithCertCheckResponse(const QString&)> Call;
  };
  const TCase refused[] = {
      {"post, basic", [](const QString& u) { return T::PostBasicAuth(u, "{\"Password\":\"p\"}", "u", "p", kJson, 5000); }},
      {"post, none", [](const QString& u) { return T::PostNoAuth(u, "{\"Secret\":\"s\"}", kJson, 5000); }},
      {"put, bearer", [](const QString& u) { return T::PutBearerAuth(u, "b", "t", kJson, 5000); }},
      {"get, bearer", [](const QString& u) { return T::GetBearerAuth(u, "t", kJson, 5000); }},
      {"get, basic", [](const QString& u) { return T::GetBasicAuth(u, "u", "p", kJson, 5000); }},
  };
  for (const TCase& c : refused) {
    SCOPED_TRACE(c.Name);
    const THttpsWithCertCheckResponse response = c.Call(moved);
    EXPECT_EQ(response.ResponseStatus, eHttpsWithCertCheckResponseStatusProtocolError);
    EXPECT_EQ(response.ResponseCode, 307);
  }
  EXPECT_EQ(elsewhere->RequestCount(), 0);
  EXPECT_EQ(T::GetNoAuth(moved, kJson, 5000).ResponseBody, "GET||application/json|");
  EXPECT_EQ(elsewhere->RequestCount(), 1);
}

// A header value that could end its line early would let the cloud's token
// or a caller's content type smuggle headers of its own into the request:
// such a request is refused, and nothing reaches the server.
TEST_F(HttpsWithCertCheckTest, HeaderValuesWithLineBreaksAreRefusedUnsent) {
  struct TCase {
    const char* Name;
    std::function<THttpsWithCertCheckResponse(const QString&)> Call;
    const char* Header;
  };
  const TCase cases[] = {
      {"token with CR LF", [](const QString& u) { return T::GetBearerAuth(u, "secret\r\nX-Injected: 1", kJson, 5000); },
       "Authorization"},
      {"token with LF", [](const QString& u) { return T::PostBearerAuth(u, "{}", "secret\nX-Injected: 1", kJson, 5000); },
       "Authorization"},
      {"token with CR", [](const QString& u) { return T::DeleteBearerAuth(u, "secret\rX", kJson, 5000); },
       "Authorization"},
      {"token with another control", [](const QString& u) { return T::PutBearerAuth(u, "b", "secret\x01", kJson, 5000); },
       "Authorization"},
      {"content type with CR LF",
       [](const QString& u) { return T::GetNoAuth(u, "application/json\r\nX-Injected: 1", 5000); }, "Content-Type"},
      {"content type with LF, basic",
       [](const QString& u) { return T::PutBasicAuth(u, "b", "user", "secret", "text/plain\nX: 1", 5000); },
       "Content-Type"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const THttpsWithCertCheckResponse response = c.Call(mServer->Url("/echo"));
    EXPECT_EQ(response.ResponseStatus, eHttpsWithCertCheckResponseStatusUnknownError);
    EXPECT_EQ(response.ResponseCode, 0);
    EXPECT_EQ(response.ResponseBody, QStringLiteral("Invalid %1 header value: it holds a line break or another control "
                                                    "character; nothing was sent")
                                         .arg(c.Header));
  }
  // A URL with a line break is no request either.
  const auto url = T::GetNoAuth(mServer->Url("/echo\r\nX-Injected: 1"), kJson, 5000);
  EXPECT_NE(url.ResponseStatus, eHttpsWithCertCheckResponseStatusSuccess);
  EXPECT_EQ(mServer->RequestCount(), 0);
  // Tabs and text beyond ASCII are ordinary header text.
  EXPECT_EQ(T::GetBearerAuth(mServer->Url("/echo"), "t\tok", kJson, 5000).ResponseBody, "GET|Bearer t\tok|application/json|");
  EXPECT_EQ(mServer->RequestCount(), 1);
}

TEST_F(HttpsWithCertCheckTest, HttpErrorsAreProtocolErrorsWithCodeAndBody) {
  const auto unauthorized =
      T::GetNoAuth(mServer->Url("/status/401?body=%7B%22Exception%22%3A%22Wrong%22%7D"), kJson, 5000);
  EXPECT_EQ(unauthorized.ResponseStatus, eHttpsWithCertCheckResponseStatusProtocolError);
  EXPECT_EQ(unauthorized.ResponseCode, 401);
  EXPECT_EQ(unauthorized.ResponseBody, "{\"Exception\":\"Wrong\"}");
  const auto notFound = T::GetNoAuth(mServer->Url("/status/404"), kJson, 5000);
  EXPECT_EQ(notFound.ResponseStatus, eHttpsWithCertCheckResponseStatusProtocolError);
  EXPECT_EQ(notFound.ResponseCode, 404);
  EXPECT_EQ(notFound.ResponseBody, "");
}

TEST_F(HttpsWithCertCheckTest, TransportFailuresHaveTheirStatus) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 closedPort = closed.serverPort();
  closed.close();

  const auto unknownHost = T::GetNoAuth("https://no-such-host.invalid/", kJson, 5000);
  EXPECT_EQ(unknownHost.ResponseStatus, eHttpsWithCertCheckResponseStatusNameResolutionFailure);
  const auto refused = T::GetNoAuth(QStringLiteral("https://127.0.0.1:%1/").arg(closedPort), kJson, 5000);
  EXPECT_EQ(refused.ResponseStatus, eHttpsWithCertCheckResponseStatusConnectFailure);
  EXPECT_EQ(refused.ResponseBody, "");
  const auto plainHttp = T::GetNoAuth(QStringLiteral("http://127.0.0.1:%1/").arg(mServer->Port()), kJson, 5000);
  EXPECT_NE(plainHttp.ResponseStatus, eHttpsWithCertCheckResponseStatusSuccess);  // HTTPS only
}

TEST_F(HttpsWithCertCheckTest, TheTimeoutIsHonoured) {
  // The server holds the request past the call: only the timeout ends it.
  const auto late = T::GetNoAuth(mServer->Url("/hang"), kJson, 1500);
  EXPECT_EQ(late.ResponseStatus, eHttpsWithCertCheckResponseStatusTimeout);
  EXPECT_EQ(mServer->RequestCount(), 1);
  // An answer the server gives while the request is held within its timeout is waited for.
  std::thread answerer([&] {
    if (mServer->WaitForHangingRequests(2)) mServer->ReleaseHangingRequests();
  });
  const auto held = T::GetNoAuth(mServer->Url("/hang"), kJson, 60000);
  answerer.join();
  EXPECT_EQ(held.ResponseStatus, eHttpsWithCertCheckResponseStatusSuccess);
  EXPECT_EQ(held.ResponseBody, "late");
}

QString Sha256Fingerprint(const QString& aCertificateFile) {
  QFile file(aCertificateFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray pem = file.readAll();
  BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  X509_digest(certificate, EVP_sha256(), digest, &length);
  X509_free(certificate);
  QByteArray hex = QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex(':');
  return QString::fromLatin1(hex);
}

TEST_F(HttpsWithCertCheckTest, AnUnknownAuthorityFailsUntilItsCertificateIsWhitelisted) {
  QTemporaryDir otherCa;
  ASSERT_TRUE(RunDevSigning({"init", otherCa.path(), "Somebody Else's CA"}));
  THttpsTestServer stranger(otherCa.filePath("tls.crt"), otherCa.filePath("tls.key"));

  const auto refused = T::GetNoAuth(stranger.Url("/echo"), kJson, 5000);
  EXPECT_EQ(refused.ResponseStatus, eHttpsWithCertCheckResponseStatusTrustFailure);

  // Another certificate's fingerprint does not help.
  T::SetWhitelistedFingerprints({Sha256Fingerprint(DevSigningFile("tls.crt"))});
  EXPECT_EQ(T::GetNoAuth(stranger.Url("/echo"), kJson, 5000).ResponseStatus,
            eHttpsWithCertCheckResponseStatusTrustFailure);

  T::SetWhitelistedFingerprints({" " + Sha256Fingerprint(otherCa.filePath("tls.crt")).toLower() + " ", "AA:BB"});
  const auto accepted = T::GetNoAuth(stranger.Url("/echo"), kJson, 5000);
  EXPECT_EQ(accepted.ResponseStatus, eHttpsWithCertCheckResponseStatusSuccess) << accepted.ResponseBody.toStdString();

  T::SetWhitelistedFingerprints({});
  EXPECT_EQ(T::GetNoAuth(stranger.Url("/echo"), kJson, 5000).ResponseStatus,
            eHttpsWithCertCheckResponseStatusTrustFailure);
}

// Setting the trust again (every sign-in does) reads the trust file again, so
// an authority added to it since counts, whatever the library keeps parsed.
TEST_F(HttpsWithCertCheckTest, TheTrustFileIsReadAgainWhenTheTrustIsSetAgain) {
  QTemporaryDir folder;
  const QString trustFile = folder.filePath("trust.pem");
  const QString settings = folder.filePath("settings.ini");
  const auto write = [](const QString& aPath, const QByteArray& aText) {
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(aText) == aText.size();
  };
  ASSERT_TRUE(write(trustFile, ""));
  ASSERT_TRUE(write(settings, "TlsTrustFile=" + trustFile.toUtf8() + "\n"));
  qputenv("RCT_SETTINGS_FILE", settings.toUtf8());
  TSystemSettings::Reload();
  T::SetWhitelistedFingerprints({});
  const auto refused = T::GetNoAuth(mServer->Url("/echo"), kJson, 5000);

  QFile authority(DevSigningFile("ca.crt"));
  ASSERT_TRUE(authority.open(QIODevice::ReadOnly));
  ASSERT_TRUE(write(trustFile, authority.readAll()));
  T::SetWhitelistedFingerprints({});
  const auto accepted = T::GetNoAuth(mServer->Url("/echo"), kJson, 5000);

  ASSERT_TRUE(write(trustFile, ""));
  T::SetWhitelistedFingerprints({});
  const auto refusedAgain = T::GetNoAuth(mServer->Url("/echo"), kJson, 5000);
  UseBuiltLibrary();

  EXPECT_EQ(refused.ResponseStatus, eHttpsWithCertCheckResponseStatusTrustFailure);
  EXPECT_EQ(accepted.ResponseStatus, eHttpsWithCertCheckResponseStatusSuccess) << accepted.ResponseBody.toStdString();
  EXPECT_EQ(refusedAgain.ResponseStatus, eHttpsWithCertCheckResponseStatusTrustFailure);
}

TEST_F(HttpsWithCertCheckTest, WhitelistIsTrimmedWithoutDuplicates) {
  T::SetWhitelistedFingerprints({" AA ", "AA", "", "BB", "  "});
  EXPECT_EQ(T::WhitelistedFingerprints(), QStringList({"AA", "BB"}));
  T::SetWhitelistedFingerprints({"CC"});
  EXPECT_EQ(T::WhitelistedFingerprints(), QStringList({"CC"}));
}

TEST_F(HttpsWithCertCheckTest, DownloadWritesTheFile) {
  QTemporaryDir folder;
  const QString target = folder.filePath("reply.txt");
  const auto response = T::DownloadFile(mServer->Url("/echo"), target, 5000);
  EXPECT_EQ(response.ResponseStatus, eHttpsWithCertCheckResponseStatusSuccess);
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "GET|||");
}

TEST(ResponseCodeText, ReasonPhrases) {
  const std::pair<int, const char*> cases[] = {
      {100, "Continue"},   {200, "OK"},          {206, "Partial Content"}, {302, "Moved Temporarily"},
      {305, "Use Proxy"},  {401, "Unauthorized"}, {404, "Not Found"},      {406, "None Acceptable"},
      {412, "Unless True"}, {500, "Internal Server Error"}, {504, "Gateway Timeout"},
      {307, ""},           {413, ""},            {505, ""},               {0, ""}, {-1, ""}};
  for (const auto& [code, phrase] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(T::ResponseCodeText(code), phrase);
  }
  EXPECT_EQ(ResponseStatusText(eHttpsWithCertCheckResponseStatusConnectFailure), "ConnectFailure");
  EXPECT_EQ(ResponseStatusText(eHttpsWithCertCheckResponseStatusRequestProhibitedByProxy), "RequestProhibitedByProxy");
}

}  // namespace
