#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include "app/branding/BrandingConfig.h"
#include "app/branding/BrandingValues.h"
#include "platform/SystemSettings.h"

namespace {

const QString kPrefixKey = QStringLiteral("BrandingHashPrefix");

// Computed here with Qt's own MD5, apart from the code under test.
QString ExpectedHash(const QString& aCompactConfig) {
  const QByteArray text = (TSystemSettings::Value(kPrefixKey) + aCompactConfig).toLatin1();
  return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper());
}

QString Sealed(const QString& aConfigJson, const QString& aCompactConfig) {
  return QStringLiteral("{\"Config\":%1,\"Hash\":\"%2\"}").arg(aConfigJson, ExpectedHash(aCompactConfig));
}

std::vector<QString*> FieldsOf(TBrandingValues& aValues) {
  return {&aValues.Product,           &aValues.SigninMethod,   &aValues.ProductHeader,   &aValues.Application,
          &aValues.UsernameIdentifier, &aValues.WebsiteAddress, &aValues.ManualExtension, &aValues.WebsiteCaption,
          &aValues.PasswordEncryption, &aValues.FontRegular,    &aValues.FontBold};
}

std::vector<QString> Fields(TBrandingValues aValues) {
  std::vector<QString> fields;
  for (const QString* field : FieldsOf(aValues)) fields.push_back(*field);
  return fields;
}

TBrandingValues Customised() {
  TBrandingValues values;
  for (QString* field : FieldsOf(values)) *field = QStringLiteral("kept");
  return values;
}

class BrandingConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mFolder.isValid());
    qputenv("RCT_SETTINGS_FILE", mFolder.filePath("settings.ini").toUtf8());
    TSystemSettings::Reload();
  }
  void TearDown() override {
    qunsetenv("RCT_SETTINGS_FILE");
    TSystemSettings::Reload();
  }
  void SetPrefix(const QString& aPrefix) {
    QFile file(mFolder.filePath("settings.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((kPrefixKey + u'=' + aPrefix + u'\n').toUtf8());
    file.close();
    TSystemSettings::Reload();
  }
  QString BrandingFolder() const { return mFolder.filePath("program"); }
  void WriteBranding(const QByteArray& aBytes) {
    ASSERT_TRUE(QDir().mkpath(BrandingFolder()));
    QFile file(QDir(BrandingFolder()).filePath("branding.config"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
  }
  QTemporaryDir mFolder;
};

TEST_F(BrandingConfigTest, TheDefaultPrefixIsASettingOf57Characters) {
  EXPECT_EQ(TSystemSettings::Default(kPrefixKey).size(), 57);
  EXPECT_EQ(TSystemSettings::Value(kPrefixKey), TSystemSettings::Default(kPrefixKey));
}

TEST_F(BrandingConfigTest, CheckAnswersWithItsErrorTexts) {
  const QString rightHash = ExpectedHash("{}");
  const struct {
    QString Json;
    QString Error;
  } cases[] = {
      {"", "Empty configuration file"},
      {"branding", "Invalid json"},
      {"{\"Config\":{}", "Invalid json"},
      {"[{\"Config\":{}}]", "Invalid json"},
      {"\"Config\"", "Invalid json"},
      {"{}", "Could not find Config pair"},
      {"{\"Config\":\"Product\"}", "Could not find Config pair"},
      {"{\"Config\":[]}", "Could not find Config pair"},
      {"{\"config\":{}}", "Could not find Config pair"},
      {"{\"Config\":{}}", "Invalid hash"},
      {"{\"Config\":{},\"Hash\":\"\"}", "Invalid hash"},
      {"{\"Config\":{},\"Hash\":5}", "Invalid hash"},
      {"{\"Config\":{},\"Hash\":\"" + rightHash.toLower() + "\"}", "Invalid hash"},
      {"{\"Config\":{},\"Hash\":\"" + rightHash + "\"}", ""},
      {"{\"Hash\":\"" + rightHash + "\",\"Config\":{}}\r\n", ""},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Json.toStdString());
    EXPECT_EQ(TBrandingConfig::Check(testCase.Json), testCase.Error);
  }
}

// The hash covers the compact text of "Config": document order, no blanks,
// only the double quote escaped, numbers as written, 7-bit ASCII.
TEST_F(BrandingConfigTest, TheHashCoversTheCompactTextOfConfig) {
  const struct {
    QString Config;
    QString Compact;
  } cases[] = {
      {"{}", "{}"},
      {"{ \"Product\" : \"Acme\" ,\r\n  \"ProductHeader\" : \"Acme One\" }",
       "{\"Product\":\"Acme\",\"ProductHeader\":\"Acme One\"}"},
      {"{\"b\":\"2\",\"a\":\"1\",\"b\":\"3\"}", "{\"b\":\"2\",\"a\":\"1\",\"b\":\"3\"}"},
      {"{\"n\": 1.50, \"e\": -2E+3, \"t\": true, \"f\": false, \"z\": null}",
       "{\"n\":1.50,\"e\":-2E+3,\"t\":true,\"f\":false,\"z\":null}"},
      {"{\"list\": [ 1 , \"x\" , { \"k\" : [ ] } ], \"o\": { }}", "{\"list\":[1,\"x\",{\"k\":[]}],\"o\":{}}"},
      {R"({"q":"say \"hi\"","b":"a\\b","s":"\/x","t":"tab\there","na\"me":"v"})",
       "{\"q\":\"say \\\"hi\\\"\",\"b\":\"a\\b\",\"s\":\"/x\",\"t\":\"tab\there\",\"na\\\"me\":\"v\"}"},
      {QString::fromUtf8(R"({"P":"Pëlmora \u00e9 \ud83d\ude00"})"), "{\"P\":\"P?lmora ? ?\"}"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Config.toStdString());
    EXPECT_EQ(TBrandingConfig::Check(Sealed(testCase.Config, testCase.Compact)), "");
    EXPECT_EQ(TBrandingConfig::Check(Sealed(testCase.Config, testCase.Compact + u' ')), "Invalid hash");
  }
}

