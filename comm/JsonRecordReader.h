#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <memory>
#include <string_view>
#include <vector>

#include "comm/JsonNameTable.h"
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

// Reads an object into a record by its table of members.
template <typename TRecord>
class TJsonRecordReader final : public TJsonContainerReader {
 public:
  template <typename... TFields>
  explicit TJsonRecordReader(TFields... aFields) : mNames({aFields->Name()...}) {
    static_assert(sizeof...(aFields) <= 64);
    (mFields.push_back(std::move(aFields)), ...);
    for (std::size_t i = 0; i < mFields.size(); ++i) {
      if (mFields[i]->Required()) mRequired |= Bit(int(i));
      if (mFields[i]->Alternative()) mAlternatives |= Bit(int(i));
      if (mFields[i]->HasAbsentValue()) mWithAbsentValues |= Bit(int(i));
    }
    assert(!IsAlternative(0));  // an older spelling follows the member it stands for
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

