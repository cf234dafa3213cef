#include <gtest/gtest.h>

#include <functional>

#include "comm/Vantiro2014CommunicationJson.h"

// Records are read as the text streams past, yet they must come out as if
// each member had been looked up in the reader's own order: the first member
// of a name counts, and a fault keeps what that order lists before it
// whatever the order of the text.
namespace {

struct TScriptCase {
  const char* Name;
  const char* Json;
  std::function<void(const TScriptRecord&)> Expect;
};

TEST(CodecMemberOrder, ScriptReadsAsIfLookedUpInTurn) {
  const TScriptCase cases[] = {
      {"a fault keeps the members listed before it, though the text has them after",
       R"({"XmlApplication":"x","Keystrokes":[{"VirtualKey":99999999999}],"Name":"n","Primary":false})",
       [](const TScriptRecord& aScript) {
         EXPECT_EQ(aScript.Name, "n");
         EXPECT_FALSE(aScript.Primary);
         EXPECT_EQ(aScript.KeyStrokes.size(), 1);
         EXPECT_TRUE(aScript.XmlApplication.isEmpty());
         EXPECT_FALSE(aScript.AutoExecute);
       }},
      {"members listed after a fault keep a new record's values",
       R"({"Keystrokes":[{"Modifiers":1.5}],"XmlSkipKeys":true,"LastModified":3,"AutoExecute":true})",
       [](const TScriptRecord& aScript) {
         EXPECT_FALSE(aScript.XmlSkipKeys);
         EXPECT_EQ(aScript.LastModified, 0);
         EXPECT_FALSE(aScript.AutoExecute);
         EXPECT_TRUE(aScript.Primary);  // listed before the keystrokes: its read default
       }},
      {"the first member of a name counts, even of another type",
       R"({"Name":"a","Name":"b","Primary":5,"Primary":false,"WebPage":null,"WebPage":"w"})",
       [](const TScriptRecord& aScript) {
         EXPECT_EQ(aScript.Name, "a");
         EXPECT_TRUE(aScript.Primary);
         EXPECT_TRUE(aScript.WebPage.isEmpty());
       }},
      {"an object or array where a value belongs reads as an absent member",
       R"({"Enabled":{"x":false},"Primary":[false],"ScriptType":{"t":"FindApplication"},"Name":["n"]})",
       [](const TScriptRecord& aScript) {
         EXPECT_TRUE(aScript.Enabled);
         EXPECT_TRUE(aScript.Primary);
         EXPECT_EQ(aScript.ScriptType, eVantiro2014CommunicationReplicatorScriptTypeNone);
         EXPECT_TRUE(aScript.Name.isEmpty());
       }},
      {"the current spelling wins over an older one before it",
       R"({"KeyStrokes":[{"VirtualKey":13}],"Keystrokes":[{"VirtualKey":9}]})",
       [](const TScriptRecord& aScript) {
         ASSERT_EQ(aScript.KeyStrokes.size(), 1);
         EXPECT_EQ(aScript.KeyStrokes[0].VirtualKey, 9u);
       }},
      {"the current spelling of another type still hides the older one",
       R"({"Keystrokes":"none","KeyStrokes":[{"VirtualKey":13}]})",
       [](const TScriptRecord& aScript) { EXPECT_TRUE(aScript.KeyStrokes.isEmpty()); }},
      {"a fault in an older spelling the current one replaces is no fault",
       R"({"KeyStrokes":[{"VirtualKey":1e20}],"Keystrokes":[{"VirtualKey":13}],"XmlApplication":"x"})",
       [](const TScriptRecord& aScript) {
         ASSERT_EQ(aScript.KeyStrokes.size(), 1);
         EXPECT_EQ(aScript.KeyStrokes[0].VirtualKey, 13u);
         EXPECT_EQ(aScript.XmlApplication, "x");
       }},
      {"members inside an unknown member are not the script's",
       R"({"Unknown":{"Name":"inner","Keystrokes":[1],"Deep":[[{"Name":"deeper"}]]},"Name":"n"})",
       [](const TScriptRecord& aScript) {
         EXPECT_EQ(aScript.Name, "n");
         EXPECT_TRUE(aScript.KeyStrokes.isEmpty());
       }},
      {"a text that breaks off gives the initial record", R"({"Name":"n","WebPage":"w","Keystrokes":[{)",
       [](const TScriptRecord& aScript) {
         EXPECT_TRUE(aScript.Name.isEmpty());
         EXPECT_FALSE(aScript.Primary);
       }},
  };
  for (const TScriptCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Expect(ScriptRecordFromJson(QString::fromUtf8(c.Json)));
  }
}

using TInfoRecord = TVantiro2014CommunicationEventReplicatorInfoRecord;

QString Info(const QString& aMembers) {
  return R"({"NumberSettings":{},"NotificationTemplate":{},"DatasourceFields":[],"DatasourceSettings":{},)"
         R"("Scripts":[],"WizardSettings":{})" +
         aMembers + "}";
}

TEST(CodecMemberOrder, AnIdGoesByItsIntegrationOnlyWhenItHasNoneOfItsOwn) {
  struct TCase {
    const char* Name;
    const char* Members;
    const char* Id;
  } const cases[] = {
      {"own id after the integration's", R"(,"IntegrationGuid":"g","ReplicatorId":"r")", "r"},
      {"own id before the integration's", R"(,"ReplicatorId":"r","IntegrationGuid":"g")", "r"},
      {"empty own id after the integration's", R"(,"IntegrationGuid":"g","ReplicatorId":"")", "g"},
      {"own id that is a number", R"(,"ReplicatorId":7,"IntegrationGuid":"g")", "g"},
      {"a second own id does not count", R"(,"ReplicatorId":"","ReplicatorId":"r2","IntegrationGuid":"g")", "g"},
      {"neither", R"(,"ApplicationName":"a")", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto list = EventReplicatorListResultRecordFromJson(R"({"InfoRecords":[)" + Info(c.Members) + "]}");
    ASSERT_EQ(list.InfoRecords.size(), 1);
    EXPECT_EQ(list.InfoRecords[0].ReplicatorId, c.Id);
  }
}

TEST(CodecMemberOrder, AListFaultEndsTheListWhereverItsTimeStands) {
  const QString faulty = Info(R"(,"ReplicatorId":"bad","RecordCount":0.5)");
  const QString text = R"({"ServerTime":"2024-02-29 12:00:00","InfoRecords":[)" + Info(R"(,"ReplicatorId":"a")") +
                       "," + faulty + "," + Info(R"(,"ReplicatorId":"c")") + "]}";
  const auto list = EventReplicatorListResultRecordFromJson(text);
  ASSERT_EQ(list.InfoRecords.size(), 3);
  EXPECT_EQ(list.InfoRecords[1].ReplicatorId, "bad");
  EXPECT_EQ(list.InfoRecords[1].RecordCount, -1);  // the fault itself: never read
  EXPECT_TRUE(list.InfoRecords[2].ReplicatorId.isEmpty());
  EXPECT_EQ(list.InfoRecords[2].RecordCount, 0);
  EXPECT_EQ(list.ServerTime, 0);
  // Without the fault the time before the records is read.
  EXPECT_DOUBLE_EQ(EventReplicatorListResultRecordFromJson(QString(text).replace("0.5", "5")).ServerTime, 45351.5);
}

// Lists of like records are read with the lengths of the list before in
// mind; records whose lists differ must come out whole all the same.
TEST(CodecMemberOrder, LikeRecordsWithListsOfOtherLengths) {
  QString text = R"({"InfoRecords":[)";
  const int lengths[] = {3, 1, 0, 5, 2, 2};
  for (int length : lengths) {
    QString scripts;
    for (int i = 0; i < length; ++i) scripts += QStringLiteral(R"({"Name":"s%1"},)").arg(i);
    scripts.chop(length ? 1 : 0);
    text += Info(R"(,"ApplicationName":"app")").replace(R"("Scripts":[])", "\"Scripts\":[" + scripts + "]") + ",";
  }
  text.chop(1);
  text += "]}";
  const auto list = ReplicatorListFromReply(text, false);
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->InfoRecords.size(), std::size(lengths));
  for (std::size_t r = 0; r < std::size(lengths); ++r) {
    SCOPED_TRACE(r);
    ASSERT_EQ(list->InfoRecords[qsizetype(r)].Scripts.size(), lengths[r]);
    for (int i = 0; i < lengths[r]; ++i)
      EXPECT_EQ(list->InfoRecords[qsizetype(r)].Scripts[i].Name, QStringLiteral("s%1").arg(i));
  }
  // A reply that breaks off in its second record is no list at all.
  EXPECT_FALSE(ReplicatorListFromReply(text.left(text.indexOf("s0", text.indexOf("s2")) + 1), false).has_value());
}

}  // namespace

namespace {

// Texts of like records are shared by their place in the record: the same
// text at the same place is one string, and texts that change from record to
// record (ids, names, kinds taken in turns) all read back as written.
TEST(CodecMemberOrder, LikeRecordsShareTheirRepeatedTexts) {
  const QString kinds[] = {"csv/text file", "odbc", "excel"};
  QString text = R"({"InfoRecords":[)";
  for (int i = 0; i < 40; ++i)
    text += Info(QStringLiteral(R"(,"ReplicatorId":"id %1","DatasourceType":"%2","TimeZone":"Europe/Amsterdam")")
                     .arg(i)
                     .arg(kinds[i % 3])) +
            (i < 39 ? "," : "");
  text += "]}";
  const auto list = ReplicatorListFromReply(text, false);
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->InfoRecords.size(), 40);
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const TInfoRecord& record = list->InfoRecords[i];
    EXPECT_EQ(record.ReplicatorId, QStringLiteral("id %1").arg(i));
    EXPECT_EQ(record.DatasourceType, kinds[i % 3]);
    EXPECT_EQ(record.TimeZone, "Europe/Amsterdam");
    EXPECT_EQ(record.TimeZone.constData(), list->InfoRecords[0].TimeZone.constData());
  }
}

}  // namespace
