#include <gtest/gtest.h>

#include "comm/Vantiro2014CommunicationJson.h"

namespace {

using TInfo = TVantiro2014CommunicationEventReplicatorInfoRecord;

QString Element(const QString& aId, const QString& aExtra = {}) {
  return R"({"ReplicatorId":")" + aId +
         R"(","ApplicationName":"App","Enabled":true,"NumberSettings":{"AreaCode":"20"},"NotificationTemplate":{},)"
         R"("DatasourceFields":[],"DatasourceSettings":{},"Scripts":[],"WizardSettings":{},"RecordCount":5)" +
         aExtra + "}";
}

void ExpectBlank(const TInfo& aRecord) {
  EXPECT_TRUE(aRecord.ReplicatorId.isEmpty());
  EXPECT_TRUE(aRecord.ApplicationName.isEmpty());
  EXPECT_FALSE(aRecord.Enabled);
  EXPECT_TRUE(aRecord.NumberSettings.isEmpty());
  EXPECT_EQ(aRecord.RecordCount, 0);
}

TEST(CodecHostileInput, TextThatIsNotAnObjectGivesInitialRecords) {
  const char* texts[] = {"", "not json", "{", "[]", "\"s\"", "5", "null", "{\"a\":1} trailing", "{\"a\":}", "\xFF\xFE"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const auto list = EventReplicatorListResultRecordFromJson(QString::fromLatin1(text));
    EXPECT_TRUE(list.InfoRecords.isEmpty());
    EXPECT_EQ(list.ServerTime, 0);
    const auto script = ScriptRecordFromJson(QString::fromLatin1(text));
    EXPECT_FALSE(script.Primary);  // the initial record, not one read from an object
    EXPECT_TRUE(EventGetTokenResultRecordFromJson(QString::fromLatin1(text)).SecurityToken.isEmpty());
    EXPECT_TRUE(IdentifierValueArrayFromJson(QString::fromLatin1(text)).isEmpty());
  }
}

TEST(CodecHostileInput, ListReadingEndsAtTheFaultyElement) {
  struct TCase {
    const char* Name;
    QString Faulty;
    bool PartlyFilled;  // the faulty element holds what was read before the fault
  };
  const TCase cases[] = {
      {"not an object", "42", false},
      {"missing Scripts", R"({"ReplicatorId":"bad","NumberSettings":{},"NotificationTemplate":{},)"
                          R"("DatasourceFields":[],"DatasourceSettings":{},"WizardSettings":{}})",
       true},
      {"missing NumberSettings", R"({"ReplicatorId":"bad"})", true},
      {"Scripts not an array", Element("bad").replace(R"("Scripts":[])", R"("Scripts":{})"), true},
      {"script element not an object", Element("bad").replace(R"("Scripts":[])", R"("Scripts":[{},7])"), true},
      {"count beyond 32 bits", Element("bad", R"(,"RecordCount":2147483648)").replace(R"("RecordCount":5,)", ""), true},
      {"fractional count", Element("bad", R"(,"RecordCount":1.5)").replace(R"("RecordCount":5,)", ""), true},
      {"keystroke beyond 32 bits",
       Element("bad").replace(R"("Scripts":[])", R"("Scripts":[{"Keystrokes":[{"VirtualKey":99999999999}]}])"), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString text = R"({"InfoRecords":[)" + Element("a") + "," + c.Faulty + "," + Element("c") +
                         R"(],"ServerTime":"2024-02-29 12:00:00"})";
    const auto list = EventReplicatorListResultRecordFromJson(text);
    ASSERT_EQ(list.InfoRecords.size(), 3);
    EXPECT_EQ(list.InfoRecords[0].ReplicatorId, "a");
    EXPECT_EQ(list.InfoRecords[0].RecordCount, 5);
    EXPECT_EQ(GetIdentifierValue(list.InfoRecords[0].NumberSettings, "AreaCode").Text(), "20");
    if (c.PartlyFilled) {
      EXPECT_EQ(list.InfoRecords[1].ReplicatorId, "bad");
    } else {
      ExpectBlank(list.InfoRecords[1]);
    }
    ExpectBlank(list.InfoRecords[2]);
    EXPECT_EQ(list.ServerTime, 0);  // reading ended before it
  }
}

TEST(CodecHostileInput, MissingInfoRecordsGiveAnEmptyList) {
  EXPECT_TRUE(EventReplicatorListResultRecordFromJson(R"({"ServerTime":"2024-02-29 12:00:00"})").InfoRecords.isEmpty());
  EXPECT_TRUE(EventReplicatorListResultRecordFromJson(R"({"InfoRecords":{}})").InfoRecords.isEmpty());
}

TEST(CodecHostileInput, StandaloneScriptKeepsWhatWasReadBeforeAFault) {
  const auto script =
      ScriptRecordFromJson(R"({"Name":"n","WebPage":"w","Keystrokes":[{"VirtualKey":13},{"VirtualKey":-2147483649}],"XmlApplication":"x"})");
  EXPECT_EQ(script.Name, "n");
  EXPECT_EQ(script.KeyStrokes.size(), 2);
  EXPECT_EQ(script.KeyStrokes[0].VirtualKey, 13u);
  EXPECT_EQ(script.WebPage, "w");            // read before the keystrokes
  EXPECT_TRUE(script.XmlApplication.isEmpty());  // after them: never reached
}

TEST(CodecHostileInput, DeepNestingNeitherCrashesNorBlocksReading) {
  const int depth = 200000;
  const QString nested = QString(depth, u'[') + QString(depth, u']');
  const QString text = R"({"Name":"n","CallFields":{"Deep":)" + nested + R"(},"WebPage":"w"})";
  const auto script = ScriptRecordFromJson(text);
  EXPECT_EQ(script.Name, "n");
  EXPECT_EQ(script.WebPage, "w");
  ASSERT_EQ(script.CallFields.size(), 1);
  EXPECT_EQ(script.CallFields[0].Value.Text(), "");
  // Unbalanced nesting is simply not JSON.
  EXPECT_TRUE(ScriptRecordFromJson(QString(depth, u'{')).Name.isEmpty());
}

// Shallow texts are parsed one way, deep ones another: around the depth
// where the one gives way to the other, and far past it, a text reads the same.
TEST(CodecHostileInput, ReadsTheSameOnEitherSideOfTheDeepTextsWay) {
  for (int depth : {1, 125, 126, 127, 128, 129, 130, 1000}) {
    SCOPED_TRACE(depth);
    const QString nested = QString(depth, u'[') + QString(depth, u']');
    const auto script = ScriptRecordFromJson(R"({"Name":"n","CallFields":{"Deep":)" + nested +
                                             R"(,"After":"a"},"WebPage":"w","Keystrokes":[{"VirtualKey":13}]})");
    EXPECT_EQ(script.Name, "n");
    EXPECT_EQ(script.WebPage, "w");
    ASSERT_EQ(script.CallFields.size(), 2);
    EXPECT_EQ(script.CallFields[1].Value.Text(), "a");
    ASSERT_EQ(script.KeyStrokes.size(), 1);
    EXPECT_EQ(script.KeyStrokes[0].VirtualKey, 13u);
  }
}

TEST(CodecHostileInput, VeryLongStringsArriveWhole) {
  const QString longText(4 * 1024 * 1024, u'x');
  const auto script = ScriptRecordFromJson(R"({"Name":")" + longText + R"("})");
  EXPECT_EQ(script.Name.size(), longText.size());
  TScriptRecord written;
  written.WebPage = longText;
  EXPECT_EQ(ScriptRecordFromJson(ScriptRecordToJson(written)).WebPage, longText);
}

TEST(CodecHostileInput, EscapesAndSurrogatesReadBack) {
  const auto script = ScriptRecordFromJson(R"({"Name":"S\u00fcd\/Nord \uD83D\uDE00 \"q\" \\"})");
  EXPECT_EQ(script.Name, QString::fromUtf8("S\u00FCd/Nord \xF0\x9F\x98\x80 \"q\" \\"));
  // A lone surrogate escape is that code unit, as the writer means it.
  EXPECT_EQ(ScriptRecordFromJson(R"({"Name":"\uD83D"})").Name, QString(QChar(0xD83D)));
}

