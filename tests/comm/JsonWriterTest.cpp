#include <gtest/gtest.h>

#include "comm/JsonWriter.h"

namespace {

TEST(JsonWriter, RealsInGeneralFormatWith15Digits) {
  struct TCase {
    double Value;
    const char* Text;
  };
  const TCase cases[] = {
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {1, "1"},
      {100, "100"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {0.000015, "1.5E-5"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1e20, "1E20"},
      {45351.5, "45351.5"},
      {45351.123456789, "45351.123456789"},
      {-0.00001, "-1E-5"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TJsonWriter::RealText(c.Value), c.Text);
  }
}

TEST(JsonWriter, EscapesToPureAscii) {
  TJsonWriter writer;
  writer.BeginArray();
  writer.String(u"S\u00FCd/Nord");
  writer.String(u"\b\t\n\f\r\"\\\u0001\u007F\u20AC");
  writer.String(QString::fromUtf8("\xF0\x9F\x98\x80"));  // outside the BMP: two escapes
  writer.EndArray();
  EXPECT_EQ(writer.Text(),
            "[\"S\\u00FCd\\/Nord\",\"\\b\\t\\n\\f\\r\\\"\\\\\\u0001\x7F\\u20AC\",\"\\uD83D\\uDE00\"]");
}

// Plain runs are looked at and copied several units a step: a unit to escape
// is found wherever it falls in such a step, and the runs around it are whole.
TEST(JsonWriter, EscapesAUnitAtEveryPlaceOfALongText) {
  const struct {
    char16_t Unit;
    const char* Written;
  } units[] = {{u'"', "\\\""},     {u'/', "\\/"},        {u'\\', "\\\\"},   {u'\n', "\\n"},
               {u'\x01', "\\u0001"}, {u'\x1F', "\\u001F"}, {u'\xFC', "\\u00FC"}, {u'\x8000', "\\u8000"},
               {u'\xFFFF', "\\uFFFF"}, {u'\x7F', "\x7F"},     {u' ', " "},          {u'~', "~"}};
  for (const auto& unit : units) {
    for (int at = 0; at < 40; ++at) {
      SCOPED_TRACE(std::string(unit.Written) + " at " + std::to_string(at));
      const QString text = QString(at, u'a') + QChar(unit.Unit) + QString(40 - at, u'b');
      TJsonWriter writer;
      writer.String(text);
      EXPECT_EQ(writer.Text(), u'"' + QString(at, u'a') + QLatin1String(unit.Written) + QString(40 - at, u'b') + u'"');
    }
  }
}

TEST(JsonWriter, MembersLeaveOutTheirDefaults) {
  TJsonWriter writer;
  writer.BeginObject();
  writer.StringMember(u"S0", "");
  writer.StringMember(u"S", "x");
  writer.IntegerMember(u"I0", 0);
  writer.IntegerMember(u"I", -7);
  writer.RealMember(u"R0", 0.0);
  writer.BooleanMember(u"BTrueDefault", true, true);
  writer.BooleanMember(u"B", false, true);
  writer.Name(u"Nested");
  writer.BeginObject();
  writer.EndObject();
  writer.Name(u"List");
  writer.BeginArray();
  writer.EndArray();
  writer.EndObject();
  EXPECT_EQ(writer.Text(), R"({"S":"x","I":-7,"B":false,"Nested":{},"List":[]})");
  EXPECT_FALSE(writer.Failed());
}

TEST(JsonWriter, KeepsTheFirstFailure) {
  TJsonWriter writer;
  writer.Fail("first");
  writer.Fail("second");
  EXPECT_TRUE(writer.Failed());
  EXPECT_EQ(writer.Error(), "first");
}

}  // namespace
