#include <gtest/gtest.h>

#include <QStringList>

#include "comm/pipe/RUCSApi.h"

namespace {

const QString kGuidA = QStringLiteral("{AAAAAAAA-0000-0000-0000-000000000001}");
const QString kGuidB = QStringLiteral("{BBBBBBBB-0000-0000-0000-000000000002}");
const QString kGuidC = QStringLiteral("{CCCCCCCC-0000-0000-0000-000000000003}");

// Every event the message layer raises, written down in order.
class TRecordingApi {
 public:
  TRecordingApi() {
    Api.SetOnAuthMe([this] { Events.append("AuthMe"); });
    Api.SetOnSendSigninData([this] { Events.append("SendSigninData"); });
    Api.SetOnStateChanged([this] { Events.append("StateChanged:" + Api.RUCSSignedInAs()); });
    Api.SetOnShowLogs([this] { Events.append("ShowLogs"); });
    Api.SetOnIntegrationStateChanged(
        [this](const QString& aGuid) { Events.append("IntegrationStateChanged:" + aGuid); });
    Api.SetOnSetLocalDatasourceSettings([this](const QString& aText) { Events.append("LocalSettings:" + aText); });
    Api.SetOnGetDataResponse([this](const QString& aId, const QString& aError, const QString& aResult) {
      Events.append("GetData:" + aId + "|" + aError + "|" + aResult);
    });
    Api.SetOnGetInfoResponse([this](const QString& aId, const QString& aError, const QString& aResult) {
      Events.append("GetInfo:" + aId + "|" + aError + "|" + aResult);
    });
  }

  QString Process(const QString& aMessage) { return Api.ProcessRUCSMessage(aMessage); }
  QString Progress(const QString& aGuid, const QString& aStatus, const QString& aInfo = QString()) {
    return Process(
        QStringLiteral(R"({"Event":"ReplicationProgressEvent","Result":{"IntegrationGuid":"%1","TaskStatus":"%2"%3}})")
            .arg(aGuid, aStatus, aInfo.isEmpty() ? QString() : ",\"ProgressInfo\":" + aInfo));
  }
  QString Status(const QString& aGuid) const { return Api.GetRUCSIntegrationProgressInfo(aGuid).TaskStatus; }
  QStringList Guids() const {
    QStringList guids;
    for (const auto& entry : Api.RUCSIntegrationStates().Entries()) guids.append(entry.first);
    return guids;
  }

