#include <gtest/gtest.h>

#include "app/cloud/ReplicatorList.h"
#include "platform/CompanionFiles.h"
#include "platform/Autostart.h"
#include "tests/app/CompanionTestSupport.h"

namespace {

const QString kOutlook = QStringLiteral("outlook exporter");
const QString kAutostartName = QStringLiteral("Pelmora Outlook Exporter");

TReplicatorInfoRecord Recognition(const QString& aId, const QString& aType, const QString& aComputer) {
  TReplicatorInfoRecord record;
  record.ReplicatorId = aId;
  record.ApplicationName = aId;
  record.DatasourceType = aType;
  record.CreatorComputerName = aComputer;
  return record;
}

QByteArray ReadAll(const QString& aPath) {
  QFile file(aPath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OutlookExporterControlTest : public TCompanionTest {
 protected:
  void SetUp() override {
    TCompanionTest::SetUp();
    ASSERT_TRUE(StandIn::Install(Exporter()));
  }
  QString Exporter() const { return Companion(TCompanionFiles::kOutlookExporter); }
  int Starts() const { return int(mEvents.count("start OutlookExporter")); }
  static bool Running() { return TOutlookExporterControl::ExporterRunning(); }
  bool Quit() const {
    const auto calls = StandIn::Calls(Exporter());
    return !calls.isEmpty() && calls.last()["Quit"].toBool();
  }

  TOutlookExporterControl mControl{mLauncher, kOutlook, QStringLiteral("THIS-PC"), kAutostartName};
};

// The list as it changes over time: the exporter and its autostart entry follow it.
TEST_F(OutlookExporterControlTest, FollowsTheOutlookRecognitionsOfThisComputer) {
  struct TStep {
    const char* Name;
    TVantiro2014CommunicationEventReplicatorInfoRecordArray Records;
    bool Running;
    int Starts;
  };
  const TStep steps[] = {
      {"created on another computer: not here", {Recognition("a", kOutlook, "OTHER-PC")}, false, 0},
      {"created on this computer: runs and starts with the session",
       {Recognition("a", kOutlook, "OTHER-PC"), Recognition("b", kOutlook, "THIS-PC"),
        Recognition("c", "csv/text file", "THIS-PC")},
       true, 1},
      {"listed again: the running one is not started twice",
       {Recognition("b", kOutlook, "THIS-PC"), Recognition("c", "csv/text file", "THIS-PC")}, true, 1},
      {"deleted: stops, and no longer starts with the session", {Recognition("c", "csv/text file", "THIS-PC")}, false,
       1},
  };
  TReplicatorList list;
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    list.Apply(step.Records);
    mControl.CheckOutlookExporter(list);
    EXPECT_EQ(Starts(), step.Starts);
    if (step.Running) {
      EXPECT_TRUE(StandIn::WaitUntil([] { return Running(); }));
      EXPECT_TRUE(ReadAll(AutostartEntryFile(kAutostartName)).contains("\nExec=\"" + Exporter().toUtf8() + "\"\n"));
    } else {
      EXPECT_TRUE(StandIn::WaitUntil([] { return !Running(); }));
      EXPECT_FALSE(QFileInfo::exists(AutostartEntryFile(kAutostartName)));
    }
  }
  EXPECT_TRUE(Quit());
}

// The wizard's start runs the exporter but leaves the autostart entry as it is.
TEST_F(OutlookExporterControlTest, TheWizardsStartLeavesAutostartAlone) {
  ASSERT_TRUE(WriteAutostartEntry(kAutostartName, "/somewhere/else"));
  const QByteArray before = ReadAll(AutostartEntryFile(kAutostartName));
  mControl.UpdateOutlookExporter(true, false);
  EXPECT_TRUE(StandIn::WaitUntil([] { return Running(); }));
  mControl.UpdateOutlookExporter(true, false);
  EXPECT_EQ(Starts(), 1);
  mControl.UpdateOutlookExporter(false, false);
  EXPECT_TRUE(StandIn::WaitUntil([this] { return Quit(); }));
  EXPECT_EQ(ReadAll(AutostartEntryFile(kAutostartName)), before);
}

TEST_F(OutlookExporterControlTest, AMissingExporterIsNotStarted) {
  ASSERT_TRUE(QFile::remove(Exporter()));
  mControl.UpdateOutlookExporter(true, true);
  EXPECT_EQ(Starts(), 0);
  EXPECT_FALSE(QFileInfo::exists(AutostartEntryFile(kAutostartName)));
  EXPECT_TRUE(mLog.isEmpty());
}

}  // namespace
