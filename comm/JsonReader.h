#pragma once

#include <QString>
#include <memory>
#include <string_view>
#include <rapidjson/fwd.h>

#include "comm/JsonStreamReader.h"
#include "comm/Vantiro2014CommunicationApi.h"

// A JSON document read from UTF-16 text, and the typed member access the
// record readers share. Numbers keep their own text, because the
// identifier/value reader hands a number back as the text it was written as.
using TJsonValue =
    rapidjson::GenericValue<rapidjson::UTF16<char16_t>, rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>>;

// Raised inside a reader when the document cannot be read further (an element
// that is not an object, a required member missing, an integer out of range);
// the public readers catch it and keep what was read before.
struct EJsonReadFault {};

class TJsonDocument {
 public:
  explicit TJsonDocument(const QString& aText);
  ~TJsonDocument();
  TJsonDocument(const TJsonDocument&) = delete;
  TJsonDocument& operator=(const TJsonDocument&) = delete;

  // The top-level object, or nothing when the text is not JSON or its top level is not an object.
  const TJsonValue* Object() const;
  // The top-level value of any kind, or nothing when the text is not JSON.
  const TJsonValue* Root() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> mImpl;
};

// While one lives, the texts read on its thread are shared: a text read again
// (a field type, a setting's name, a script kind) is the same string, made once.
// For reading a long list of like records; made and ended inside the reading.
class TJsonSharedTexts {
 public:
  TJsonSharedTexts();
  ~TJsonSharedTexts();
  TJsonSharedTexts(const TJsonSharedTexts&) = delete;
  TJsonSharedTexts& operator=(const TJsonSharedTexts&) = delete;

  QString Text(const char16_t* aText, qsizetype aLength);
  // Called as each record of a list begins: its texts are read in the same
  // order as the record before's, which makes a repeated one cheap to find.
  void BeginRecord();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> mImpl;
  TJsonSharedTexts* mOuter;
};

namespace JsonRead {

// A text as a string, shared while a TJsonSharedTexts lives on this thread.
QString SharedText(QStringView aText);
// A record of a list begins: see TJsonSharedTexts::BeginRecord.
void BeginSharedRecord();
// A number's own text as a real; false when it is beyond the double range.
bool NumberValue(QStringView aNumber, double& aReal);
// A number's own text as a whole number of the signed 32-bit range; anything else raises EJsonReadFault.
qint64 Integer32Value(QStringView aNumber);

const TJsonValue* Member(const TJsonValue& aObject, std::u16string_view aName);
const TJsonValue* ObjectMember(const TJsonValue& aObject, std::u16string_view aName);
const TJsonValue* ArrayMember(const TJsonValue& aObject, std::u16string_view aName);

bool IsNumber(const TJsonValue& aValue);
bool IsText(const TJsonValue& aValue);
bool IsObject(const TJsonValue& aValue);
bool IsArray(const TJsonValue& aValue);
bool IsBoolean(const TJsonValue& aValue);
bool IsTrue(const TJsonValue& aValue);
QString Text(const TJsonValue& aValue);  // a string's text or a number's own text
// The value as the stream reader would hand it over; objects and arrays are as null.
TJsonScalar Scalar(const TJsonValue& aValue);

int ArraySize(const TJsonValue& aArray);
const TJsonValue& ArrayElement(const TJsonValue& aArray, int aIndex);

// Typed members: a member that is absent or of another JSON type gives aDefault.
QString String(const TJsonValue& aObject, std::u16string_view aName, const QString& aDefault = {});
bool Boolean(const TJsonValue& aObject, std::u16string_view aName, bool aDefault);
double Real(const TJsonValue& aObject, std::u16string_view aName, double aDefault = 0);
// A number that is not a whole number in the signed 32-bit range raises EJsonReadFault.
qint64 Integer32(const TJsonValue& aObject, std::u16string_view aName, qint64 aDefault = 0);
TDateTime DateTimeText(const TJsonValue& aObject, std::u16string_view aName);

// The members of an object in document order.
int MemberCount(const TJsonValue& aObject);
QString MemberName(const TJsonValue& aObject, int aIndex);
// The same, viewing the document's own text: valid while the document lives.
QStringView MemberNameView(const TJsonValue& aObject, int aIndex);
// A string's text or a number's own text, viewing the document's own text.
QStringView TextView(const TJsonValue& aValue);
const TJsonValue& MemberValue(const TJsonValue& aObject, int aIndex);

}  // namespace JsonRead
