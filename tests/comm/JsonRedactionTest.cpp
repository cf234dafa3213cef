#include <gtest/gtest.h>

#include "comm/JsonRedaction.h"

namespace {

TEST(JsonRedaction, ValuesOfNamedMembersAreLeftOut) {
  struct TCase {
    const char* In;
    QStringList Names;
    const char* Out;
  };
  const TCase cases[] = {
      {R"({"SecurityToken":"abc","Email":"a@b","SessionCookie":"c"})", {"SecurityToken", "SessionCookie"},
       R"({"SecurityToken":"","Email":"a@b","SessionCookie":""})"},
      {R"({"IntegrationSettings":{"DatasourceSettings":{"Password":"p","Port":5433,"Ssl":true},"Name":"n"}})",
       {"DatasourceSettings"},
       R"({"IntegrationSettings":{"DatasourceSettings":{"Password":"","Port":"","Ssl":""},"Name":"n"}})"},
      {R"({"Scripts":[{"CSDParams":{"Key":"k","List":[1,"x"]}},{"CSDParams":{}}]})", {"CSDParams"},
       R"({"Scripts":[{"CSDParams":{"Key":"","List":["",""]}},{"CSDParams":{}}]})"},
      {R"({"N":-1.5E+3,"B":false,"Z":null,"S":"S\u00fcd\/x"})", {"Other"},
       R"({"N":-1.5E+3,"B":false,"Z":null,"S":"S\u00FCd\/x"})"},
      {R"([{"SecurityToken":"t"}])", {"SecurityToken"}, R"([{"SecurityToken":""}])"},
      {"not json SecurityToken=abc", {"SecurityToken"}, "not json SecurityToken=abc"},
      // Text the parser once refused came back whole, secret included.
      {R"({"SecurityToken":"abc\uD800","N":1e400,"S":"\uDC00"})", {"SecurityToken"},
       R"({"SecurityToken":"","N":1e400,"S":"\uDC00"})"},
      {"12345678", {"SecurityToken"}, "12345678"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_EQ(RedactJsonMembers(QString::fromUtf8(c.In), c.Names), QString::fromUtf8(c.Out));
  }
}

TEST(JsonRedaction, DeepNestingIsCutNotFollowed) {
  const QString deep = QString(100000, u'[') + QString(100000, u']');
  const QString redacted = RedactJsonMembers(deep, {"x"});
  EXPECT_LT(redacted.size(), 200);
}

TEST(JsonRedaction, HasMember) {
  EXPECT_TRUE(JsonHasMember(R"({"Exception":"x"})", "Exception"));
  EXPECT_TRUE(JsonHasMember(R"({"Exception":null})", "Exception"));
  EXPECT_FALSE(JsonHasMember(R"({"exception":"x"})", "Exception"));
  EXPECT_FALSE(JsonHasMember(R"({"A":{"Exception":"x"}})", "Exception"));
  EXPECT_FALSE(JsonHasMember("Unauthorized", "Exception"));
}

}  // namespace

namespace {

const QString kCanary = QStringLiteral("Canary-4711");

// Every kind of text the tool logs, each with the canary where a secret stands.
TEST(LogRedaction, NoSecretSurvivesInAnyLoggedText) {
  struct TCase {
    const char* Name;
    QString Line;
    const char* Kept;  // what must still be readable
  };
  const QString c = kCanary;
  const TCase cases[] = {
      {"pipe sign-in", "[PIPE TX] {\"Command\":\"SignIn\",\"Params\":{\"Username\":\"u\",\"Password\":\"" + c + "\"}}",
       "\"Username\":\"u\""},
      {"pipe data test", "[PIPE TX] {\"Command\":\"WizardGetData\",\"Params\":{\"DatasourceSettings\":{\"Pwd\":\"" + c +
                             "\",\"Port\":" + "4711" + "}},\"Id\":\"r1\"}",
       "WizardGetData"},
      {"pipe info test", "[PIPE TX] {\"Command\":\"WizardGetInfo\",\"Params\":{\"DatasourceType\":\"odbc\",\"Request\":{\"Dsn\":\"" +
                             c + "\",\"Resource\":\"Tables\"}},\"Id\":\"r2\"}",
       "\"DatasourceType\":\"odbc\""},
      {"pipe extra pass", "[PIPE TX] {\"command\":\"extrapass\",\"userkey\":\"" + c + "\",\"product\":\"p\"}", "extrapass"},
      {"pipe local settings", "[PIPE TX] {\"command\":\"SetDatasourceSettingsLocal\",\"Params\":{\"IntegrationGuid\":\"g\","
                              "\"DatasourceSettings\":\"{\\\"ApiKey\\\":\\\"" + c + "\\\"}\"}}",
       "\"IntegrationGuid\":\"g\""},
      {"service settings event", "[PIPE RX] {\"Event\":\"LocalDatasourceSettings\",\"Result\":[{\"IntegrationGuid\":\"g\","
                                 "\"DatasourceSettings\":\"" + c + "\"}]}",
       "LocalDatasourceSettings"},
      {"create request and reply", "PostUrl=https://h/api/integration; Request={\"IntegrationSettings\":{\"DatasourceSettings\":"
                                   "{\"Password\":\"" + c + "\"},\"Scripts\":[{\"CSDParams\":{\"Token\":\"" + c +
                                   "\"}}]}}; Response={\"InfoRecords\":[{\"ProgressUrl\":\"https://h/p?key=" + c + "\"}]}",
       "PostUrl=https://h/api/integration; Request={"},
      {"token reply", "gettoken response: {\"SecurityToken\":\"" + c + "\",\"SessionCookie\":\"" + c +
                          "\",\"Email\":\"a@b\"}",
       "\"Email\":\"a@b\""},
      {"failing reply", "PutUrl=https://h/api/integration; Error={\"Exception\":\"bad\",\"Echo\":{\"AccessToken\":\"" + c +
                            "\",\"client_secret\":\"" + c + "\"}} (Status=ProtocolError, Code=Bad Request)",
       "(Status=ProtocolError, Code=Bad Request)"},
      {"cloud data reply", "[CLOUDRUCS RX] GetData response: {\"DatasourceRows\":[[\"a\"]],\"refresh_token\":\"" + c + "\"}",
       "DatasourceRows"},
      {"after an unclosed bracket", "[PIPE TX FAILED E=[x {\"Password\":\"" + c + "\"}", "[PIPE TX FAILED E="},
      {"two bodies in one line", "{\"a\":1} and {\"Authorization\":\"Bearer " + c + "\"}", "{\"a\":1} and "},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    const QString logged = RedactLogText(test.Line);
    EXPECT_FALSE(logged.contains(kCanary)) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QString::fromUtf8(test.Kept))) << logged.toStdString();
  }
}

