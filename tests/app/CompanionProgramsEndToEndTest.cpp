#include <gtest/gtest.h>

#include "app/cloud/ReplicatorList.h"
#include "app/session/Session.h"
#include "platform/CompanionFiles.h"
#include "app/updates/CompanionPrograms.h"
#include "tests/app/CompanionTestSupport.h"
#include "tests/e2e/EndToEndEnvironment.h"
#include "tests/platform/PrivateAddressPageReading.h"

namespace {

// The companions as the controller binds them, against the cloud simulator.
class CompanionProgramsEndToEnd : public TCompanionTest {
 protected:
  void SetUp() override {
    TCompanionTest::SetUp();
    ASSERT_TRUE(mEnvironment.Start()) << mEnvironment.Cloud().Errors().toStdString();
    mEnvironment.User().WriteSetting("WebConfiguratorUrl", (mEnvironment.Cloud().Origin() + "/webconfigurator").toUtf8());
    ASSERT_TRUE(StandIn::Install(Companion(TCompanionFiles::kUpdater)));
    ASSERT_EQ(mSession.SignIn("demo@example.com", "demo"), "");
    mCompanions = std::make_unique<TCompanionPrograms>(TCompanionPrograms::TCollaborators{
        mSession, mList, ProgramFolder(), "outlook exporter", [](const QString& aText) { return aText; },
        [] { return 9; }, [] { return QStringLiteral("1.0.0"); }, [this](const QString& aLine) { mLog.append(aLine); },
        CountingStarter()});
  }

  TEndToEndEnvironment mEnvironment;
  TSession mSession;
  TReplicatorList mList;
  std::unique_ptr<TCompanionPrograms> mCompanions;
};

TEST_F(CompanionProgramsEndToEnd, UpdateNowStartsTheElevatedUpdaterWithTheCurrentVersion) {
  ASSERT_TRUE(mEnvironment.Control("product?application=RecognitionConfigurationTool&version=7.7.7"
                                   "&link=/files/tool/7.7.7.deb"));
  ASSERT_EQ(mSession.SignIn("demo@example.com", "demo"), "");
  mCompanions->UpdateApplication();
  const QString updater = Companion(TCompanionFiles::kUpdater);
  ASSERT_TRUE(StandIn::WaitForCalls(updater, 1));
  const QJsonObject call = StandIn::Calls(updater).first();
  EXPECT_TRUE(call["Elevated"].toBool());
  EXPECT_EQ(StandIn::Arguments(call),
            QStringList({"/applicationname=Pelmora Recognition Configuration Tool",
                         "/applicationwindowname=Configuration2014_$$#QRZ#$$",
                         "/downloadurl=" + mEnvironment.Cloud().Origin() + "/files/tool/7.7.7.deb", "/languageid=9",
                         "/servicename=RecognitionUpdateClientService", "/showupdater", "/version=7.7.7"}));
}

TEST_F(CompanionProgramsEndToEnd, CheckForUpdatesAsksTheCloudAndOffersTheUpdate) {
  ASSERT_TRUE(mEnvironment.Control("product?application=RecognitionConfigurationTool&version=1.0.0"));
  {
    TUpdateBoxAnswerer boxes;
    mCompanions->CheckForUpdates();
    EXPECT_EQ(boxes.Shown, QStringList("information: This application is up-to-date"));
  }
  ASSERT_TRUE(mEnvironment.Control("product?application=RecognitionConfigurationTool&version=1.0.1"));
  TUpdateBoxAnswerer boxes(QMessageBox::Yes);
  mCompanions->CheckForUpdates();
  EXPECT_EQ(boxes.Shown, QStringList("question: A newer version is available\nDo you want to update now?"));
  EXPECT_EQ(mEvents, QStringList("elevated Updater"));
  ASSERT_TRUE(StandIn::WaitForCalls(Companion(TCompanionFiles::kUpdater), 1));
  EXPECT_EQ(StandIn::Arguments(StandIn::Calls(Companion(TCompanionFiles::kUpdater)).first()).last(), "/version=1.0.1");
}

// The address handed to the browser opens the page as the signed-in user; after sign-out it cannot.
// The token reaches the browser through a private page, never its command line.
TEST_F(CompanionProgramsEndToEnd, TheWebConfiguratorOpensAsTheSignedInUser) {
  mCompanions->OpenWebConfigurator();
  ASSERT_TRUE(StandIn::WaitUntil([this] { return OpenedAddresses().size() == 1; }));
  const QString token = mSession.SignInResult().SecurityToken;
  ASSERT_FALSE(token.isEmpty());
  EXPECT_FALSE(OpenedAddresses().first().contains(token)) << OpenedAddresses().first().toStdString();
  EXPECT_FALSE(OpenedAddresses().first().contains("handover_token")) << OpenedAddresses().first().toStdString();
  const QString signedIn = PrivateAddressPageTarget(OpenedAddresses().first());
  EXPECT_TRUE(signedIn.startsWith(mEnvironment.Cloud().Origin() + "/webconfigurator?handover_token=")) << signedIn.toStdString();
  const auto page = THttpsWithCertCheck::GetNoAuth(signedIn, "text/html", 30000);
  EXPECT_EQ(page.ResponseCode, 200);
  EXPECT_TRUE(page.ResponseBody.contains("demo@example.com")) << page.ResponseBody.toStdString();

  mSession.SignOut();
  mCompanions->OpenWebConfigurator();
  ASSERT_TRUE(StandIn::WaitUntil([this] { return OpenedAddresses().size() == 2; }));
  EXPECT_EQ(THttpsWithCertCheck::GetNoAuth(PrivateAddressPageTarget(OpenedAddresses().last()), "text/html", 30000)
                .ResponseCode,
            401);
  // The token reaches the browser only: never the log.
  EXPECT_TRUE(mLog.isEmpty());
}

}  // namespace
