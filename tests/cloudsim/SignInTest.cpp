#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QSslCertificate>
#include <QUrl>
#include <QUuid>

#include "comm/Vantiro2014CommunicationJson.h"
#include "tests/cloudsim/CloudSimTest.h"

namespace {

QDateTime UtcFromText(const QString& aText) {
  QDateTime time = QDateTime::fromString(aText, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  time.setTimeSpec(Qt::UTC);
  return time;
}

QString TlsFingerprint() {
  QFile file(QStringLiteral(RCT_DEV_SIGNING_DIR "/tls.crt"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(QSslCertificate(file.readAll()).digest(QCryptographicHash::Sha256).toHex().toUpper());
}

class SignInTest : public TCloudSimTest {};

TEST_F(SignInTest, TokenAnswersASessionThatPointsBackAtTheSimulator) {
  const QString request = CommandGetTokenRecordToJson({eVantiro2014CommunicationApplicationRecognitionConfigurationTool,
                                                       QStringLiteral("Vantiro"), QString(), QStringLiteral("Zandel"),
                                                       QStringLiteral("TESTPC (Windows 10)"), QString()});
  const TSimAnswer answer = Client().SignIn(QStringLiteral("DEMO@example.com"), QStringLiteral("demo"), request);
  ASSERT_EQ(answer.Code, 200) << answer.Body.toStdString();
  const QJsonObject session = answer.Object();

  const QDateTime expiry = UtcFromText(session.value(QStringLiteral("SecurityTokenExpirationTime")).toString());
  ASSERT_TRUE(expiry.isValid());
  EXPECT_NEAR(double(QDateTime::currentDateTimeUtc().secsTo(expiry)), 3600.0, 300.0);
  EXPECT_EQ(session.value(QStringLiteral("Host")).toString(), mSimulator.Origin() + QStringLiteral("/api/"));
  EXPECT_EQ(session.value(QStringLiteral("ResmoHost")).toString(), mSimulator.Origin() + QStringLiteral("/queue/"));
  EXPECT_EQ(session.value(QStringLiteral("Email")).toString(), QStringLiteral("demo@example.com"));
  EXPECT_EQ(session.value(QStringLiteral("SigninMethod")).toString(), QStringLiteral("Vantiro"));
  EXPECT_TRUE(session.value(QStringLiteral("ApiSettings"))
                  .toString()
                  .contains(QStringLiteral("StoreDatasourceSettingsLocal=False")));
  EXPECT_EQ(session.value(QStringLiteral("WhitelistedFingerprints")).toArray().first().toString(), TlsFingerprint());

  // What the program reads from it.
  const auto result = EventGetTokenResultRecordFromJson(answer.Body);
  EXPECT_TRUE(result.Exception.isEmpty());
  EXPECT_EQ(result.SecurityToken.size(), 64);
  EXPECT_FALSE(result.SessionCookie.isEmpty());
  EXPECT_EQ(result.UserName, QStringLiteral("Demo User"));
  EXPECT_EQ(result.TenantName, QStringLiteral("Demo Company"));
  EXPECT_FALSE(QUuid::fromString(result.UserGuid).isNull());
  EXPECT_FALSE(QUuid::fromString(result.TenantGuid).isNull());
  EXPECT_TRUE(result.IntegrationOne);
  EXPECT_FALSE(result.CurrentVersion.isEmpty());
  EXPECT_FALSE(result.CurrentVersionUpdateLink.isEmpty());
  EXPECT_GT(result.SecurityTokenExpirationTime, 0.0);
}

TEST_F(SignInTest, WrongCredentialsGet401WithAnException) {
  struct TCase {
    const char* Name;
    QString Email;
    QString Password;
  };
  const TCase cases[] = {{"wrong password", QStringLiteral("demo@example.com"), QStringLiteral("Demo")},
                         {"unknown user", QStringLiteral("nobody@example.com"), QStringLiteral("demo")},
                         {"empty password", QStringLiteral("demo@example.com"), QString()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSimClient client(mSimulator);
    const TSimAnswer answer = client.SignIn(c.Email, c.Password);
    EXPECT_EQ(answer.Code, 401);
    EXPECT_EQ(answer.Status, eHttpsWithCertCheckResponseStatusProtocolError);
    EXPECT_FALSE(answer.Exception().isEmpty());
    EXPECT_FALSE(answer.Object().contains(QStringLiteral("SecurityToken")));
  }
  const auto noCredentials =
      THttpsWithCertCheck::PostNoAuth(Client().Url(QStringLiteral("/signin/api/token")), QStringLiteral("{}"),
                                      QStringLiteral("application/json"), TSimClient::kTimeoutMs);
  EXPECT_EQ(noCredentials.ResponseCode, 401);
  EXPECT_TRUE(noCredentials.ResponseBody.contains(QStringLiteral("\"Exception\"")));
}

TEST_F(SignInTest, AKnownSessionCookieContinuesItsSession) {
  const QString first = Client().SignIn().Object().value(QStringLiteral("SessionCookie")).toString();
  const auto withCookie = [this](const QString& aCookie) {
    return Client()
        .SignIn(QStringLiteral("demo@example.com"), QStringLiteral("demo"),
                QStringLiteral("{\"SessionCookie\":\"%1\"}").arg(aCookie))
        .Object()
        .value(QStringLiteral("SessionCookie"))
        .toString();
  };
  EXPECT_EQ(withCookie(first), first);
  const QString madeUp = QStringLiteral("0123456789abcdef");
  const QString fresh = withCookie(madeUp);
  EXPECT_NE(fresh, madeUp);
  EXPECT_NE(fresh, first);
}

TEST_F(SignInTest, EachTenantHasItsOwnApiSettings) {
  TSimClient local(mSimulator);
  const TSimAnswer answer = local.SignIn(QStringLiteral("local@example.com"), QStringLiteral("demo"));
  ASSERT_EQ(answer.Code, 200);
  EXPECT_EQ(answer.Object().value(QStringLiteral("ApiSettings")).toString(),
            QStringLiteral("StoreDatasourceSettingsLocal=True"));
  EXPECT_NE(local.TenantGuid, Client().TenantGuid);
}

TEST_F(SignInTest, ProductsAnswersTheVersionsOfAnApplication) {
  struct TCase {
    QString Query;
    int Code;
    QString Application;
  };
  const TCase cases[] = {
      {QStringLiteral("?product=Zandel&application=RecognitionConfigurationTool"), 200,
       QStringLiteral("RecognitionConfigurationTool")},
      {QStringLiteral("?product=zandel&application=Client"), 200, QStringLiteral("Client")},
      {QStringLiteral("?product=Zandel&application=Calculator"), 404, QString()},
      {QStringLiteral("?product=Zandel"), 400, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Query.toStdString());
    const TSimAnswer answer = Client().Get(QStringLiteral("/signin/api/products") + c.Query);
    EXPECT_EQ(answer.Code, c.Code) << answer.Body.toStdString();
    if (c.Code != 200) {
      EXPECT_FALSE(answer.Exception().isEmpty());
      continue;
    }
    const auto product = EventProductResultRecordFromJson(answer.Body);
    EXPECT_EQ(product.Application, c.Application);
    EXPECT_EQ(product.Product, QStringLiteral("Zandel"));
    EXPECT_FALSE(product.CurrentVersion.isEmpty());
    EXPECT_FALSE(product.CurrentVersionUpdateLink.isEmpty());
  }
}

}  // namespace

namespace {

// "Check for updates" runs signed out: the versions are answered without a
// token, while an empty or wrong one is still refused.
TEST_F(SignInTest, ProductsNeedNoTokenButRefuseABadOne) {
  const QString path = QStringLiteral("/signin/api/products?product=Zandel&application=RecognitionConfigurationTool");
  const TSimAnswer anonymous = Client().GetWithoutToken(path);
  ASSERT_EQ(anonymous.Code, 200) << anonymous.Body.toStdString();
  const auto product = EventProductResultRecordFromJson(anonymous.Body);
  EXPECT_EQ(product.CurrentVersionUpdateLink,
            mSimulator.Origin() + QStringLiteral("/files/recognition-configuration-tool/") + product.CurrentVersion);
  TSimClient emptyToken(mSimulator);
  EXPECT_EQ(emptyToken.Get(path).Code, 401);
  ASSERT_EQ(Client().Control(QStringLiteral("expire-tokens")).Code, 200);
  EXPECT_EQ(Client().Get(path).Code, 401);
}

TEST_F(SignInTest, ControlChangesWhatProductsAnswer) {
  ASSERT_EQ(Client().Control(QStringLiteral("product?application=RecognitionConfigurationTool&version=9.8.7"
                                            "&link=/files/tool/9.8.7&beta=9.9.0"))
                .Code,
            200);
  const auto product = EventProductResultRecordFromJson(
      Client().Get(QStringLiteral("/signin/api/products?product=Pelmora&application=RecognitionConfigurationTool")).Body);
  EXPECT_EQ(product.CurrentVersion, "9.8.7");
  EXPECT_EQ(product.CurrentVersionUpdateLink, mSimulator.Origin() + "/files/tool/9.8.7");
  EXPECT_EQ(product.BetaVersions, "9.9.0");
  EXPECT_EQ(Client().Control(QStringLiteral("product?application=Calculator&version=1")).Code, 404);
}

TEST_F(SignInTest, TheWebConfiguratorOpensForALiveHandoverTokenOnly) {
  const QString page = QStringLiteral("/webconfigurator?handover_token=");
  const TSimAnswer live = Client().GetWithoutToken(page + QUrl::toPercentEncoding(Client().Token));
  EXPECT_EQ(live.Code, 200);
  EXPECT_TRUE(live.Body.contains(QStringLiteral("demo@example.com"))) << live.Body.toStdString();
  for (const QString& token : {QString(), QString(64, u'a')}) EXPECT_EQ(Client().GetWithoutToken(page + token).Code, 401);
  ASSERT_EQ(Client().Control(QStringLiteral("expire-tokens")).Code, 200);
  EXPECT_EQ(Client().GetWithoutToken(page + QUrl::toPercentEncoding(Client().Token)).Code, 401);
}

}  // namespace