TEST_F(BrandingConfigTest, UpdateHashReplacesEveryHashWithAFreshOneThatVerifies) {
  const QString acme = ExpectedHash("{\"Product\":\"Acme\"}");
  const struct {
    QString Json;
    QString Updated;
  } cases[] = {
      {"{\"Config\":{}}", "{\"Config\":{},\"Hash\":\"" + ExpectedHash("{}") + "\"}"},
      {"{ \"Hash\" : \"old\", \"Config\" : { \"Product\" : \"Acme\" }, \"Note\" : [1, 2.0], \"Hash\" : 7 }",
       "{\"Config\":{\"Product\":\"Acme\"},\"Note\":[1,2.0],\"Hash\":\"" + acme + "\"}"},
      // Written as valid JSON, so the file reads back to the texts that were hashed.
      {R"({"Config":{"P":"a\\b \"q\" \/\n\u0001"}})",
       R"({"Config":{"P":"a\\b \"q\" /\n\u0001"},"Hash":")" +
           ExpectedHash(QStringLiteral("{\"P\":\"a\\b \\\"q\\\" /\n") + QChar(1) + QStringLiteral("\"}")) + "\"}"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Json.toStdString());
    const QString updated = TBrandingConfig::UpdateHash(testCase.Json);
    EXPECT_EQ(updated, testCase.Updated);
    EXPECT_EQ(TBrandingConfig::Check(updated), "");
    EXPECT_EQ(TBrandingConfig::UpdateHash(updated), updated);
  }
}

TEST_F(BrandingConfigTest, UpdateHashGivesNothingWithoutAConfigObject) {
  for (const QString json : {"", "x", "[]", "{}", "{\"Config\":1}", "{\"Config\":{}"}) {
    SCOPED_TRACE(json.toStdString());
    EXPECT_EQ(TBrandingConfig::UpdateHash(json), "");
  }
}

