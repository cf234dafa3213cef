#pragma once

// The kinds of member a record reader's table lists (JsonRecordReader.h).

#include <memory>
#include <string_view>

#include "comm/DateTimeText.h"
#include "comm/JsonReader.h"
#include "comm/JsonRecordReader.h"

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

// A real, or a date: a text, or (when the context says so) a day number.
template <typename TRecord>
class TRealOrDate final : public TJsonFieldOf<TRecord, double> {
 public:
  enum TForm { eReal, eAsTheContextSays };
  TRealOrDate(std::u16string_view aName, double TRecord::*aField, TForm aForm)
      : TJsonFieldOf<TRecord, double>(aName, aField), mForm(aForm) {}
  bool Scalar(TRecord& aRecord, const TJsonScalar& aValue, const TJsonReadContext& aContext) const override {
    double value = 0;
    if (IsReal(aContext)) {
      if (!aValue.IsNumber() || !JsonRead::NumberValue(aValue.View, value)) value = 0;
    } else if (aValue.IsText()) {
      DateTimeFromIsoText(aValue.View, value);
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

// A member whose value (none for an absent member or an object or array)
// aRead turns into the field.
template <typename TRecord, typename TValue>
class TFromValue final : public TJsonFieldOf<TRecord, TValue> {
 public:
  using TRead = void (*)(TRecord&, const TJsonScalar*);
  TFromValue(std::u16string_view aName, TValue TRecord::*aField, TRead aRead)
      : TJsonFieldOf<TRecord, TValue>(aName, aField), mRead(aRead) {}
  bool Scalar(TRecord& aRecord, const TJsonScalar& aValue, const TJsonReadContext&) const override {
    mRead(aRecord, &aValue);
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
  return std::make_unique<TRealOrDate<TRecord>>(aName, aField, TRealOrDate<TRecord>::eReal);
}

template <typename TRecord>
TJsonFieldPointer<TRecord> ListDate(std::u16string_view aName, double TRecord::*aField) {
  return std::make_unique<TRealOrDate<TRecord>>(aName, aField, TRealOrDate<TRecord>::eAsTheContextSays);
}

template <typename TRecord, typename TValue>
TJsonFieldPointer<TRecord> FromValue(std::u16string_view aName, TValue TRecord::*aField,
                                     typename TFromValue<TRecord, TValue>::TRead aRead) {
  return std::make_unique<TFromValue<TRecord, TValue>>(aName, aField, aRead);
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
