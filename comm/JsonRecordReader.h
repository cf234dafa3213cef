#pragma once

#include <QList>
#include <QStringList>
#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "comm/DateTimeText.h"
#include "comm/JsonReader.h"
#include "comm/JsonStreamReader.h"

// Record readers described as tables of their members, for the stream reader.
//
// A record is read as if each member were looked up in the table's order:
// the first member of a name counts, an absent member or one of another JSON
// type gives the member's default, and a fault (a required object or array
// missing, a number out of range, a faulty element) keeps what the table
// lists before it and leaves the rest as the record was. Records are read
// into fresh values, so "as the record was" is the value of a new record.

template <typename TRecord>
const TRecord& InitialRecord() {
  static const TRecord initial{};
  return initial;
}

// One member of a record.
template <typename TRecord>
class TJsonField {
 public:
  TJsonField(std::u16string_view aName, bool aRequired) : mName(aName), mRequired(aRequired) {}
  virtual ~TJsonField() = default;

  std::u16string_view Name() const { return mName; }
  bool Required() const { return mRequired; }
  // Read only when the member listed before it is absent (an older spelling).
  bool Alternative() const { return mAlternative; }
  void SetAlternative() { mAlternative = true; }

  // A value that is neither an object nor an array; false when it faults the record.
  virtual bool Scalar(TRecord&, const TJsonScalar&, const TJsonReadContext&) const { return !mRequired; }
  // An object or array: its reader, or none to pass over it; aFault when it faults the record.
  virtual TJsonNested Open(TRecord&, bool /*aIsObject*/, bool& aFault) const {
    aFault = mRequired;
    return {};
  }
  // The member is absent: the value read without it.
  virtual void Absent(TRecord&, const TJsonReadContext&) const {}
  // Whether that value can differ from a new record's (most absent members leave it as it is).
  virtual bool HasAbsentValue() const { return false; }
  // The value the record had before reading.
  virtual void Restore(TRecord&) const = 0;

 private:
  std::u16string_view mName;
  bool mRequired;
  bool mAlternative = false;
};

template <typename TRecord>
using TJsonFieldPointer = std::unique_ptr<TJsonField<TRecord>>;

// A member stored in one field of the record.
template <typename TRecord, typename TValue>
class TJsonFieldOf : public TJsonField<TRecord> {
 public:
  TJsonFieldOf(std::u16string_view aName, TValue TRecord::*aField, bool aRequired = false)
      : TJsonField<TRecord>(aName, aRequired), mField(aField) {}
  void Restore(TRecord& aRecord) const override { aRecord.*mField = InitialRecord<TRecord>().*mField; }

 protected:
  TValue& Field(TRecord& aRecord) const { return aRecord.*mField; }

 private:
  TValue TRecord::*mField;
};

// Finds a member's number by its name: a small open-addressed table on the
// name's length and two of its units, so a member costs one compare.
class TJsonNameTable {
 public:
  template <typename TNames>
  explicit TJsonNameTable(const TNames& aNames) {
    mSlots.fill(-1);
    for (int i = 0; i < int(aNames.size()); ++i) {
      std::size_t slot = Hash(QStringView(aNames[i]));
      while (mSlots[slot] >= 0) slot = (slot + 1) % kSlots;
      mSlots[slot] = qint8(i);
      mNames.push_back(QStringView(aNames[i]));
    }
  }
  int Find(QStringView aName) const {
    for (std::size_t slot = Hash(aName);; slot = (slot + 1) % kSlots) {
      const int index = mSlots[slot];
      if (index < 0 || JsonSameText(mNames[std::size_t(index)], aName)) return index;
    }
  }

 private:
  static constexpr std::size_t kSlots = 128;  // more than twice the most members a record has
  static std::size_t Hash(QStringView aName) {
    const std::size_t length = std::size_t(aName.size());
    if (length == 0) return 0;
    return (length * 31 + aName[0].unicode() * 7 + aName[length - 1].unicode() * 3 + aName[length / 2].unicode()) %
           kSlots;
  }
  std::array<qint8, kSlots> mSlots;
  std::vector<QStringView> mNames;
};

// Reads an object into a record by its table of members.
template <typename TRecord>
class TJsonRecordReader final : public TJsonContainerReader {
 public:
  template <typename... TFields>
  explicit TJsonRecordReader(TFields... aFields) : mNames(std::array{aFields->Name()...}) {
    static_assert(sizeof...(aFields) <= 64);
    (mFields.push_back(std::move(aFields)), ...);
    for (std::size_t i = 0; i < mFields.size(); ++i) {
      if (mFields[i]->Required()) mRequired |= Bit(int(i));
      if (mFields[i]->Alternative()) mAlternatives |= Bit(int(i));
      if (mFields[i]->HasAbsentValue()) mWithAbsentValues |= Bit(int(i));
    }
  }

