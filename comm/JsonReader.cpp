#include "comm/JsonReader.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <rapidjson/document.h>
#include <string>

#include "comm/DateTimeText.h"
#include "comm/JsonSourceText.h"

using TJsonDocumentBase = rapidjson::GenericDocument<rapidjson::UTF16<char16_t>>;

namespace {

// The document's values in a few large chunks rather than many 64 KiB ones:
// freeing each of those makes the C heap consolidate, which costs more than
// the parse itself on large replies.
std::size_t PoolChunkSize(const QString& aText) {
  return std::max<std::size_t>(64 * 1024, std::size_t(aText.size()) * 4);
}

}  // namespace

struct TJsonDocument::TImpl {
  explicit TImpl(const QString& aText) : Pool(PoolChunkSize(aText)), Document(&Pool) {}
  std::unique_ptr<TJsonSourceText> Source;  // parsed in place: strings and numbers point into it
  rapidjson::MemoryPoolAllocator<> Pool;
  TJsonDocumentBase Document;
  bool Parsed = false;

  bool Parse() {
    // Iterative, so hostile nesting cannot exhaust the stack.
    constexpr unsigned kFlags =
        rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag;
    Document.ParseInsitu<kFlags>(Source->Data());
    Source->RestoreNumbers();
    return !Document.HasParseError();
  }
};

TJsonDocument::TJsonDocument(const QString& aText) : mImpl(std::make_unique<TImpl>(aText)) {
  // Most texts parse as they are. One that escapes a surrogate, or stops at a
  // number beyond the parser's range, is prepared and parsed again; the
  // preparation changes nothing before such a number, so any other failure
  // would only repeat.
  mImpl->Source = TJsonSourceText::AsItIs(aText);
  if (mImpl->Source) {
    mImpl->Parsed = mImpl->Parse();
    if (mImpl->Parsed || mImpl->Document.GetParseError() != rapidjson::kParseErrorNumberTooBig) return;
  }
  mImpl->Source = std::make_unique<TJsonSourceText>(aText);
  mImpl->Parsed = mImpl->Parse();
}

TJsonDocument::~TJsonDocument() = default;

const TJsonValue* TJsonDocument::Root() const { return mImpl->Parsed ? &mImpl->Document : nullptr; }

const TJsonValue* TJsonDocument::Object() const {
  return mImpl->Parsed && mImpl->Document.IsObject() ? &mImpl->Document : nullptr;
}

namespace {

// Longer texts seldom repeat.
constexpr qsizetype kLongestSharedText = 64;

thread_local TJsonSharedTexts* gSharedTexts = nullptr;

}  // namespace

struct TJsonSharedTexts::TImpl {
  QHash<QStringView, QString> Texts;  // each key views its own value's characters
};

TJsonSharedTexts::TJsonSharedTexts() : mImpl(std::make_unique<TImpl>()), mOuter(gSharedTexts) { gSharedTexts = this; }

TJsonSharedTexts::~TJsonSharedTexts() { gSharedTexts = mOuter; }

QString TJsonSharedTexts::Text(const char16_t* aText, qsizetype aLength) {
  const auto found = mImpl->Texts.constFind(QStringView(aText, aLength));
  if (found != mImpl->Texts.cend()) return *found;
  const QString text(reinterpret_cast<const QChar*>(aText), aLength);
  mImpl->Texts.insert(QStringView(text), text);
  return text;
}