// Texts are UTF-16 code units, and not every sequence of them is valid
// Unicode; whatever the writer writes must read back the same.
TEST(CodecHostileInput, LoneSurrogatesRoundTrip) {
  const QString texts[] = {QString(QChar(0xD800)), QString(QChar(0xDFFF)) + "tail",
                           "x" + QString(QChar(0xDE00)) + QString(QChar(0xD83D)) + "y",
                           QString(QChar(0xD83D)) + "\\uDE00"};
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toUtf8().toHex().toStdString());
    const TIdentifierValueArray list = {{text, text}, {"After", "a"}};
    EXPECT_EQ(IdentifierValueArrayFromJson(IdentifierValueArrayToJson(list)), list);
    TScriptRecord script;
    script.Name = text;
    script.KeyStrokes = {{0, 65, text}};
    script.CallFields = {{"Caller name", text}};
    const TScriptRecord read = ScriptRecordFromJson(ScriptRecordToJson(script));
    EXPECT_EQ(read.Name, text);
    ASSERT_EQ(read.KeyStrokes.size(), 1);
    EXPECT_EQ(read.KeyStrokes[0].ExtraValue, text);
    EXPECT_EQ(read.CallFields, script.CallFields);
  }
}

// A number the double range cannot hold spoils only itself: the other
// members are read, and an identifier/value list keeps its text.
TEST(CodecHostileInput, NumbersBeyondTheDoubleRangeLeaveTheRestReadable) {
  struct TCase {
    const char* Name;
    const char* Number;
  };
  const TCase cases[] = {{"exponent", "1e400"},
                         {"negative with fraction", "-12.5E+999"},
                         {"long exponent", "1e0000000000400"},
                         {"integer digits", nullptr}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString number = c.Number ? QString::fromLatin1(c.Number) : "1" + QString(330, u'0');
    EXPECT_EQ(IdentifierValueArrayFromJson(R"({"A":"a","Big":)" + number + R"(,"B":true})"),
              TIdentifierValueArray({{"A", "a"}, {"Big", number}, {"B", true}}));
    const TScriptRecord script =
        ScriptRecordFromJson(R"({"Name":"n","LastModified":)" + number + R"(,"WebPage":"w"})");
    EXPECT_EQ(script.Name, "n");
    EXPECT_EQ(script.LastModified, 0);
    EXPECT_EQ(script.WebPage, "w");
    const auto token = EventGetTokenResultRecordFromJson(R"({"SecurityToken":"t","Unknown":[)" + number +
                                                         R"(],"Email":"e@x"})");
    EXPECT_EQ(token.SecurityToken, "t");
    EXPECT_EQ(token.Email, "e@x");
  }
}

}  // namespace