  TRUCSApi Api;
  QStringList Events;
};

struct TEventCase {
  const char* Name;
  const char* Message;
  QStringList Events;
};

class RUCSEventKindTest : public ::testing::TestWithParam<TEventCase> {};

// Each kind of the service's messages and what it raises, from a fresh state.
TEST_P(RUCSEventKindTest, RaisesItsEvent) {
  TRecordingApi api;
  EXPECT_EQ(api.Process(QString::fromUtf8(GetParam().Message)), "");
  EXPECT_EQ(api.Events, GetParam().Events);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RUCSEventKindTest,
    ::testing::Values(
        TEventCase{"AuthMe", R"({"Event":"authme"})", {"AuthMe"}},
        TEventCase{"SendSignInData", R"({"Event":"sendsignindata"})", {"SendSigninData"}},
        TEventCase{"SignedIn", R"({"Event":"SignedInEvent","Result":{"Username":"anna"}})", {"StateChanged:anna"}},
        TEventCase{"SignInResponseWithoutEvent",
                   R"({"Response":"SignInResponse","Result":{"Username":"bob"}})",
                   {"StateChanged:bob"}},
        TEventCase{"SignInResponseWithEmptyEvent",
                   R"({"Event":"","Response":"SignInResponse","Result":{"Username":"bob"}})",
                   {"StateChanged:bob"}},
        TEventCase{"SignedInWithoutNameChangesNothing", R"({"Event":"SignedInEvent"})", {}},
        TEventCase{"SignedOutWhenNotSignedIn", R"({"Event":"SignedOutEvent"})", {}},
        TEventCase{"KeepAliveSignsIn",
                   R"({"Event":"KeepAliveEvent","Result":{"Username":"anna","Tasks":[]}})",
                   {"StateChanged:anna"}},
        TEventCase{"ShowLogs", R"({"Event":"ShowLogs"})", {"ShowLogs"}},
        TEventCase{"CommandErrorIsIgnored", R"({"Event":"CommandError","Error":"Unknown command"})", {}},
        TEventCase{"GetData",
                   R"({"Response":"WizardGetDataResponse","Id":"17","Error":"","Result":{"A":[1,2.50,"x"]}})",
                   {R"(GetData:17||{"A":[1,2.50,"x"]})"}},
        TEventCase{"GetDataFailed",
                   R"({"Response":"WizardGetDataResponse","Id":"18","Error":"File not found"})",
                   {"GetData:18|File not found|"}},
        TEventCase{"GetDataNumericIdAndNoObject",
                   R"({"Response":"WizardGetDataResponse","Id":19,"Result":"text"})",
                   {"GetData:19||"}},
        TEventCase{"GetInfoObject",
                   R"({"Response":"WizardGetInfoResponse","Id":"1","Result":{"Sheets":["a$"]}})",
                   {R"(GetInfo:1||{"Sheets":["a$"]})"}},
        TEventCase{"GetInfoString",
                   R"({"Response":"WizardGetInfoResponse","Id":"2","Result":"a\/b"})",
                   {R"(GetInfo:2||{"Result":"a\/b"})"}},
        TEventCase{"GetInfoArray",
                   R"({"Response":"WizardGetInfoResponse","Id":"3","Result":[{"Slug":"x"},7]})",
                   {R"(GetInfo:3||{"Result":[{"Slug":"x"},7]})"}},
        TEventCase{
            "GetInfoWithoutResult", R"({"Response":"WizardGetInfoResponse","Id":"4"})", {"GetInfo:4|Empty response|"}},
        TEventCase{"GetInfoUnreadableResult",
                   R"({"Response":"WizardGetInfoResponse","Id":"5","Result":12})",
                   {"GetInfo:5|Unknown error|"}},
        TEventCase{"GetInfoError",
                   R"({"Response":"WizardGetInfoResponse","Id":"6","Error":"No access"})",
                   {"GetInfo:6|No access|"}},
        TEventCase{"LocalSettings",
                   R"({"Event":"LocalDatasourceSettings","Result":[)"
                   R"({"IntegrationGuid":"{A}","DatasourceSettings":"{\"filename\":\"a.csv\"}"},)"
                   R"({"DatasourceSettings":"{\"skipped\":1}"},)"
                   R"({"IntegrationGuid":"{B}","DatasourceSettings":"{\"File\":\"b.xls\"}"},)"
                   R"({"IntegrationGuid":"{a}","DatasourceSettings":"{\"filename\":\"new.csv\"}"},)"
                   R"({"IntegrationGuid":"{B}","DatasourceSettings":""}]})",
                   {R"(LocalSettings:"{A}={""filename"":""new.csv""}")"}},
        TEventCase{"LocalSettingsEmpty", R"({"Event":"LocalDatasourceSettings","Result":[]})", {"LocalSettings:"}}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TErrorCase {
  const char* Name;
  const char* Message;
  const char* Error;
};

