#include <gtest/gtest.h>

#include <QString>

#include "comm/JsonNameTable.h"
#include "comm/JsonSameText.h"

namespace {

// Every name is found at its number whatever it shares with the others
// (length, first and last units, case), and any other name is none of them.
TEST(JsonNameTable, FindsEachNameAndNothingElse) {
  const std::vector<std::u16string_view> names = {
      u"Keystrokes", u"KeyStrokes", u"Name",    u"Nome",         u"",  u"a", u"b", u"ab", u"ba",
      u"ApplicationCaption", u"ApplicationExePath", u"IncludeCallFields", u"IncludeRecognitionFields",
      // alike in every unit the key is made of
      u"abcdXefgh", u"abcdYefgh", u"abcdZefgh"};
  std::vector<std::u16string_view> many = names;
  std::vector<QString> made;
  made.reserve(40);
  for (int i = 0; i < 40; ++i) made.push_back(QStringLiteral("Field%1").arg(i, 2, 10, QLatin1Char('0')));
  for (const QString& name : made) many.push_back(std::u16string_view(reinterpret_cast<const char16_t*>(name.utf16()), std::size_t(name.size())));
  const std::vector<std::u16string_view>* tables[] = {&names, &many};
  for (const auto* table : tables) {
    const TJsonNameTable lookup(*table);
    for (std::size_t i = 0; i < table->size(); ++i) {
      SCOPED_TRACE(QString::fromStdU16String(std::u16string((*table)[i])).toStdString());
      EXPECT_EQ(lookup.Find(QStringView((*table)[i])), int(i));
    }
    for (const char16_t* other : {u"keystrokes", u"KeyStroke", u"Names", u"c", u"Field", u"Field40", u"aa"})
      EXPECT_EQ(lookup.Find(QStringView(other)), -1) << QString::fromUtf16(other).toStdString();
  }
}

}  // namespace

namespace {

// Texts of every length up to well past the widest step, alike or unlike in
// any one unit (the high and the low byte of it).
TEST(JsonSameText, FindsADifferenceAtAnyPlace) {
  for (int length = 0; length <= 40; ++length) {
    QString text;
    for (int i = 0; i < length; ++i) text += QChar(char16_t(0x41 + i % 26));
    const QString copy(text.constData(), text.size());  // other storage, same units
    EXPECT_TRUE(JsonSameText(text, copy)) << length;
    for (int at = 0; at < length; ++at)
      for (const char16_t flip : {char16_t(0x0001), char16_t(0x0100)}) {
        QString other = copy;
        other[at] = QChar(char16_t(other[at].unicode() ^ flip));
        EXPECT_FALSE(JsonSameText(text, other)) << length << " at " << at;
      }
    EXPECT_FALSE(JsonSameText(text, text + u'x')) << length;
  }
}

}  // namespace