namespace JsonRead {

namespace {

QString ToQString(const TJsonValue& aValue) {
  const auto length = qsizetype(aValue.GetStringLength());
  if (gSharedTexts && length <= kLongestSharedText) return gSharedTexts->Text(aValue.GetString(), length);
  return QString(reinterpret_cast<const QChar*>(aValue.GetString()), length);
}

// A number's own text as ASCII, for the standard conversions.
bool NumberAscii(const TJsonValue& aValue, char* aBuffer, std::size_t aSize, std::size_t& aLength) {
  const std::size_t length = aValue.GetStringLength();
  if (length >= aSize) return false;
  const char16_t* text = aValue.GetString();
  for (std::size_t i = 0; i < length; ++i) aBuffer[i] = char(text[i]);
  aBuffer[length] = 0;
  aLength = length;
  return true;
}

// A number written as plain digits short enough to be exact: read at once.
// Most numbers of a reply are such (codes, counts, flags).
bool ParsePlainWholeNumber(const TJsonValue& aValue, double& aReal) {
  const std::size_t length = aValue.GetStringLength();
  const char16_t* text = aValue.GetString();
  const std::size_t start = length > 0 && text[0] == u'-' ? 1 : 0;
  if (length == start || length - start > 15) return false;
  std::int64_t value = 0;
  for (std::size_t i = start; i < length; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    value = value * 10 + (text[i] - u'0');
  }
  aReal = start ? -double(value) : double(value);
  return true;
}

bool ParseReal(const TJsonValue& aValue, double& aReal) {
  if (ParsePlainWholeNumber(aValue, aReal)) return true;
  char buffer[400];
  std::size_t length = 0;
  if (!NumberAscii(aValue, buffer, sizeof buffer, length)) return false;
  const auto result = std::from_chars(buffer, buffer + length, aReal);
  return result.ec == std::errc() && result.ptr == buffer + length;
}

}  // namespace

// Numbers are read as texts in place, so both are strings to the parser. A
// string's text starts just after its opening quote; a number's never does,
// and the source text begins with a blank, so the unit before is always its own.
bool IsNumber(const TJsonValue& aValue) { return aValue.IsString() && aValue.GetString()[-1] != u'"'; }
bool IsText(const TJsonValue& aValue) { return aValue.IsString() && aValue.GetString()[-1] == u'"'; }
bool IsObject(const TJsonValue& aValue) { return aValue.IsObject(); }
bool IsArray(const TJsonValue& aValue) { return aValue.IsArray(); }
bool IsBoolean(const TJsonValue& aValue) { return aValue.IsBool(); }
bool IsTrue(const TJsonValue& aValue) { return aValue.IsTrue(); }
QString Text(const TJsonValue& aValue) { return aValue.IsString() ? ToQString(aValue) : QString(); }

// The first member of that name. Names are compared by length first: most
// members of a record differ in length from the one asked for.
const TJsonValue* Member(const TJsonValue& aObject, std::u16string_view aName) {
  if (!aObject.IsObject()) return nullptr;
  const auto length = rapidjson::SizeType(aName.size());
  for (auto member = aObject.MemberBegin(); member != aObject.MemberEnd(); ++member) {
    if (member->name.GetStringLength() == length &&
        std::char_traits<char16_t>::compare(member->name.GetString(), aName.data(), aName.size()) == 0)
      return &member->value;
  }
  return nullptr;
}

const TJsonValue* ObjectMember(const TJsonValue& aObject, std::u16string_view aName) {
  const TJsonValue* member = Member(aObject, aName);
  return member && member->IsObject() ? member : nullptr;
}

const TJsonValue* ArrayMember(const TJsonValue& aObject, std::u16string_view aName) {
  const TJsonValue* member = Member(aObject, aName);
  return member && member->IsArray() ? member : nullptr;
}

int ArraySize(const TJsonValue& aArray) { return aArray.IsArray() ? int(aArray.Size()) : 0; }
const TJsonValue& ArrayElement(const TJsonValue& aArray, int aIndex) { return aArray[rapidjson::SizeType(aIndex)]; }

int MemberCount(const TJsonValue& aObject) { return aObject.IsObject() ? int(aObject.MemberCount()) : 0; }
QString MemberName(const TJsonValue& aObject, int aIndex) {
  return ToQString((aObject.MemberBegin() + aIndex)->name);
}
QStringView MemberNameView(const TJsonValue& aObject, int aIndex) {
  return TextView((aObject.MemberBegin() + aIndex)->name);
}
QStringView TextView(const TJsonValue& aValue) {
  return aValue.IsString() ? QStringView(aValue.GetString(), qsizetype(aValue.GetStringLength())) : QStringView();
}
const TJsonValue& MemberValue(const TJsonValue& aObject, int aIndex) {
  return (aObject.MemberBegin() + aIndex)->value;
}

QString String(const TJsonValue& aObject, std::u16string_view aName, const QString& aDefault) {
  const TJsonValue* member = Member(aObject, aName);
  return member && IsText(*member) ? ToQString(*member) : aDefault;
}

bool Boolean(const TJsonValue& aObject, std::u16string_view aName, bool aDefault) {
  const TJsonValue* member = Member(aObject, aName);
  return member && member->IsBool() ? member->GetBool() : aDefault;
}

double Real(const TJsonValue& aObject, std::u16string_view aName, double aDefault) {
  const TJsonValue* member = Member(aObject, aName);
  double value = 0;
  return member && IsNumber(*member) && ParseReal(*member, value) ? value : aDefault;
}

qint64 Integer32(const TJsonValue& aObject, std::u16string_view aName, qint64 aDefault) {
  const TJsonValue* member = Member(aObject, aName);
  if (!member || !IsNumber(*member)) return aDefault;
  double value = 0;
  if (!ParseReal(*member, value) || value != std::trunc(value) || value < std::numeric_limits<qint32>::min() ||
      value > std::numeric_limits<qint32>::max())
    throw EJsonReadFault();
  return qint64(value);
}

TDateTime DateTimeText(const TJsonValue& aObject, std::u16string_view aName) {
  TDateTime value = 0;
  const TJsonValue* member = Member(aObject, aName);
  if (member && IsText(*member)) DateTimeFromIsoText(ToQString(*member), value);
  return value;
}

}  // namespace JsonRead