class RUCSEventErrorTest : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(RUCSEventErrorTest, IsReportedWithTheMessage) {
  TRecordingApi api;
  EXPECT_EQ(api.Process(QString::fromUtf8(GetParam().Message)), QString::fromUtf8(GetParam().Error));
  EXPECT_TRUE(api.Events.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RUCSEventErrorTest,
    ::testing::Values(
        TErrorCase{"UnknownEvent", R"({"Event":"Reboot"})",
                   R"(TRUCSAPI.ProcessRUCSMessage() failed. Invalid Event/Response. Message={"Event":"Reboot"})"},
        TErrorCase{"NoKind", R"({"Result":{}})",
                   R"(TRUCSAPI.ProcessRUCSMessage() failed. Invalid Event/Response. Message={"Result":{}})"},
        // What is not JSON may hold anything: only its size is told.
        TErrorCase{"NotJson", "garbage Password=secret",
                   "TRUCSAPI.ProcessRUCSMessage() failed. Message could not be deserialized (23 characters)."},
        TErrorCase{"NotAnObject", "[1,2]",
                   "TRUCSAPI.ProcessRUCSMessage() failed. Message could not be deserialized (5 characters)."},
        TErrorCase{
            "ProgressOutOfRange",
            R"({"Event":"ReplicationProgressEvent","Result":{"IntegrationGuid":"{A}","TaskStatus":"Active","ProgressInfo":{"Progress":99999999999}}})",
            R"(TRUCSAPI.ProcessRUCSMessage() failed. Error=A number is out of range. Message={"Event":"ReplicationProgressEvent","Result":{"IntegrationGuid":"{A}","TaskStatus":"Active","ProgressInfo":{"Progress":99999999999}}})"},
        TErrorCase{
            "SettingsAreLeftOutOfTheError", R"({"Event":"Unknown","DatasourceSettings":{"Password":"secret"}})",
            R"(TRUCSAPI.ProcessRUCSMessage() failed. Invalid Event/Response. Message={"Event":"Unknown","DatasourceSettings":{"Password":""}})"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(RUCSSignInState, OnlyAChangedNameRaisesTheEvent) {
  TRecordingApi api;
  api.Process(R"({"Event":"SignedInEvent","Result":{"Username":"anna"}})");
  api.Process(R"({"Event":"SignedInEvent","Result":{"Username":"anna"}})");
  api.Process(R"({"Event":"KeepAliveEvent","Result":{"Username":"anna"}})");
  api.Process(R"({"Event":"SignedOutEvent"})");
  api.Process(R"({"Event":"SignedOutEvent"})");
  EXPECT_EQ(api.Events, (QStringList{"StateChanged:anna", "StateChanged:"}));
  EXPECT_EQ(api.Api.RUCSSignedInAs(), "");
}

TEST(RUCSProgress, AnActiveReportIsStoredWithItsStep) {
  TRecordingApi api;
  api.Progress(kGuidA, "Active", R"({"FailReason":"","Status":"UploadingData","Progress":1200,"Percentage":37.5})");
  const TRUCSIntegrationProgressInfoRecord state = api.Api.GetRUCSIntegrationProgressInfo(kGuidA);
  EXPECT_EQ(state.TaskStatus, "Active");
  EXPECT_EQ(state.ProgressInfoStatus, "UploadingData");
  EXPECT_EQ(state.ProgressInfoProgress, 1200);
  EXPECT_DOUBLE_EQ(state.ProgressInfoPercentage, 37.5);
  EXPECT_GT(state.ReceivedTime, 40000.0);
  EXPECT_EQ(api.Events, QStringList{"IntegrationStateChanged:" + kGuidA});
}

TEST(RUCSProgress, MissingNumbersAreUnknown) {
  TRecordingApi api;
  api.Progress(kGuidA, "Initializing");
  api.Progress(kGuidB, "Active", R"({"Status":"RetrievingData"})");
  for (const QString& guid : {kGuidA, kGuidB}) {
    EXPECT_EQ(api.Api.GetRUCSIntegrationProgressInfo(guid).ProgressInfoProgress, -1);
    EXPECT_DOUBLE_EQ(api.Api.GetRUCSIntegrationProgressInfo(guid).ProgressInfoPercentage, -1.0);
  }
  EXPECT_EQ(api.Api.GetRUCSIntegrationProgressInfo(kGuidB).ProgressInfoStatus, "RetrievingData");
  const TRUCSIntegrationProgressInfoRecord unknown = api.Api.GetRUCSIntegrationProgressInfo(kGuidC);
  EXPECT_EQ(unknown.TaskStatus, "");
  EXPECT_EQ(unknown.ProgressInfoProgress, -1);
  EXPECT_EQ(unknown.ReceivedTime, 0);
}

TEST(RUCSProgress, AFailureIsKeptWithItsReasonUntilIdleRemovesIt) {
  TRecordingApi api;
  api.Progress(kGuidA, "Failed", R"({"FailReason":"Database locked","Status":"UpdatingDatabase"})");
  EXPECT_EQ(api.Status(kGuidA), "Failed");
  EXPECT_EQ(api.Api.GetRUCSIntegrationProgressInfo(kGuidA).FailReason, "Database locked");
  api.Process(R"({"Event":"KeepAliveEvent","Result":{"Username":"","Tasks":[]}})");
  EXPECT_EQ(api.Status(kGuidA), "Failed") << "a keep-alive keeps finished states";
  api.Progress(kGuidA, "Idle");
  EXPECT_EQ(api.Status(kGuidA), "");
  EXPECT_EQ(api.Events, (QStringList{"IntegrationStateChanged:" + kGuidA, "IntegrationStateChanged:" + kGuidA}));
}

TEST(RUCSProgress, EndingStatusesRemoveAndAreSilentWithoutAState) {
  for (const char* ending : {"", "Idle", "Cancelled", "Completed"}) {
    TRecordingApi api;
    api.Progress(kGuidA, ending);
    EXPECT_TRUE(api.Events.isEmpty()) << ending;
    api.Progress(kGuidA, "Active");
    api.Progress(kGuidA, ending);
    EXPECT_EQ(api.Status(kGuidA), "") << ending;
    EXPECT_EQ(api.Events.size(), 2) << ending;
  }
}

TEST(RUCSProgress, AReportWithoutGuidIsIgnored) {
  TRecordingApi api;
  EXPECT_EQ(api.Process(R"({"Event":"ReplicationProgressEvent","Result":{"TaskStatus":"Active"}})"), "");
  EXPECT_EQ(api.Process(R"({"Event":"ReplicationProgressEvent"})"), "");
  EXPECT_TRUE(api.Events.isEmpty());
  EXPECT_EQ(api.Api.RUCSIntegrationStates().Count(), 0);
}

TEST(RUCSProgress, StatesKeepTheOrderOfTheirFirstReport) {
  TRecordingApi api;
  api.Progress(kGuidA, "Initializing");
  api.Progress(kGuidB, "Initializing");
  api.Progress(kGuidA, "Active");
  EXPECT_EQ(api.Guids(), (QStringList{kGuidA, kGuidB}));
  EXPECT_EQ(api.Status(kGuidA), "Active");
}

// From the last to the first: every unfinished state the service no longer
// runs is removed, with one event for each.
TEST(RUCSProgress, AKeepAlivePrunesWhatTheServiceNoLongerRuns) {
  TRecordingApi api;
  api.Api.SimulatedProgressEvent(kGuidA, "Pending", -1, -1, "", "");
  api.Progress(kGuidB, "Active");
  api.Progress(kGuidC, "Cancelled");
  api.Progress(kGuidC, "Failed", R"({"FailReason":"x"})");
  const QString running = "{DDDDDDDD-0000-0000-0000-000000000004}";
  api.Progress(running, "Active");
  api.Events.clear();

  api.Process(QStringLiteral(R"({"Event":"KeepAliveEvent","Result":{"Username":"","Tasks":["%1",5]}})").arg(running));

  EXPECT_EQ(api.Events, (QStringList{"IntegrationStateChanged:" + kGuidB, "IntegrationStateChanged:" + kGuidA}));
  EXPECT_EQ(api.Guids(), (QStringList{kGuidC, running}));
}

TEST(RUCSProgress, AKeepAliveWithoutTasksRemovesEveryUnfinishedState) {
  for (const char* tasks : {"", R"(,"Tasks":"not a list")"}) {
    TRecordingApi api;
    api.Progress(kGuidA, "Initializing");
    api.Progress(kGuidB, "Failed");
    api.Progress(kGuidC, "Active");
    api.Events.clear();
    api.Process(QStringLiteral(R"({"Event":"KeepAliveEvent","Result":{"Username":""%1}})").arg(tasks));
    EXPECT_EQ(api.Events, (QStringList{"IntegrationStateChanged:" + kGuidC, "IntegrationStateChanged:" + kGuidA}))
        << tasks;
    EXPECT_EQ(api.Guids(), QStringList{kGuidB});
  }
}

TEST(RUCSProgress, ASimulatedReportIsStoredLikeARealOne) {
  TRecordingApi api;
  api.Api.SimulatedProgressEvent(kGuidA, "Pending", -1, -1, "", "");
  const TRUCSIntegrationProgressInfoRecord state = api.Api.GetRUCSIntegrationProgressInfo(kGuidA);
  EXPECT_EQ(state.TaskStatus, "Pending");
  EXPECT_EQ(state.ProgressInfoProgress, -1);
  EXPECT_GT(state.ReceivedTime, 0);
  api.Api.SimulatedProgressEvent(kGuidA, "Idle", 0, 0, "", "");
  EXPECT_EQ(api.Status(kGuidA), "");
  EXPECT_EQ(api.Events, (QStringList{"IntegrationStateChanged:" + kGuidA, "IntegrationStateChanged:" + kGuidA}));
}

TEST(RUCSProgress, ARecognitionListClearsTheCompletedStates) {
  TRecordingApi api;
  api.Api.SimulatedProgressEvent(kGuidA, "Completed", 100, 10, "", "");
  api.Api.SimulatedProgressEvent(kGuidB, "Active", 10, 1, "", "RetrievingData");
  api.Api.ClearCompletedMessages();
  EXPECT_EQ(api.Guids(), QStringList{kGuidB});
}

struct TProgressUrlCase {
  const char* Name;
  QString Reply;
  bool Stored;
  const char* Status;
};

class ProgressUrlTest : public ::testing::TestWithParam<TProgressUrlCase> {};

TEST_P(ProgressUrlTest, ReadsTheReplyOfAProgressAddress) {
  TRecordingApi api;
  api.Progress(kGuidA, "Initializing");
  EXPECT_EQ(api.Api.ProcessProgressUrl(GetParam().Reply), GetParam().Stored);
  EXPECT_EQ(api.Status(kGuidA), QString::fromUtf8(GetParam().Status));
}

QString ProgressReply(const QString& aInner) {
  QString escaped = aInner;
  escaped.replace(u'"', QStringLiteral("\\\""));
  return QStringLiteral(R"({"Message":"%1"})").arg(escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressUrlTest,
    ::testing::Values(
        TProgressUrlCase{"Active", ProgressReply(R"({"IntegrationGuid":")" + kGuidA + R"(","TaskStatus":"Active"})"),
                         true, "Active"},
        TProgressUrlCase{"CompletedIsStored",
                         ProgressReply(R"({"IntegrationGuid":")" + kGuidA + R"(","TaskStatus":"Completed"})"), true,
                         "Completed"},
        TProgressUrlCase{"IdleRemoves", ProgressReply(R"({"IntegrationGuid":")" + kGuidA + R"(","TaskStatus":"Idle"})"),
                         false, ""},
        TProgressUrlCase{"NoGuid", ProgressReply(R"({"TaskStatus":"Active"})"), false, "Initializing"},
        TProgressUrlCase{"MessageNotJson", R"({"Message":"oops"})", false, "Initializing"},
        TProgressUrlCase{"NotJson", "<html>", false, "Initializing"},
        TProgressUrlCase{"OutOfRange",
                         ProgressReply(R"({"IntegrationGuid":")" + kGuidA +
                                       R"(","TaskStatus":"Active","ProgressInfo":{"Progress":1e20}})"),
                         false, "Initializing"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(RUCSApiEvents, UnsetEventsAreHarmlessAndClearedEventsStayQuiet) {
  TRUCSApi bare;
  EXPECT_EQ(bare.ProcessRUCSMessage(R"({"Event":"authme"})"), "");
  EXPECT_EQ(bare.ProcessRUCSMessage(R"({"Response":"WizardGetInfoResponse","Id":"4"})"), "");
  TRecordingApi api;
  api.Api.ClearEvents();
  api.Process(R"({"Event":"ShowLogs"})");
  EXPECT_TRUE(api.Events.isEmpty());
}

}  // namespace