TEST_F(BrandingConfigTest, AnEditedConfigIsRefusedAndTheDefaultsStay) {
  const QString sealed = TBrandingConfig::UpdateHash(
      "{\"Config\":{\"Product\":\"Acme\",\"ProductHeader\":\"Acme\",\"Application\":\"Acme Tool\"}}");
  ASSERT_EQ(TBrandingConfig::Check(sealed), "");
  const struct {
    const char* Edit;
    QString Json;
  } cases[] = {
      {"value changed", QString(sealed).replace("\"Acme Tool\"", "\"Acme Tools\"")},
      {"blank added inside a text", QString(sealed).replace("\"Acme Tool\"", "\"Acme Tool \"")},
      {"member added", QString(sealed).replace("{\"Product\"", "{\"FontBold\":\"Arial\",\"Product\"")},
      {"member removed", QString(sealed).replace("\"Product\":\"Acme\",", "")},
      {"members reordered",
       QString(sealed).replace("\"Product\":\"Acme\",\"ProductHeader\":\"Acme\"",
                               "\"ProductHeader\":\"Acme\",\"Product\":\"Acme\"")},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Edit);
    ASSERT_NE(testCase.Json, sealed);
    EXPECT_EQ(TBrandingConfig::Check(testCase.Json), "Invalid hash");
    WriteBranding(testCase.Json.toUtf8());
    TBrandingValues values;
    EXPECT_EQ(TBrandingConfig::Load(BrandingFolder(), values), "Invalid hash");
    EXPECT_EQ(Fields(values), Fields(TBrandingValues()));
  }
}

TEST_F(BrandingConfigTest, WithoutAFileNothingChanges) {
  TBrandingValues values;
  EXPECT_EQ(TBrandingConfig::Load(BrandingFolder(), values), "");
  EXPECT_EQ(values.Application, "Pelmora Recognition Configuration Tool");
  EXPECT_EQ(values.Product, "Zandel");
  TBrandingValues customised = Customised();
  EXPECT_EQ(TBrandingConfig::Load(BrandingFolder(), customised), "");
  EXPECT_EQ(Fields(customised), Fields(Customised()));
}

TEST_F(BrandingConfigTest, LoadTakesEveryMemberThatIsAString) {
  WriteBranding(TBrandingConfig::UpdateHash(
                    R"({"Config":{"Product":"Acme","SigninMethod":"AcmeSign","ProductHeader":"Acme One",)"
                    R"("Application":"Acme Desk","UsernameIdentifier":"User","WebsiteAddress":"https://acme.example",)"
                    R"("ManualExtension":".pdf","WebsiteCaption":"Acme site","PasswordEncryption":"SHA1",)"
                    R"("FontRegular":"Arial","FontBold":"Arial Black"}})")
                    .toUtf8());
  TBrandingValues values;
  ASSERT_EQ(TBrandingConfig::Load(BrandingFolder(), values), "");
  const std::vector<QString> expected = {"Acme", "AcmeSign",  "Acme One", "Acme Desk", "User",       "https://acme.example",
                                         ".pdf", "Acme site", "SHA1",     "Arial",     "Arial Black"};
  EXPECT_EQ(Fields(values), expected);
}

TEST_F(BrandingConfigTest, LoadLeavesMembersThatAreNotStringsOrNotNamed) {
  WriteBranding(TBrandingConfig::UpdateHash(
                    R"({"Config":{"Product":5,"FontBold":null,"Application":{"x":"y"},"Unknown":"x",)"
                    R"("ProductHeader":"Acme"}})")
                    .toUtf8());
  TBrandingValues values = Customised();
  ASSERT_EQ(TBrandingConfig::Load(BrandingFolder(), values), "");
  std::vector<QString> expected = Fields(Customised());
  expected[2] = "Acme";
  EXPECT_EQ(Fields(values), expected);
}

