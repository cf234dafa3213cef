#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

// The text a JSON document is parsed from in place, made ready for the parser:
//  - it starts with a blank, so the unit before any value's text lies inside
//    it: a string's text follows its opening quote, a number's never does;
//  - every \u escape of a surrogate is the code unit itself, so a lone
//    surrogate (which the writer writes as it is) reads back instead of
//    making the whole document unreadable;
//  - a number the parser would refuse as beyond the double range stands in
//    as a plain number of the same length until the parse is over, then gets
//    its own text back, so it is a number with its own text like any other.
class TJsonSourceText {
 public:
  explicit TJsonSourceText(const QString& aText);
  // The text copied as it is, after the blank: all most texts need. Nothing
  // when it escapes a surrogate; a number the parser refuses makes the parse
  // fail, and the caller prepares the text then.
  static std::unique_ptr<TJsonSourceText> AsItIs(const QString& aText);

  // The prepared text, ending in a zero unit.
  char16_t* Data() { return mText.get(); }
  // Puts the refused numbers' own texts back; call once the parse is over.
  void RestoreNumbers();
  // During the parse: the own text of the number the parser read at aText.
  QStringView NumberText(const char16_t* aText, qsizetype aLength) const;

 private:
  struct TStandIn {
    std::size_t Position;
    std::u16string Number;
  };

  TJsonSourceText() = default;
  void CopyNumber(const char16_t*& aIn, const char16_t* aEnd, char16_t*& aOut);

  std::unique_ptr<char16_t[]> mText;
  std::vector<TStandIn> mStandIns;
};
