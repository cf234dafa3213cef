#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "comm/JsonReader.h"
#include "comm/JsonStreamReader.h"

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