  void Member(TJsonFrame& aFrame, QStringView aName) const override {
    const int index = mNames.Find(aName);
    aFrame.Current = -1;
    if (index < 0 || (aFrame.Seen & Bit(index)) || (IsAlternative(index) && (aFrame.Seen & Bit(index - 1)))) return;
    aFrame.Seen |= Bit(index);
    aFrame.Current = index;
    // The member an older spelling stood in for is there after all.
    if (IsAlternative(index + 1) && (aFrame.Seen & Bit(index + 1))) {
      mFields[std::size_t(index + 1)]->Restore(Record(aFrame));
      aFrame.Faults &= ~Bit(index + 1);
    }
  }

  void Scalar(TJsonFrame& aFrame, const TJsonScalar& aValue, const TJsonReadContext& aContext) const override {
    if (aFrame.Current < 0) return;
    if (!CurrentField(aFrame).Scalar(Record(aFrame), aValue, aContext)) aFrame.Faults |= Bit(aFrame.Current);
  }

  TJsonNested Open(TJsonFrame& aFrame, bool aIsObject, const TJsonReadContext& aContext) const override {
    if (aFrame.Current < 0) return {};
    bool fault = false;
    const TJsonField<TRecord>& field = CurrentField(aFrame);
    const TJsonNested nested = field.Open(Record(aFrame), aIsObject, fault);
    // A member of another type reads as an absent one.
    if (fault)
      aFrame.Faults |= Bit(aFrame.Current);
    else if (!nested.Reader)
      field.Absent(Record(aFrame), aContext);
    return nested;
  }

  void Closed(TJsonFrame& aFrame, bool aFaulted) const override {
    if (aFaulted && aFrame.Current >= 0) aFrame.Faults |= Bit(aFrame.Current);
  }

  bool End(TJsonFrame& aFrame, const TJsonReadContext& aContext) const override {
    const quint64 faults = aFrame.Faults | (mRequired & ~aFrame.Seen);
    TRecord& record = Record(aFrame);
    // A pair of spellings is one member: only the one read counts.
    const quint64 standingAside =
        (mAlternatives & (aFrame.Seen << 1)) | (((mAlternatives & aFrame.Seen) >> 1) & ~aFrame.Seen);
    const quint64 all = mFields.size() == 64 ? ~quint64(0) : Bit(int(mFields.size())) - 1;
    quint64 absent = ~aFrame.Seen & mWithAbsentValues & ~standingAside & all;
    quint64 restored = 0;
    if (faults) {
      const quint64 upToTheFault = (Bit(std::countr_zero(faults)) << 1) - 1;
      absent &= upToTheFault;
      restored = ~upToTheFault & ~standingAside & all;
    }
    for (; absent; absent &= absent - 1) mFields[std::size_t(std::countr_zero(absent))]->Absent(record, aContext);
    for (; restored; restored &= restored - 1) mFields[std::size_t(std::countr_zero(restored))]->Restore(record);
    return faults != 0;
  }

 private:
  static quint64 Bit(int aIndex) { return quint64(1) << aIndex; }
  bool IsAlternative(int aIndex) const { return aIndex >= 0 && aIndex < 64 && (mAlternatives & Bit(aIndex)); }
  static TRecord& Record(TJsonFrame& aFrame) { return *static_cast<TRecord*>(aFrame.Target); }
  const TJsonField<TRecord>& CurrentField(const TJsonFrame& aFrame) const {
    return *mFields[std::size_t(aFrame.Current)];
  }

  TJsonNameTable mNames;
  std::vector<TJsonFieldPointer<TRecord>> mFields;
  quint64 mRequired = 0;
  quint64 mAlternatives = 0;
  quint64 mWithAbsentValues = 0;
};

// Reads an array whose elements are objects, each into a new element of a
// list; anything else faults and ends the taking of elements.
template <typename TElement>
class TJsonObjectArrayReader final : public TJsonContainerReader {
 public:
  struct TOptions {
    // After a fault the list still gets the array's length, filled with this.
    std::optional<TElement> Padding;
    // Each element is a record of a long list of like records (texts are shared by place).
    bool ListOfLikeRecords = false;
  };

  explicit TJsonObjectArrayReader(const TJsonContainerReader& aElementReader, TOptions aOptions = {})
      : mElementReader(aElementReader), mOptions(std::move(aOptions)) {}

  void Scalar(TJsonFrame& aFrame, const TJsonScalar&, const TJsonReadContext&) const override {
    ++aFrame.Count;
    aFrame.Faulted = true;
  }

