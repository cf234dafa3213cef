/*
 * Publishes a prebuilt script library in the simulator's file folder and lets the script executer
 * fetch, check and run it. The library and its signature are copied into a temporary folder that
 * the simulator serves, while the executer's own macro folder starts empty, so every run needs a
 * download. Whether the library ran is judged by a record file and not by the returned text alone.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comm/MessageNumbers.h"
#include "platform/MessageWindow.h"
#include "scripts/ScreenpopExecuter2014.h"
#include "tests/e2e/EndToEndEnvironment.h"
#include "tests/scripts/QStringPrinting.h"

// A script library missing on this computer comes from the service's file host
// with its signature, and runs only when the signature holds.
namespace {

class ScriptLibraryDownload : public ::testing::Test {
 protected:
  // mFiles is used to build mEnvironment, so it must stay declared before it: members are
  // initialised in order of declaration.
  ScriptLibraryDownload()
      : mEnvironment({QStringLiteral("--demo"), QStringLiteral("--files"), mFiles.path()}) {}

  void SetUp() override {
    ASSERT_TRUE(mEnvironment.Start()) << mEnvironment.Cloud().Errors().toStdString();
    // Names the file whose existence LibraryRan takes as proof that the library's code was
    // executed.
    qputenv("RCT_TEST_CSD_RECORD", mEnvironment.User().Path("record"));
    mExecuter.SetMacroFolder(QString::fromUtf8(mEnvironment.User().Path("macros")));
    mExecuter.SetMacroBaseWebUrl(mEnvironment.Cloud().Origin() + QStringLiteral("/files/"));
    mExecuter.SetOnLog([this](const QString& aText) { mLog.append(aText); });
    QDir().mkpath(mExecuter.MacroFolder());
  }

  void Publish(const QString& aName, bool aWithSignature, bool aTampered = false) {
    const QString built = QStringLiteral(RCT_TEST_CSD_DIR "/test_script_library.csd");
    const QString published = QDir(mFiles.path()).filePath(aName);
    ASSERT_TRUE(QFile::copy(built, published));
    if (aWithSignature) {
      ASSERT_TRUE(QFile::copy(built + ".sig", published + ".sig"));
    }
    // The bytes are added after the signature was copied, so the signature still belongs to the
    // unchanged library.
    if (aTampered) {
      QFile file(published);
      ASSERT_TRUE(file.open(QIODevice::Append));
      file.write("extra bytes");
    }
  }

  // An empty result means success; otherwise it is the message for the user.
  QString Run(const QString& aName) {
    TVantiro2014CommunicationReplicatorScriptRecord script;
    script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeCSD;
    script.CSDFileName = aName;
    script.CallFields = {{"Caller number", "0201234567"}};
    return mExecuter.ExecutePopup(script);
  }

  bool LibraryRan() { return QFile::exists(QString::fromUtf8(mEnvironment.User().Path("record"))); }

  QTemporaryDir mFiles;
  TEndToEndEnvironment mEnvironment;
  TScreenpopExecuter2014 mExecuter;
  QStringList mLog;
};

TEST_F(ScriptLibraryDownload, AMissingSignedLibraryIsFetchedAndRuns) {
  Publish("crm.csd", true);
  EXPECT_EQ(Run("crm.csd"), "");
  EXPECT_TRUE(LibraryRan());
  EXPECT_TRUE(QFile::exists(mExecuter.MacroFolder() + "/crm.csd"));
  EXPECT_TRUE(QFile::exists(mExecuter.MacroFolder() + "/crm.csd.sig"));
}

struct TRefusal {
  const char* Name;
  bool Signature;
  bool Tampered;
  const char* Result;
};
// Lets GoogleTest print a case by its name instead of as raw bytes.
void PrintTo(const TRefusal& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class ScriptLibraryDownloadRefusal : public ScriptLibraryDownload, public ::testing::WithParamInterface<TRefusal> {};

TEST_P(ScriptLibraryDownloadRefusal, RunsNothing) {
  Publish("crm.csd", GetParam().Signature, GetParam().Tampered);
  // The two cases stop at different stages. Without a signature the download itself counts as
  // failed, while a changed library arrives complete with its signature and is turned down when it
  // is to be loaded.
  EXPECT_EQ(Run("crm.csd"), QString::fromLatin1(GetParam().Result));
  EXPECT_FALSE(LibraryRan());
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, ScriptLibraryDownloadRefusal,
    ::testing::Values(TRefusal{"WithoutSignature", false, false, "The macro could not be downloaded"},
                      TRefusal{"ChangedAfterSigning", true, true, "The macro could not be loaded"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(ScriptLibraryDownload, TheFileHostServesNothingOutsideItsFolder) {
  Publish("crm.csd", true);
  EXPECT_EQ(Run("nothere.csd"), "The macro could not be downloaded");
  // The slash is percent-encoded so that the client does not fold the two dots away as a path
  // segment before sending. The file host itself then has to refuse the path.
  const THttpsWithCertCheckResponse escape =
      THttpsWithCertCheck::GetNoAuth(mEnvironment.Cloud().Origin() + "/files/..%2Fcloud-sim.json", "", 5000);
  EXPECT_NE(escape.ResponseStatus, eHttpsWithCertCheckResponseStatusSuccess);
}

}  // namespace
