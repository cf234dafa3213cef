#include "comm/JsonStreamReader.h"

#include <rapidjson/reader.h>
#include <vector>

#include "comm/JsonReader.h"
#include "comm/JsonSourceText.h"

QString TJsonScalar::Text() const {
  return Kind == eText || Kind == eNumber ? JsonRead::SharedText(View) : QString();
}

void TJsonContainerReader::Member(TJsonFrame& aFrame, QStringView aName) const {
  aFrame.Current = -1;
  aFrame.Name = aName;
}

void TJsonContainerReader::Closed(TJsonFrame&, bool) const {}

namespace {

using TEncoding = rapidjson::UTF16<char16_t>;

// Hands the parser's events to the readers of the containers it is in. A
// container no reader wants is passed over by counting its depth, so hostile
// nesting costs neither stack nor frames.
class TStreamHandler : public rapidjson::BaseReaderHandler<TEncoding, TStreamHandler> {
 public:
  TStreamHandler(const TJsonContainerReader& aReader, void* aTarget, const TJsonReadContext& aContext,
                 const TJsonSourceText& aSource)
      : mRoot{&aReader, aTarget}, mContext(aContext), mSource(aSource) {}

  bool StartObject() { return Open(true); }
  bool StartArray() { return Open(false); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool EndArray(rapidjson::SizeType) { return Close(); }
  bool Key(const char16_t* aText, rapidjson::SizeType aLength, bool) {
    if (mSkipDepth == 0) mFrames.back().Reader->Member(mFrames.back(), QStringView(aText, aLength));
    return true;
  }
  bool String(const char16_t* aText, rapidjson::SizeType aLength, bool) {
    return Value({TJsonScalar::eText, QStringView(aText, aLength)});
  }
  bool RawNumber(const char16_t* aText, rapidjson::SizeType aLength, bool) {
    return Value({TJsonScalar::eNumber, mSource.NumberText(aText, aLength)});
  }
  bool Bool(bool aValue) { return Value({aValue ? TJsonScalar::eTrue : TJsonScalar::eFalse, {}}); }
  bool Null() { return Value({TJsonScalar::eNull, {}}); }

 private:
  bool Value(const TJsonScalar& aValue) {
    if (mSkipDepth > 0) return true;
    if (mFrames.empty()) return false;  // the top level is no object
    mFrames.back().Reader->Scalar(mFrames.back(), aValue, mContext);
    return true;
  }

  bool Open(bool aIsObject) {
    if (mSkipDepth > 0) {
      ++mSkipDepth;
      return true;
    }
    if (mFrames.empty()) {
      if (!aIsObject || mRootRead) return false;
      mRootRead = true;
      Push(mRoot);
      return true;
    }
    const TJsonNested nested = mFrames.back().Reader->Open(mFrames.back(), aIsObject, mContext);
    if (nested.Reader)
      Push(nested);
    else
      mSkipDepth = 1;
    return true;
  }

  bool Close() {
    if (mSkipDepth > 0) {
      --mSkipDepth;
      return true;
    }
    TJsonFrame frame = mFrames.back();
    mFrames.pop_back();
    LastCount(frame.Reader) = frame.Count;
    const bool faulted = frame.Reader->End(frame, mContext);
    if (!mFrames.empty()) mFrames.back().Reader->Closed(mFrames.back(), faulted);
    return true;
  }

  void Push(const TJsonNested& aNested) {
    TJsonFrame& frame = mFrames.emplace_back();
    frame.Reader = aNested.Reader;
    frame.Target = aNested.Target;
    frame.Expected = LastCount(aNested.Reader);
  }

  // A read meets only a few readers: a short list is the quickest map.
  int& LastCount(const TJsonContainerReader* aReader) {
    for (auto& [reader, count] : mLastCounts)
      if (reader == aReader) return count;
    return mLastCounts.emplace_back(aReader, 0).second;
  }

  const TJsonNested mRoot;
  const TJsonReadContext& mContext;
  const TJsonSourceText& mSource;
  std::vector<TJsonFrame> mFrames;
  std::vector<std::pair<const TJsonContainerReader*, int>> mLastCounts;
  int mSkipDepth = 0;
  bool mRootRead = false;
};

enum class TReadResult { eRead, eNotAnObject, eNumberTooBig };

TReadResult ReadOnce(TJsonSourceText& aSource, const TJsonContainerReader& aReader, void* aTarget,
                     const TJsonReadContext& aContext) {
  // Iterative, so hostile nesting cannot exhaust the stack.
  constexpr unsigned kFlags =
      rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag;
  TStreamHandler handler(aReader, aTarget, aContext, aSource);
  rapidjson::GenericInsituStringStream<TEncoding> stream(aSource.Data());
  rapidjson::GenericReader<TEncoding, TEncoding> reader;
  const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, handler);
  if (!result) return result.Code() == rapidjson::kParseErrorNumberTooBig ? TReadResult::eNumberTooBig
                                                                          : TReadResult::eNotAnObject;
  return TReadResult::eRead;
}

}  // namespace

bool JsonStreamRead(const QString& aText, const TJsonContainerReader& aReader, const std::function<void*()>& aStart,
                    const TJsonReadContext& aContext) {
  // As with a document: most texts are read as they are; one that escapes a
  // surrogate, or stops at a number beyond the parser's range, is prepared
  // and read again.
  if (const auto source = TJsonSourceText::AsItIs(aText)) {
    const TReadResult result = ReadOnce(*source, aReader, aStart(), aContext);
    if (result != TReadResult::eNumberTooBig) return result == TReadResult::eRead;
  }
  TJsonSourceText prepared(aText);
  return ReadOnce(prepared, aReader, aStart(), aContext) == TReadResult::eRead;
}
