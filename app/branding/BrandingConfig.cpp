#include "app/branding/BrandingConfig.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/branding/BrandingValues.h"
#include "comm/JsonReader.h"
#include "platform/SystemSettings.h"

namespace {

constexpr qsizetype kHashPrefixLength = 57;

struct TBrandingMember {
  std::u16string_view Name;
  QString TBrandingValues::*Value;
};

constexpr TBrandingMember kMembers[] = {
    {u"Product", &TBrandingValues::Product},
    {u"SigninMethod", &TBrandingValues::SigninMethod},
    {u"ProductHeader", &TBrandingValues::ProductHeader},
    {u"Application", &TBrandingValues::Application},
    {u"UsernameIdentifier", &TBrandingValues::UsernameIdentifier},
    {u"WebsiteAddress", &TBrandingValues::WebsiteAddress},
    {u"ManualExtension", &TBrandingValues::ManualExtension},
    {u"WebsiteCaption", &TBrandingValues::WebsiteCaption},
    {u"PasswordEncryption", &TBrandingValues::PasswordEncryption},
    {u"FontRegular", &TBrandingValues::FontRegular},
    {u"FontBold", &TBrandingValues::FontBold},
};

// --- Text forms of a parsed value -------------------------------------------

using TQuote = QString (*)(const QString& aText);

// The hash's form: only the double quote is escaped, whatever else the text holds.
QString HashQuoted(const QString& aText) {
  QString escaped = aText;
  escaped.replace(u'"', QLatin1String("\\\""));
  return u'"' + escaped + u'"';
}

QString ShortEscape(QChar aChar) {
  switch (aChar.unicode()) {
    case u'"': return QStringLiteral("\\\"");
    case u'\\': return QStringLiteral("\\\\");
    case u'\b': return QStringLiteral("\\b");
    case u'\f': return QStringLiteral("\\f");
    case u'\n': return QStringLiteral("\\n");
    case u'\r': return QStringLiteral("\\r");
    case u'\t': return QStringLiteral("\\t");
    default: return {};
  }
}

// Valid JSON, so that a prepared file reads back to the very texts that were hashed.
QString JsonQuoted(const QString& aText) {
  QString quoted = QStringLiteral("\"");
  for (const QChar character : aText) {
    const QString shortForm = ShortEscape(character);
    if (!shortForm.isEmpty())
      quoted += shortForm;
    else if (character.unicode() < 0x20)
      quoted += QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
    else
      quoted += character;
  }
  return quoted + u'"';
}

void AppendValue(QString& aOut, const TJsonValue& aValue, TQuote aQuote);

// Members in document order, "name:value" separated by commas; returns how many were written.
int AppendMembers(QString& aOut, const TJsonValue& aObject, TQuote aQuote, const QString& aLeaveOut = {}) {
  int written = 0;
  for (int index = 0; index < JsonRead::MemberCount(aObject); ++index) {
    const QString name = JsonRead::MemberName(aObject, index);
    if (!aLeaveOut.isEmpty() && name == aLeaveOut) continue;
    if (written++ > 0) aOut += u',';
    aOut += aQuote(name) + u':';
    AppendValue(aOut, JsonRead::MemberValue(aObject, index), aQuote);
  }
  return written;
}

void AppendArray(QString& aOut, const TJsonValue& aArray, TQuote aQuote) {
  aOut += u'[';
  for (int index = 0; index < JsonRead::ArraySize(aArray); ++index) {
    if (index > 0) aOut += u',';
    AppendValue(aOut, JsonRead::ArrayElement(aArray, index), aQuote);
  }
  aOut += u']';
}

void AppendValue(QString& aOut, const TJsonValue& aValue, TQuote aQuote) {
  if (JsonRead::IsText(aValue)) {
    aOut += aQuote(JsonRead::Text(aValue));
  } else if (JsonRead::IsNumber(aValue)) {
    aOut += JsonRead::Text(aValue);  // as written in the file
  } else if (JsonRead::IsBoolean(aValue)) {
    aOut += JsonRead::IsTrue(aValue) ? QLatin1String("true") : QLatin1String("false");
  } else if (JsonRead::IsObject(aValue)) {
    aOut += u'{';
    AppendMembers(aOut, aValue, aQuote);
    aOut += u'}';
  } else if (JsonRead::IsArray(aValue)) {
    AppendArray(aOut, aValue, aQuote);
  } else {
    aOut += QLatin1String("null");
  }
}

// --- The hash -------------------------------------------------------------

QString HashPrefix() {
  const QString prefix = TSystemSettings::Value(QStringLiteral("BrandingHashPrefix"));
  if (prefix.size() != kHashPrefixLength)
    throw std::runtime_error("the setting BrandingHashPrefix holds " + std::to_string(prefix.size()) +
                             " characters instead of " + std::to_string(kHashPrefixLength));
  return prefix;
}

// One question mark for every character outside 7-bit ASCII (a surrogate pair is one character).
QByteArray Ascii7(const QString& aText) {
  QByteArray bytes;
  bytes.reserve(aText.size());
  for (qsizetype index = 0; index < aText.size(); ++index) {
    const QChar character = aText.at(index);
    if (character.isHighSurrogate() && index + 1 < aText.size() && aText.at(index + 1).isLowSurrogate()) ++index;
    bytes += character.unicode() < 0x80 ? char(character.unicode()) : '?';
  }
  return bytes;
}

std::string OpenSslError() {
  char text[256] = "unknown error";
  if (const unsigned long code = ERR_get_error()) ERR_error_string_n(code, text, sizeof text);
  ERR_clear_error();
  return text;
}

QString Md5Hex(const QByteArray& aBytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A FIPS-only OpenSSL has no MD5; that is a failure of this check, not a crash.
  if (EVP_Digest(aBytes.constData(), std::size_t(aBytes.size()), digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 is not available: " + OpenSslError());
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex().toUpper());
}

QString HashText(const TJsonValue& aConfig) {
  QString text = HashPrefix() + u'{';
  AppendMembers(text, aConfig, HashQuoted);
  return Md5Hex(Ascii7(text + u'}'));
}

const TJsonValue* ConfigObject(const TJsonDocument& aDocument) {
  const TJsonValue* root = aDocument.Object();
  return root ? JsonRead::ObjectMember(*root, u"Config") : nullptr;
}

QString ExceptionText(const QString& aMessage) { return QStringLiteral("Exception: ") + aMessage; }

QString CheckDocument(const QString& aJson) {
  if (aJson.isEmpty()) return QStringLiteral("Empty configuration file");
  const TJsonDocument document(aJson);
  if (!document.Object()) return QStringLiteral("Invalid json");
  const TJsonValue* config = ConfigObject(document);
  if (!config) return QStringLiteral("Could not find Config pair");
  const QString stored = JsonRead::String(*document.Object(), u"Hash");
  return HashText(*config) == stored ? QString() : QStringLiteral("Invalid hash");
}

QString WithFreshHash(const QString& aJson) {
  const TJsonDocument document(aJson);
  const TJsonValue* config = ConfigObject(document);
  if (!config) return {};
  const QString hash = HashText(*config);
  QString text = QStringLiteral("{");
  if (AppendMembers(text, *document.Object(), JsonQuoted, QStringLiteral("Hash")) > 0) text += u',';
  return text + QStringLiteral("\"Hash\":") + JsonQuoted(hash) + u'}';
}

void TakeValues(const QString& aJson, TBrandingValues& aValues) {
  const TJsonDocument document(aJson);
  const TJsonValue* config = ConfigObject(document);
  if (!config) return;
  for (const TBrandingMember& member : kMembers)
    aValues.*member.Value = JsonRead::String(*config, member.Name, aValues.*member.Value);
}

// --- Reading the file -------------------------------------------------------

QString Decode(const QByteArray& aBytes) {
  struct TMark {
    QByteArrayView Bytes;
    QStringConverter::Encoding Encoding;
  };
  static const TMark kMarks[] = {
      {"\xEF\xBB\xBF", QStringConverter::Utf8},
      {"\xFF\xFE", QStringConverter::Utf16LE},
      {"\xFE\xFF", QStringConverter::Utf16BE},
  };
  for (const TMark& mark : kMarks) {
    if (!aBytes.startsWith(mark.Bytes)) continue;
    QStringDecoder decoder(mark.Encoding, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(aBytes).sliced(mark.Bytes.size()));
  }
  // The system code page; on Linux that is UTF-8.
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return decoder(aBytes);
}

QString ReadFile(const QString& aPath) {
  QFile file(aPath);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot open " + aPath.toStdString() + ": " + file.errorString().toStdString());
  return TBrandingConfig::FileText(file.readAll());
}

QString LoadFile(const QString& aPath, TBrandingValues& aValues) {
  const QString text = ReadFile(aPath);
  const QString error = TBrandingConfig::Check(text);
  if (error.isEmpty()) TakeValues(text, aValues);
  return error;
}

}  // namespace

QString TBrandingConfig::Check(const QString& aJson) {
  try {
    return CheckDocument(aJson);
  } catch (const std::exception& aError) {
    return ExceptionText(QString::fromLocal8Bit(aError.what()));
  }
}

QString TBrandingConfig::UpdateHash(const QString& aJson) {
  try {
    return WithFreshHash(aJson);
  } catch (const std::exception&) {
    return {};
  }
}

QString TBrandingConfig::FileText(const QByteArray& aBytes) {
  static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = Decode(aBytes).split(kLineBreak);
  if (lines.last().isEmpty()) lines.removeLast();  // a final break ends a line, it starts none
  QString text;
  for (const QString& line : lines) text += line + QLatin1String("\r\n");
  return text;
}

QString TBrandingConfig::Load(const QString& aFolder, TBrandingValues& aValues) {
  const QString path = QDir(aFolder).filePath(FileName());
  if (!QFile::exists(path)) return {};
  try {
    return LoadFile(path, aValues);
  } catch (const std::exception& aError) {
    return ExceptionText(QString::fromLocal8Bit(aError.what()));
  }
}

QString TBrandingConfig::Load() { return Load(TSystemSettings::ProgramFolder(), TBrandingValues::Current()); }
