#include "comm/JsonReader.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <rapidjson/document.h>
#include <string>
#include <vector>

#include "comm/DateTimeText.h"
#include "comm/JsonSameText.h"
#include "comm/JsonSourceText.h"
#include "comm/JsonStringScan.h"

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
  // Like records read their texts in the same order, so the text at the same
  // place in the record before is tried first: a compare instead of a hash.
  // A place whose text changed twice running holds a text of each record's
  // own (an id, a name): it is made at once, with no hash for it.
  struct TPlace {
    QString Text;
    bool Changed = false;
  };
  std::vector<TPlace> Places;
  std::size_t Place = 0;
  bool InRecords = false;

  QString Find(QStringView aText) {
    const auto found = Texts.constFind(aText);
    if (found != Texts.cend()) return *found;
    const QString text = aText.toString();
    Texts.insert(QStringView(text), text);
    return text;
  }

  const QString& FindInRecord(QStringView aText) {
    const std::size_t place = Place++;
    if (place == Places.size()) return Places.emplace_back(TPlace{Find(aText)}).Text;
    TPlace& before = Places[place];
    if (JsonSameText(before.Text, aText)) {
      before.Changed = false;
      return before.Text;
    }
    before.Text = before.Changed ? aText.toString() : Find(aText);
    before.Changed = true;
    return before.Text;
  }
};

TJsonSharedTexts::TJsonSharedTexts() : mImpl(std::make_unique<TImpl>()), mOuter(gSharedTexts) { gSharedTexts = this; }

TJsonSharedTexts::~TJsonSharedTexts() { gSharedTexts = mOuter; }

void TJsonSharedTexts::BeginRecord() {
  mImpl->Place = 0;
  mImpl->InRecords = true;
}

QString TJsonSharedTexts::Text(const char16_t* aText, qsizetype aLength) {
  const QStringView text(aText, aLength);
  return mImpl->InRecords ? mImpl->FindInRecord(text) : mImpl->Find(text);
}

namespace JsonRead {

namespace {

QString ToQString(const TJsonValue& aValue) {
  return SharedText(QStringView(aValue.GetString(), qsizetype(aValue.GetStringLength())));
}

// Digits, with at most one point among them, fifteen digits at most: the
// digits as a whole number and a power of ten are both exact, so their
// quotient is the correctly rounded value, as the standard conversion gives
// it. Most numbers of a reply are such (codes, counts, flags, day numbers).
bool ParsePlainNumber(QStringView aText, double& aReal) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                            1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const qsizetype length = aText.size();
  const qsizetype start = length > 0 && aText[0] == u'-' ? 1 : 0;
  const qsizetype point = aText.indexOf(u'.', start);
  const qsizetype digits = length - start - (point < 0 ? 0 : 1);
  if (digits == 0 || digits > 15 || point == start || point == length - 1) return false;
  std::int64_t value = 0;
  for (qsizetype i = start; i < length; ++i) {
    if (i == point) continue;
    const char16_t unit = aText[i].unicode();
    if (unit < u'0' || unit > u'9') return false;
    value = value * 10 + (unit - u'0');
  }
  const double real = point < 0 ? double(value) : double(value) / kPowersOfTen[length - point - 1];
  aReal = start ? -real : real;
  return true;
}

}  // namespace

QString SharedText(QStringView aText) {
  if (gSharedTexts && aText.size() <= kLongestSharedText) return gSharedTexts->Text(aText.utf16(), aText.size());
  return aText.toString();
}

void BeginSharedRecord() {
  if (gSharedTexts) gSharedTexts->BeginRecord();
}

bool NumberValue(QStringView aNumber, double& aReal) {
  if (ParsePlainNumber(aNumber, aReal)) return true;
  char buffer[400];
  const qsizetype length = aNumber.size();
  if (length >= qsizetype(sizeof buffer)) return false;
  for (qsizetype i = 0; i < length; ++i) buffer[i] = char(aNumber[i].unicode());
  const auto result = std::from_chars(buffer, buffer + length, aReal);
  return result.ec == std::errc() && result.ptr == buffer + length;
}

qint64 Integer32Value(QStringView aNumber) {
  double value = 0;
  if (!NumberValue(aNumber, value) || value != std::trunc(value) || value < std::numeric_limits<qint32>::min() ||
      value > std::numeric_limits<qint32>::max())
    throw EJsonReadFault();
  return qint64(value);
}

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

TJsonScalar Scalar(const TJsonValue& aValue) {
  if (aValue.IsBool()) return {aValue.IsTrue() ? TJsonScalar::eTrue : TJsonScalar::eFalse, {}};
  if (!aValue.IsString()) return {};
  return {IsNumber(aValue) ? TJsonScalar::eNumber : TJsonScalar::eText, TextView(aValue)};
}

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
  return member && IsNumber(*member) && NumberValue(TextView(*member), value) ? value : aDefault;
}

qint64 Integer32(const TJsonValue& aObject, std::u16string_view aName, qint64 aDefault) {
  const TJsonValue* member = Member(aObject, aName);
  return member && IsNumber(*member) ? Integer32Value(TextView(*member)) : aDefault;
}

TDateTime DateTimeText(const TJsonValue& aObject, std::u16string_view aName) {
  TDateTime value = 0;
  const TJsonValue* member = Member(aObject, aName);
  if (member && IsText(*member)) DateTimeFromIsoText(ToQString(*member), value);
  return value;
}

}  // namespace JsonRead