TEST_F(BrandingConfigTest, LoadReadsTheEncodingFromTheByteOrderMark) {
  const QString json = TBrandingConfig::UpdateHash(
      QString::fromUtf8("{\"Config\":{\"ProductHeader\":\"Pëlmora Ünited\"}}"));
  const QString multiLine = QString(json).replace("{\"ProductHeader\"", "{\n  \"ProductHeader\"");
  const auto encoded = [](const QString& aText, QStringConverter::Encoding aEncoding, bool aMark) {
    QStringEncoder encoder(aEncoding, aMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return QByteArray(encoder(aText));
  };
  const struct {
    const char* Name;
    QByteArray Bytes;
    QString Error;
  } cases[] = {
      {"UTF-8 without mark", encoded(json, QStringConverter::Utf8, false), ""},
      {"UTF-8 with mark", encoded(json, QStringConverter::Utf8, true), ""},
      {"UTF-16LE with mark", encoded(json, QStringConverter::Utf16LE, true), ""},
      {"UTF-16BE with mark", encoded(json, QStringConverter::Utf16BE, true), ""},
      {"LF line ends", encoded(multiLine, QStringConverter::Utf8, false), ""},
      {"CR line ends", encoded(QString(multiLine).replace('\n', '\r'), QStringConverter::Utf8, false), ""},
      {"UTF-16LE without mark", encoded(json, QStringConverter::Utf16LE, false), "Invalid json"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    WriteBranding(testCase.Bytes);
    TBrandingValues values;
    EXPECT_EQ(TBrandingConfig::Load(BrandingFolder(), values), testCase.Error);
    EXPECT_EQ(values.ProductHeader, testCase.Error.isEmpty() ? QString::fromUtf8("Pëlmora Ünited") : "Pelmora");
  }
}

TEST_F(BrandingConfigTest, LoadReportsAFileItCannotTakeAndKeepsTheValues) {
  const struct {
    const char* Name;
    QByteArray Bytes;
    QString Error;
  } cases[] = {
      {"empty file", "", "Empty configuration file"},
      {"not JSON", "Product=Acme\r\n", "Invalid json"},
      {"no Config", "{\"Product\":\"Acme\"}", "Could not find Config pair"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Name);
    WriteBranding(testCase.Bytes);
    TBrandingValues values = Customised();
    EXPECT_EQ(TBrandingConfig::Load(BrandingFolder(), values), testCase.Error);
    EXPECT_EQ(Fields(values), Fields(Customised()));
  }
}

TEST_F(BrandingConfigTest, AFileThatCannotBeOpenedIsAnException) {
  ASSERT_TRUE(QDir().mkpath(QDir(BrandingFolder()).filePath("branding.config")));
  TBrandingValues values = Customised();
  EXPECT_TRUE(TBrandingConfig::Load(BrandingFolder(), values).startsWith("Exception: "));
  EXPECT_EQ(Fields(values), Fields(Customised()));
}

TEST_F(BrandingConfigTest, FileTextEndsEveryLineWithCrLf) {
  const struct {
    QByteArray Bytes;
    QString Text;
  } cases[] = {
      {"", ""},
      {"a", "a\r\n"},
      {"a\nb", "a\r\nb\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"\n", "\r\n"},
      {"a\n\nb", "a\r\n\r\nb\r\n"},
      {"\xEF\xBB\xBF{}", "{}\r\n"},
      {QByteArray("\xFF\xFE{\0}\0", 6), "{}\r\n"},
      {QByteArray("\xFE\xFF\0{\0}", 6), "{}\r\n"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.Bytes.toHex().toStdString());
    EXPECT_EQ(TBrandingConfig::FileText(testCase.Bytes), testCase.Text);
  }
}

TEST_F(BrandingConfigTest, TheHashFollowsThePrefixSetting) {
  const QString sealedByDefault = Sealed("{\"Product\":\"Acme\"}", "{\"Product\":\"Acme\"}");
  ASSERT_EQ(TBrandingConfig::Check(sealedByDefault), "");
  SetPrefix(QString(57, u'x'));
  EXPECT_EQ(TBrandingConfig::Check(sealedByDefault), "Invalid hash");
  EXPECT_EQ(TBrandingConfig::Check(Sealed("{\"Product\":\"Acme\"}", "{\"Product\":\"Acme\"}")), "");
}

TEST_F(BrandingConfigTest, APrefixOfTheWrongLengthIsAnException) {
  const QString json = TBrandingConfig::UpdateHash("{\"Config\":{\"Product\":\"Acme\"}}");
  for (const QString& prefix : {QString("short"), QString(58, u'x'), QString("a,b")}) {
    SCOPED_TRACE(prefix.toStdString());
    SetPrefix(prefix);
    const QString error = TBrandingConfig::Check(json);
    EXPECT_TRUE(error.startsWith("Exception: ")) << error.toStdString();
    EXPECT_TRUE(error.contains(kPrefixKey)) << error.toStdString();
    EXPECT_EQ(TBrandingConfig::UpdateHash(json), "");
    WriteBranding(json.toUtf8());
    TBrandingValues values;
    EXPECT_EQ(TBrandingConfig::Load(BrandingFolder(), values), error);
    EXPECT_EQ(values.Product, "Zandel");
  }
}

}  // namespace
