#include "comm/JsonStreamReader.h"

#include <array>
#include <memory>
#include <vector>

#include "comm/JsonReader.h"
#include "comm/JsonSourceText.h"
#include "comm/JsonStringScan.h"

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

enum class TRoot { eObject, eAnyValue };

// Hands the parser's events to the readers of the containers it is in. A
// container no reader wants is passed over by counting its depth, so hostile
// nesting costs neither stack nor frames.
class TStreamHandler : public rapidjson::BaseReaderHandler<TEncoding, TStreamHandler> {
 public:
  TStreamHandler(const TJsonContainerReader& aReader, void* aTarget, TRoot aRoot, const TJsonReadContext& aContext,
                 const TJsonSourceText& aSource, int aDepthLimit)
      : mRoot{&aReader, aTarget}, mContext(aContext), mSource(aSource), mDepthLimit(aDepthLimit) {
    // The top-level value of any kind is an element of the reader's own frame.
    if (aRoot == TRoot::eAnyValue) Push(mRoot);
  }

  // Ends the frame a top level of any kind was read in.
  void EndDocument() {
    if (mFrames.size() == 1) mFrames.back().Reader->End(mFrames.back(), mContext);
  }

  // The parse was stopped at the depth limit.
  bool TooDeep() const { return mTooDeep; }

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
    if (mDepthLimit > 0 && int(mFrames.size()) + mSkipDepth >= mDepthLimit) {
      mTooDeep = true;
      return false;
    }
    if (mSkipDepth > 0) {
      ++mSkipDepth;
      return true;
    }
    if (mFrames.empty()) {
      // The parser itself refuses anything after the top-level value.
      if (!aIsObject) return false;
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
    TJsonFrame& frame = mFrames.back();
    LastCount(frame.Reader) = frame.Count;
    const bool faulted = frame.Reader->End(frame, mContext);
    mFrames.pop_back();
    if (!mFrames.empty()) mFrames.back().Reader->Closed(mFrames.back(), faulted);
    return true;
  }

  void Push(const TJsonNested& aNested) {
    TJsonFrame& frame = mFrames.emplace_back();
    frame.Reader = aNested.Reader;
    frame.Target = aNested.Target;
    frame.Expected = LastCount(aNested.Reader);
  }

  // A read meets only a few readers; one whose place another took just goes without.
  int& LastCount(const TJsonContainerReader* aReader) {
    TLastCount& last = mLastCounts[(reinterpret_cast<quintptr>(aReader) >> 4) % mLastCounts.size()];
    if (last.Reader != aReader) last = {aReader, 0};
    return last.Count;
  }

  const TJsonNested mRoot;
  const TJsonReadContext& mContext;
  const TJsonSourceText& mSource;
  std::vector<TJsonFrame> mFrames;
  struct TLastCount {
    const TJsonContainerReader* Reader = nullptr;
    int Count = 0;
  };
  std::array<TLastCount, 32> mLastCounts{};
  const int mDepthLimit;  // 0: none
  int mSkipDepth = 0;
  bool mTooDeep = false;
};

enum class TReadResult { eRead, eNotAnObject, eNumberTooBig, eTooDeep };

// The parser's own recursion is the quicker; it is used only as deep as this,
// which any thread's stack holds, and a deeper text is read again iteratively.
constexpr int kRecursionDepthLimit = 128;

template <bool kIterative>
TReadResult ReadOnce(TJsonSourceText& aSource, const TJsonContainerReader& aReader, void* aTarget, TRoot aRoot,
                     const TJsonReadContext& aContext) {
  constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag |
                              (kIterative ? rapidjson::kParseIterativeFlag : 0);
  TStreamHandler handler(aReader, aTarget, aRoot, aContext, aSource, kIterative ? 0 : kRecursionDepthLimit);
  rapidjson::GenericInsituStringStream<TEncoding> stream(aSource.Data());
  rapidjson::GenericReader<TEncoding, TEncoding> reader;
  const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, handler);
  if (handler.TooDeep()) return TReadResult::eTooDeep;
  if (!result) return result.Code() == rapidjson::kParseErrorNumberTooBig ? TReadResult::eNumberTooBig
                                                                          : TReadResult::eNotAnObject;
  handler.EndDocument();
  return TReadResult::eRead;
}

}  // namespace

namespace {

bool Read(const QString& aText, const TJsonContainerReader& aReader, const std::function<void*()>& aStart, TRoot aRoot,
          const TJsonReadContext& aContext) {
  // As with a document: most texts are read as they are; one that escapes a
  // surrogate, or stops at a number beyond the parser's range, is prepared
  // and read again. Each read parses its own copy in place.
  for (const bool prepared : {false, true}) {
    for (const bool iterative : {false, true}) {
      const std::unique_ptr<TJsonSourceText> source =
          prepared ? std::make_unique<TJsonSourceText>(aText) : TJsonSourceText::AsItIs(aText);
      if (!source) break;
      const TReadResult result = iterative ? ReadOnce<true>(*source, aReader, aStart(), aRoot, aContext)
                                           : ReadOnce<false>(*source, aReader, aStart(), aRoot, aContext);
      if (result == TReadResult::eTooDeep) continue;
      if (result == TReadResult::eNumberTooBig && !prepared) break;
      return result == TReadResult::eRead;
    }
  }
  return false;
}

}  // namespace

bool JsonStreamRead(const QString& aText, const TJsonContainerReader& aReader, const std::function<void*()>& aStart,
                    const TJsonReadContext& aContext) {
  return Read(aText, aReader, aStart, TRoot::eObject, aContext);
}

bool JsonStreamReadValue(const QString& aText, const TJsonContainerReader& aReader,
                         const std::function<void*()>& aStart) {
  return Read(aText, aReader, aStart, TRoot::eAnyValue, {});
}