  TJsonNested Open(TJsonFrame& aFrame, bool aIsObject, const TJsonReadContext&) const override {
    ++aFrame.Count;
    if (!aIsObject) aFrame.Faulted = true;
    if (aFrame.Faulted) return {};
    if (mOptions.ListOfLikeRecords) JsonRead::BeginSharedRecord();
    QList<TElement>& list = List(aFrame);
    // Like records have like lists.
    if (list.isEmpty() && aFrame.Expected > 1) list.reserve(aFrame.Expected);
    list.emplace_back();
    return {&mElementReader, &list.last()};
  }

  void Closed(TJsonFrame& aFrame, bool aFaulted) const override {
    if (aFaulted) aFrame.Faulted = true;
  }

  bool End(TJsonFrame& aFrame, const TJsonReadContext&) const override {
    if (aFrame.Faulted && mOptions.Padding) List(aFrame).resize(aFrame.Count, *mOptions.Padding);
    return aFrame.Faulted;
  }

 private:
  static QList<TElement>& List(TJsonFrame& aFrame) { return *static_cast<QList<TElement>*>(aFrame.Target); }

  const TJsonContainerReader& mElementReader;
  TOptions mOptions;
};

// Reads an array of texts: each element's text, or an empty one for an
// element that is no text or number.
class TJsonTextArrayReader final : public TJsonContainerReader {
 public:
  void Scalar(TJsonFrame& aFrame, const TJsonScalar& aValue, const TJsonReadContext&) const override;
  TJsonNested Open(TJsonFrame& aFrame, bool aIsObject, const TJsonReadContext& aContext) const override;
  bool End(TJsonFrame& aFrame, const TJsonReadContext& aContext) const override;
};

// ---- the kinds of member ------------------------------------------------------

namespace JsonField {

template <typename TRecord>
class TText final : public TJsonFieldOf<TRecord, QString> {
 public:
  using TJsonFieldOf<TRecord, QString>::TJsonFieldOf;
  bool Scalar(TRecord& aRecord, const TJsonScalar& aValue, const TJsonReadContext&) const override {
    if (aValue.IsText()) this->Field(aRecord) = aValue.Text();
    return true;
  }
};

template <typename TRecord>
class TBoolean final : public TJsonFieldOf<TRecord, bool> {
 public:
  TBoolean(std::u16string_view aName, bool TRecord::*aField, bool aDefault)
      : TJsonFieldOf<TRecord, bool>(aName, aField), mDefault(aDefault) {}
  bool Scalar(TRecord& aRecord, const TJsonScalar& aValue, const TJsonReadContext&) const override {
    this->Field(aRecord) = aValue.IsBoolean() ? aValue.Kind == TJsonScalar::eTrue : mDefault;
    return true;
  }
  void Absent(TRecord& aRecord, const TJsonReadContext&) const override { this->Field(aRecord) = mDefault; }
  bool HasAbsentValue() const override { return true; }

 private:
  bool mDefault;
};

// A whole number of the signed 32-bit range; any other number faults.
template <typename TRecord, typename TValue>
class TInteger32 final : public TJsonFieldOf<TRecord, TValue> {
 public:
  TInteger32(std::u16string_view aName, TValue TRecord::*aField, TValue aDefault)
      : TJsonFieldOf<TRecord, TValue>(aName, aField), mDefault(aDefault) {}
  bool Scalar(TRecord& aRecord, const TJsonScalar& aValue, const TJsonReadContext&) const override {
    if (!aValue.IsNumber()) {
      this->Field(aRecord) = mDefault;
      return true;
    }
    try {
      this->Field(aRecord) = TValue(JsonRead::Integer32Value(aValue.View));
    } catch (const EJsonReadFault&) {
      return false;
    }
    return true;
  }
  void Absent(TRecord& aRecord, const TJsonReadContext&) const override { this->Field(aRecord) = mDefault; }
  bool HasAbsentValue() const override { return true; }

 private:
  TValue mDefault;
};

// A date: a text, or (when the context says so, or always for a real) a day number.
template <typename TRecord>
class TDate final : public TJsonFieldOf<TRecord, double> {
 public:
  enum TForm { eReal, eText, eAsTheContextSays };
  TDate(std::u16string_view aName, double TRecord::*aField, TForm aForm)
      : TJsonFieldOf<TRecord, double>(aName, aField), mForm(aForm) {}
  bool Scalar(TRecord& aRecord, const TJsonScalar& aValue, const TJsonReadContext& aContext) const override {
    double value = 0;
    if (IsReal(aContext)) {
      if (!aValue.IsNumber() || !JsonRead::NumberValue(aValue.View, value)) value = 0;
    } else if (aValue.IsText()) {
      DateTimeFromIsoText(aValue.Text(), value);
    }
    this->Field(aRecord) = value;
    return true;
  }
  void Absent(TRecord& aRecord, const TJsonReadContext&) const override { this->Field(aRecord) = 0; }
  bool HasAbsentValue() const override { return true; }