TEST(LogRedaction, TextWithoutSecretsIsKept) {
  for (const QString& line : {QStringLiteral("GetUrl=https://h/api/integration?userguid=u&tenantguid=t"),
                              QStringLiteral("[PURL RX] {\"Message\":\"{\\\"TaskStatus\\\":\\\"Idle\\\"}\"}"),
                              QStringLiteral("[PIPE RX] {\"Event\":\"KeepAlive\",\"Keystrokes\":[1,2]}"),
                              QStringLiteral("plain text with [brackets] and {braces")})
    EXPECT_EQ(RedactLogText(line), line);
}

TEST(LogRedaction, SecretNamesByTheOneRule) {
  for (const char* name : {"Password", "DBPassword", "pwd", "SecurityToken", "refresh_token", "SessionCookie",
                           "client_secret", "ApiKey", "userkey", "DatasourceSettings", "csdparams", "Request",
                           "Authorization", "Credentials", "ProgressUrl"})
    EXPECT_TRUE(IsSecretMemberName(name)) << name;
  for (const char* name : {"Keystrokes", "Email", "ApplicationName", "DatasourceType", "Resource", "Command"})
    EXPECT_FALSE(IsSecretMemberName(name)) << name;
}

TEST(LogRedaction, ManyUnclosedBracketsCutTheLineInsteadOfLeakingIt) {
  const QString line = QString(100, u'[') + "{\"Password\":\"" + kCanary + "\"";
  const QString logged = RedactLogText(line);
  EXPECT_FALSE(logged.contains(kCanary));
  EXPECT_TRUE(logged.endsWith(" [cut]"));
}

}  // namespace
