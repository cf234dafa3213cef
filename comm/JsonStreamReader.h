#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <utility>

// Reading JSON straight from the parser into records, with no document in
// between: each object or array is read by a reader as the parse meets it.

// A value that is neither an object nor an array.
struct TJsonScalar {
  enum TKind : quint8 { eNull, eFalse, eTrue, eText, eNumber };
  TKind Kind = eNull;
  QStringView View;  // a text, or a number's own text

  bool IsText() const { return Kind == eText; }
  bool IsNumber() const { return Kind == eNumber; }
  bool IsBoolean() const { return Kind == eFalse || Kind == eTrue; }
  // A text's or a number's characters (shared while a TJsonSharedTexts lives); empty for the rest.
  QString Text() const;
};

struct TJsonReadContext {
  bool NumericDates = false;  // dates are day numbers rather than texts
};

class TJsonContainerReader;

// A reader's place in the object or array it reads.
struct TJsonFrame {
  const TJsonContainerReader* Reader = nullptr;
  void* Target = nullptr;
  int Current = -1;  // objects: the member being read, or -1 when it is passed over
  int Count = 0;     // arrays: the elements met
  int Expected = 0;  // arrays: the elements the last array this reader read had
  quint64 Seen = 0;  // objects: the members met, by the reader's numbering
  quint64 Faults = 0;
  bool Faulted = false;  // arrays: a fault ended the taking of elements
  QStringView Name;      // objects: the current member's name
};

// The reader of a nested object or array and what it reads into; none passes over it.
struct TJsonNested {
  const TJsonContainerReader* Reader = nullptr;
  void* Target = nullptr;
};

// Reads one object or one array into the frame's target.
class TJsonContainerReader {
 public:
  virtual ~TJsonContainerReader() = default;
  // Objects only: a member of that name begins.
  virtual void Member(TJsonFrame& aFrame, QStringView aName) const;
  virtual void Scalar(TJsonFrame& aFrame, const TJsonScalar& aValue, const TJsonReadContext& aContext) const = 0;
  // An object or array begins as the current member or element.
  virtual TJsonNested Open(TJsonFrame& aFrame, bool aIsObject, const TJsonReadContext& aContext) const = 0;
  // The nested object or array opened last has ended.
  virtual void Closed(TJsonFrame& aFrame, bool aFaulted) const;
  // The container ends; true when reading it faulted.
  virtual bool End(TJsonFrame& aFrame, const TJsonReadContext& aContext) const = 0;
};

// Parses aText and reads its top-level object with aReader into the target
// aStart gives. aStart is called again when the text has to be read a second
// time, and must then give a fresh target. False when the text is not JSON or
// its top level is not an object.
bool JsonStreamRead(const QString& aText, const TJsonContainerReader& aReader, const std::function<void*()>& aStart,
                    const TJsonReadContext& aContext);
// The same for a top level of any kind: aReader reads the document as if the
// top-level value were the one element of an array. False when it is not JSON.
bool JsonStreamReadValue(const QString& aText, const TJsonContainerReader& aReader,
                         const std::function<void*()>& aStart);

// The same for a record: aRecord is replaced only when the text is a JSON object.
template <typename TRecord>
bool JsonStreamRead(const QString& aText, const TJsonContainerReader& aReader, TRecord& aRecord,
                    const TJsonReadContext& aContext = {}) {
  std::optional<TRecord> read;
  if (!JsonStreamRead(aText, aReader, [&read]() -> void* { return &read.emplace(); }, aContext)) return false;
  aRecord = std::move(*read);
  return true;
}