 private:
  bool IsReal(const TJsonReadContext& aContext) const {
    return mForm == eReal || (mForm == eAsTheContextSays && aContext.NumericDates);
  }
  TForm mForm;
};

// A member whose text (or none, for an absent member or one of another type) aRead turns into the field.
template <typename TRecord, typename TValue>
class TFromText final : public TJsonFieldOf<TRecord, TValue> {
 public:
  using TRead = void (*)(TRecord&, const QString*);
  TFromText(std::u16string_view aName, TValue TRecord::*aField, TRead aRead)
      : TJsonFieldOf<TRecord, TValue>(aName, aField), mRead(aRead) {}
  bool Scalar(TRecord& aRecord, const TJsonScalar& aValue, const TJsonReadContext&) const override {
    if (!aValue.IsText()) {
      mRead(aRecord, nullptr);
      return true;
    }
    const QString text = aValue.Text();
    mRead(aRecord, &text);
    return true;
  }
  void Absent(TRecord& aRecord, const TJsonReadContext&) const override { mRead(aRecord, nullptr); }
  bool HasAbsentValue() const override { return true; }

 private:
  TRead mRead;
};

// An object or array read by a reader of its own into one field.
template <typename TRecord, typename TValue>
class TNested final : public TJsonFieldOf<TRecord, TValue> {
 public:
  TNested(std::u16string_view aName, TValue TRecord::*aField, const TJsonContainerReader& aReader, bool aIsObject,
          bool aRequired)
      : TJsonFieldOf<TRecord, TValue>(aName, aField, aRequired), mReader(aReader), mIsObject(aIsObject) {}
  TJsonNested Open(TRecord& aRecord, bool aIsObject, bool& aFault) const override {
    if (aIsObject != mIsObject) {
      aFault = this->Required();
      return {};
    }
    return {&mReader, &this->Field(aRecord)};
  }

 private:
  const TJsonContainerReader& mReader;
  bool mIsObject;
};

template <typename TRecord>
TJsonFieldPointer<TRecord> Text(std::u16string_view aName, QString TRecord::*aField) {
  return std::make_unique<TText<TRecord>>(aName, aField);
}

template <typename TRecord>
TJsonFieldPointer<TRecord> Boolean(std::u16string_view aName, bool TRecord::*aField, bool aDefault) {
  return std::make_unique<TBoolean<TRecord>>(aName, aField, aDefault);
}

template <typename TRecord, typename TValue>
TJsonFieldPointer<TRecord> Integer32(std::u16string_view aName, TValue TRecord::*aField, TValue aDefault = 0) {
  return std::make_unique<TInteger32<TRecord, TValue>>(aName, aField, aDefault);
}

template <typename TRecord>
TJsonFieldPointer<TRecord> Real(std::u16string_view aName, double TRecord::*aField) {
  return std::make_unique<TDate<TRecord>>(aName, aField, TDate<TRecord>::eReal);
}

template <typename TRecord>
TJsonFieldPointer<TRecord> ListDate(std::u16string_view aName, double TRecord::*aField) {
  return std::make_unique<TDate<TRecord>>(aName, aField, TDate<TRecord>::eAsTheContextSays);
}

template <typename TRecord, typename TValue>
TJsonFieldPointer<TRecord> FromText(std::u16string_view aName, TValue TRecord::*aField,
                                    typename TFromText<TRecord, TValue>::TRead aRead) {
  return std::make_unique<TFromText<TRecord, TValue>>(aName, aField, aRead);
}

template <typename TRecord, typename TValue>
TJsonFieldPointer<TRecord> Object(std::u16string_view aName, TValue TRecord::*aField,
                                  const TJsonContainerReader& aReader, bool aRequired = false) {
  return std::make_unique<TNested<TRecord, TValue>>(aName, aField, aReader, true, aRequired);
}

template <typename TRecord, typename TValue>
TJsonFieldPointer<TRecord> Array(std::u16string_view aName, TValue TRecord::*aField,
                                 const TJsonContainerReader& aReader, bool aRequired = false) {
  return std::make_unique<TNested<TRecord, TValue>>(aName, aField, aReader, false, aRequired);
}

// An older spelling of the member listed just before it.
template <typename TRecord>
TJsonFieldPointer<TRecord> Alternative(TJsonFieldPointer<TRecord> aField) {
  aField->SetAlternative();
  return aField;
}

}  // namespace JsonField
