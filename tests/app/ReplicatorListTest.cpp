#include <gtest/gtest.h>

#include <random>

#include "app/cloud/ReplicatorList.h"
#include "app/cloud/ScriptTrigger.h"

namespace {

TReplicatorInfoRecord Recognition(const QString& aId, const QString& aName, bool aEnabled = true) {
  TReplicatorInfoRecord record;
  record.ReplicatorId = aId;
  record.ApplicationName = aName;
  record.Enabled = aEnabled;
  return record;
}

QStringList Names(const TReplicatorList& aList) {
  QStringList names;
  for (const auto& record : aList.Records()) names.append(record.ApplicationName);
  return names;
}

TEST(ReplicatorList, SortedByNameWithoutRegardToCase) {
  TReplicatorList list;
  list.Apply({Recognition("1", "zeta"), Recognition("2", "Alpha"), Recognition("3", "beta"), Recognition("4", "_x"),
              Recognition("5", "ALPHA")});
  // Code-unit order of the lower-cased names: "_" sorts before the letters.
  EXPECT_EQ(Names(list), QStringList({"_x", "Alpha", "ALPHA", "beta", "zeta"}));
  EXPECT_EQ(list.IdAt(0), "4");
  EXPECT_EQ(list.IdAt(5), "");
  EXPECT_EQ(list.IdAt(-1), "");
  EXPECT_EQ(list.Record("3").ApplicationName, "beta");
  EXPECT_EQ(list.Record("missing").RecordCount, -1);  // the initial record
}

QStringList Ids(const TReplicatorList& aList) {
  QStringList ids;
  for (const auto& record : aList.Records()) ids.append(record.ReplicatorId);
  return ids;
}

// The order the windows have always shown: every pair exchanged when out of order.
QStringList ExchangeSortedIds(TVantiro2014CommunicationEventReplicatorInfoRecordArray aRecords) {
  for (qsizetype i = 0; i + 1 < aRecords.size(); ++i)
    for (qsizetype j = i + 1; j < aRecords.size(); ++j)
      if (aRecords[i].ApplicationName.toLower().compare(aRecords[j].ApplicationName.toLower()) > 0)
        std::swap(aRecords[i], aRecords[j]);
  QStringList ids;
  for (const auto& record : aRecords) ids.append(record.ReplicatorId);
  return ids;
}

TEST(ReplicatorList, AlikeNamesKeepTheExchangeOrder) {
  TReplicatorList list;
  // Not the listed order: the exchange with "a" moves the first "b" behind the second.
  list.Apply({Recognition("b1", "b"), Recognition("b2", "B"), Recognition("a", "a")});
  EXPECT_EQ(Ids(list), QStringList({"a", "b2", "b1"}));
}

TEST(ReplicatorList, SortedAsByExchangesForAnyList) {
  const QStringList names = {"a", "A", "b", "B", "_", "\u00e4", "\u00c4", "ab", "aB", "Recognition 1"};
  std::mt19937 random(20270105);
  for (int round = 0; round < 300; ++round) {
    TVantiro2014CommunicationEventReplicatorInfoRecordArray records;
    const int count = int(random() % 12);
    // Every other round has names few enough to repeat, the rest mostly distinct ones.
    for (int i = 0; i < count; ++i) {
      const QString name = round % 2 ? names[int(random() % 4)] : names[int(random() % names.size())] + QString::number(random() % 50);
      records.append(Recognition(QString::number(i), name));
    }
    SCOPED_TRACE(round);
    TReplicatorList list;
    list.Apply(records);
    EXPECT_EQ(Ids(list), ExchangeSortedIds(records));
  }
}

TEST(ReplicatorList, WhatCountsAsAChange) {
  TReplicatorInfoRecord scripts = Recognition("DefaultScripts", "Scripts");
  scripts.Scripts = {{}, {}};
  scripts.Scripts[0].Name = "A";
  const TVantiro2014CommunicationEventReplicatorInfoRecordArray base = {Recognition("1", "One"), Recognition("2", "Two"),
                                                                        scripts};
  struct TCase {
    const char* Name;
    std::function<void(TVantiro2014CommunicationEventReplicatorInfoRecordArray&)> Edit;
    bool Changed;
    QString NewId;
  };
  const TCase cases[] = {
      {"same", [](auto&) {}, false, ""},
      {"other order", [](auto& a) { std::swap(a[0], a[1]); }, false, ""},
      {"renamed", [](auto& a) { a[0].ApplicationName = "Uno"; }, true, ""},
      {"disabled", [](auto& a) { a[1].Enabled = false; }, true, ""},
      {"other record count only", [](auto& a) { a[1].RecordCount = 99; }, false, ""},
      {"added", [](auto& a) { a.insert(1, Recognition("9", "Nine")); }, true, "9"},
      {"removed", [](auto& a) { a.removeAt(0); }, true, ""},
      {"unlinked script renamed", [](auto& a) { a[2].Scripts[1].Name = "B"; }, true, ""},
      {"unlinked script disabled", [](auto& a) { a[2].Scripts[0].Enabled = false; }, true, ""},
      {"unlinked script added", [](auto& a) { a[2].Scripts.append(TVantiro2014CommunicationReplicatorScriptRecord()); }, true, ""},
      {"recognition's script renamed", [](auto& a) { a[0].Scripts = {{}}; }, false, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReplicatorList list;
    list.Apply(base);
    auto next = base;
    c.Edit(next);
    const auto result = list.Apply(next);
    EXPECT_EQ(result.Changed, c.Changed);
    EXPECT_EQ(result.NewId, c.NewId);
    EXPECT_EQ(list.Count(), next.size());
  }
}

TEST(ReplicatorList, LocalSettingsReplaceOnlyTheLocalMarker) {
  TReplicatorInfoRecord local = Recognition("L", "Local");
  local.DatasourceSettings = {{"Source", "Local"}};
  TReplicatorInfoRecord cloud = Recognition("C", "Cloud");
  cloud.DatasourceSettings = {{"Url", "https://crm.example"}};
  TReplicatorList list;
  list.Apply({local, cloud});
  list.MergeLocalSettings({R"(L={"FileName":"/data/c.csv","Header":true})", R"(C={"Url":"x"})", "broken"});
  const auto merged = list.Record("L").DatasourceSettings;
  EXPECT_EQ(GetIdentifierValue(merged, "FileName").Text(), "/data/c.csv");
  EXPECT_TRUE(GetIdentifierValue(merged, "Header").Boolean());
  EXPECT_EQ(GetIdentifierValue(list.Record("C").DatasourceSettings, "Url").Text(), "https://crm.example");
}

TEST(ReplicatorList, OtherComputers) {
  TReplicatorInfoRecord mine = Recognition("1", "Mine");
  mine.CreatorComputerName = "PC1";
  TReplicatorInfoRecord theirsDisabled = Recognition("2", "Theirs", false);
  theirsDisabled.CreatorComputerName = "PC2";
  TReplicatorList list;
  list.Apply({mine, theirsDisabled});
  EXPECT_FALSE(list.HasEnabledFromOtherComputer("PC1"));
  TReplicatorInfoRecord theirs = Recognition("3", "Theirs too");
  theirs.CreatorComputerName = "PC2";
  list.Apply({mine, theirsDisabled, theirs});
  EXPECT_TRUE(list.HasEnabledFromOtherComputer("PC1"));
}

TEST(TestCallFields, AScriptAsksOnlyForTheFieldsItUses) {
  TVantiro2014CommunicationReplicatorScriptRecord script;
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenApplication;
  EXPECT_TRUE(TScriptTrigger::CallFieldsUsedByScript(script).isEmpty());
  script.ApplicationArguments = "--call #(CALLER NUMBER) --name #(Caller name)";
  script.WebPage = "https://x.example/?ddi=#(ddi number)&start=#(Start time)";
  script.KeyStrokes = {{0, 184, "#(Device name)"}};
  EXPECT_EQ(TScriptTrigger::CallFieldsUsedByScript(script),
            QStringList({"Caller number", "Caller name", "Device name", "Ddi number"}));
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeCSD;  // keystrokes do not count for CSD scripts
  EXPECT_EQ(TScriptTrigger::CallFieldsUsedByScript(script),
            QStringList({"Caller number", "Caller name", "Ddi number"}));
}

}  // namespace
