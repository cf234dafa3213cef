#include "comm/JsonRedaction.h"

#include <QHash>
#include <functional>

#include "comm/JsonReader.h"
#include "comm/JsonWriter.h"

namespace {

// Deeper values are cut rather than followed, so hostile nesting cannot exhaust the stack.
constexpr int kMaxDepth = 64;
constexpr int kMaxUnclosedBrackets = 16;

using TSecretName = std::function<bool(const QString& aName)>;

class TRedactingCopier {
 public:
  TRedactingCopier(TJsonWriter& aWriter, TSecretName aIsSecret) : mWriter(aWriter), mIsSecret(std::move(aIsSecret)) {}

  void Copy(const TJsonValue& aValue, bool aRedact, int aDepth) {
    if (aDepth > kMaxDepth) {
      mWriter.String(u"");
    } else if (JsonRead::IsObject(aValue)) {
      mWriter.BeginObject();
      for (int i = 0; i < JsonRead::MemberCount(aValue); ++i) {
        const QStringView name = JsonRead::MemberNameView(aValue, i);
        mWriter.Name(name);
        Copy(JsonRead::MemberValue(aValue, i), aRedact || IsSecret(name), aDepth + 1);
      }
      mWriter.EndObject();
    } else if (JsonRead::IsArray(aValue)) {
      mWriter.BeginArray();
      for (int i = 0; i < JsonRead::ArraySize(aValue); ++i) Copy(JsonRead::ArrayElement(aValue, i), aRedact, aDepth + 1);
      mWriter.EndArray();
    } else if (aRedact) {
      mWriter.String(u"");
    } else {
      CopyScalar(aValue);
    }
  }

 private:
  // A list repeats its member names thousands of times: each is judged once.
  bool IsSecret(QStringView aName) {
    const auto known = mJudged.constFind(aName);
    if (known != mJudged.cend()) return *known;
    const bool secret = mIsSecret(aName.toString());
    mJudged.insert(aName, secret);
    return secret;
  }

  void CopyScalar(const TJsonValue& aValue) {
    if (JsonRead::IsText(aValue))
      mWriter.String(JsonRead::TextView(aValue));
    else if (JsonRead::IsNumber(aValue))
      mWriter.RawNumber(JsonRead::Text(aValue));
    else if (JsonRead::IsBoolean(aValue))
      mWriter.Boolean(JsonRead::IsTrue(aValue));
    else
      mWriter.Null();
  }

  TJsonWriter& mWriter;
  TSecretName mIsSecret;
  QHash<QStringView, bool> mJudged;  // views of the document being copied
};

// False when aJson is not JSON.
bool Redact(const QString& aJson, TSecretName aIsSecret, QString& aRedacted) {
  const TJsonDocument document(aJson);
  const TJsonValue* root = document.Root();
  if (!root) return false;
  TJsonWriter writer;
  TRedactingCopier(writer, std::move(aIsSecret)).Copy(*root, false, 0);
  aRedacted = writer.Text();
  return true;
}

// Members that carry data-source settings or script parameters as a whole.
bool IsSettingsCarrier(const QString& aLowerName) {
  static const QStringList kCarriers = {QStringLiteral("datasourcesettings"), QStringLiteral("csdparams"),
                                        QStringLiteral("request"), QStringLiteral("progressurl")};
  return kCarriers.contains(aLowerName);
}

// Where the JSON value that starts at aStart ends (one past it), or -1 when
// the brackets do not close; strings and their escapes are stepped over.
qsizetype JsonValueEnd(const QString& aText, qsizetype aStart) {
  int depth = 0;
  bool inString = false;
  for (qsizetype i = aStart; i < aText.size(); ++i) {
    const QChar c = aText[i];
    if (inString) {
      if (c == u'\\')
        ++i;
      else if (c == u'"')
        inString = false;
    } else if (c == u'"') {
      inString = true;
    } else if (c == u'{' || c == u'[') {
      ++depth;
    } else if ((c == u'}' || c == u']') && --depth == 0) {
      return i + 1;
    }
  }
  return -1;
}

}  // namespace

QString RedactJsonMembers(const QString& aJson, const QStringList& aMemberNames) {
  QString redacted;
  return Redact(aJson, [&aMemberNames](const QString& aName) { return aMemberNames.contains(aName); }, redacted)
             ? redacted
             : aJson;
}

bool IsSecretMemberName(const QString& aName) {
  const QString name = aName.toLower();
  if (IsSettingsCarrier(name)) return true;
  static const QStringList kSecretParts = {QStringLiteral("password"), QStringLiteral("passwd"), QStringLiteral("pwd"),
                                           QStringLiteral("token"),    QStringLiteral("cookie"), QStringLiteral("secret"),
                                           QStringLiteral("credential"), QStringLiteral("authorization"),
                                           QStringLiteral("extrapass")};
  for (const QString& part : kSecretParts)
    if (name.contains(part)) return true;
  return name.endsWith(QLatin1String("key")) || name.endsWith(QLatin1String("keys"));
}

QString RedactLogText(const QString& aText) {
  QString result;
  qsizetype copied = 0;
  int unclosed = 0;
  for (qsizetype i = 0; i < aText.size(); ++i) {
    if (aText[i] != u'{' && aText[i] != u'[') continue;
    const qsizetype end = JsonValueEnd(aText, i);
    if (end < 0 && ++unclosed > kMaxUnclosedBrackets) {
      // Each try reads to the end of the line; past a few, the rest is not logged.
      result += QStringView(aText).mid(copied, i - copied);
      return result + QStringLiteral(" [cut]");
    }
    if (end < 0) continue;
    QString redacted;
    if (!Redact(aText.mid(i, end - i), IsSecretMemberName, redacted)) continue;  // not JSON: look inside it
    result += QStringView(aText).mid(copied, i - copied);
    result += redacted;
    copied = end;
    i = end - 1;
  }
  if (copied == 0 && result.isEmpty()) return aText;
  result += QStringView(aText).mid(copied);
  return result;
}

bool JsonHasMember(const QString& aJson, const QString& aName) {
  const TJsonDocument document(aJson);
  const TJsonValue* object = document.Object();
  return object && JsonRead::Member(*object, std::u16string_view(reinterpret_cast<const char16_t*>(aName.utf16()),
                                                                 std::size_t(aName.size())));
}
