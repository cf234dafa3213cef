#include "comm/JsonRedaction.h"

#include <QHash>
#include <functional>
#include <optional>
#include <vector>

#include "comm/JsonReader.h"
#include "comm/JsonStreamReader.h"
#include "comm/JsonWriter.h"

namespace {

// Deeper values are cut rather than followed, so hostile nesting cannot exhaust the stack.
constexpr int kMaxDepth = 64;
constexpr int kMaxUnclosedBrackets = 16;

using TSecretName = std::function<bool(const QString& aName)>;

// A redacted copy as the text is parsed: what the copy writes, and where it is.
struct TRedaction {
  TRedaction(TSecretName aIsSecret) : IsSecret(std::move(aIsSecret)) {}

  struct TLevel {
    bool IsObject;
    bool Redacted;        // the whole container
    bool MemberRedacted;  // objects: the member being copied
  };

  TJsonWriter Writer;
  TSecretName IsSecret;
  // A list repeats its member names thousands of times: each is judged once.
  // The names view the text being parsed, which outlives the copy.
  QHash<QStringView, bool> Judged;
  std::vector<TLevel> Levels;  // the containers open, outermost first
};

class TRedactingCopier final : public TJsonContainerReader {
 public:
  void Member(TJsonFrame& aFrame, QStringView aName) const override {
    TRedaction& redaction = Redaction(aFrame);
    redaction.Writer.Name(aName);
    TRedaction::TLevel& level = redaction.Levels.back();
    level.MemberRedacted = level.Redacted || IsSecret(redaction, aName);
  }

  void Scalar(TJsonFrame& aFrame, const TJsonScalar& aValue, const TJsonReadContext&) const override {
    TRedaction& redaction = Redaction(aFrame);
    if (TooDeep(redaction) || IsRedacted(redaction)) {
      redaction.Writer.String(u"");
      return;
    }
    switch (aValue.Kind) {
      case TJsonScalar::eText:
        redaction.Writer.String(aValue.View);
        break;
      case TJsonScalar::eNumber:
        redaction.Writer.RawNumber(aValue.View);
        break;
      case TJsonScalar::eTrue:
      case TJsonScalar::eFalse:
        redaction.Writer.Boolean(aValue.Kind == TJsonScalar::eTrue);
        break;
      case TJsonScalar::eNull:
        redaction.Writer.Null();
        break;
    }
  }

  TJsonNested Open(TJsonFrame& aFrame, bool aIsObject, const TJsonReadContext&) const override {
    TRedaction& redaction = Redaction(aFrame);
    // Deeper values are cut: what a log needs of a reply is near its top.
    if (TooDeep(redaction)) {
      redaction.Writer.String(u"");
      return {};
    }
    const bool redacted = IsRedacted(redaction);
    redaction.Levels.push_back({aIsObject, redacted, redacted});
    if (aIsObject)
      redaction.Writer.BeginObject();
    else
      redaction.Writer.BeginArray();
    return {this, &redaction};
  }

  bool End(TJsonFrame& aFrame, const TJsonReadContext&) const override {
    TRedaction& redaction = Redaction(aFrame);
    if (redaction.Levels.empty()) return false;  // the document itself
    if (redaction.Levels.back().IsObject)
      redaction.Writer.EndObject();
    else
      redaction.Writer.EndArray();
    redaction.Levels.pop_back();
    return false;
  }

 private:
  static TRedaction& Redaction(TJsonFrame& aFrame) { return *static_cast<TRedaction*>(aFrame.Target); }
  static bool TooDeep(const TRedaction& aRedaction) { return int(aRedaction.Levels.size()) > kMaxDepth; }
  static bool IsRedacted(const TRedaction& aRedaction) {
    if (aRedaction.Levels.empty()) return false;
    const TRedaction::TLevel& level = aRedaction.Levels.back();
    return level.IsObject ? level.MemberRedacted : level.Redacted;
  }
  static bool IsSecret(TRedaction& aRedaction, QStringView aName) {
    const auto known = aRedaction.Judged.constFind(aName);
    if (known != aRedaction.Judged.cend()) return *known;
    const bool secret = aRedaction.IsSecret(aName.toString());
    aRedaction.Judged.insert(aName, secret);
    return secret;
  }
};

// False when aJson is not JSON. Copied as it is parsed: no document is made.
bool Redact(const QString& aJson, TSecretName aIsSecret, QString& aRedacted) {
  static const TRedactingCopier copier;
  std::optional<TRedaction> redaction;
  const bool read = JsonStreamReadValue(aJson, copier, [&]() -> void* { return &redaction.emplace(aIsSecret); });
  if (!read) return false;
  aRedacted = redaction->Writer.Text();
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
