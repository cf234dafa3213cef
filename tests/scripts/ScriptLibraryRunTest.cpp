#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "comm/MessageNumbers.h"
#include "scripts/ScreenpopExecuter2014.h"
#include "tests/IsolatedUserEnvironment.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

using TScript = TVantiro2014CommunicationReplicatorScriptRecord;

// The build's own signer and trust store, as its settings.ini names them.
QByteArray BuildSetting(const char* aKey) {
  const QSettings settings(QStringLiteral(RCT_BIN_DIR "/settings.ini"), QSettings::IniFormat);
  const QVariant value = settings.value(QString::fromLatin1(aKey));
  return (value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString()).toUtf8();
}

class ScriptLibraryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    mEnvironment.WriteSetting("CodeSigningTrustFile", BuildSetting("CodeSigningTrustFile"));
    mEnvironment.WriteSetting("AcceptedSignerNames", BuildSetting("AcceptedSignerNames"));
    qputenv("RCT_TEST_CSD_RECORD", mEnvironment.Path("record"));
    qunsetenv("RCT_TEST_CSD_RESULT");
    qunsetenv("RCT_TEST_CSD_ERROR");
    mExecuter.SetMacroFolder(QString::fromUtf8(mEnvironment.Path("macros")));
    // Nothing listens there: a download fails at once.
    mExecuter.SetMacroBaseWebUrl(QStringLiteral("https://127.0.0.1:9/files/"));
    mExecuter.SetOnLog([this](const QString& aText) { mLog.append(aText); });
    mWindow.SetHandler([this](int aMessage, qintptr aWParam, qintptr) {
      if (aMessage != kMessageScriptLibraryLog) return false;
      mExecuter.DllCallbackProc(reinterpret_cast<const TMessagePayload*>(aWParam));
      return true;
    });
    TScreenpopExecuter2014::SetLogWindow(mWindow.Handle());
    QDir().mkpath(mExecuter.MacroFolder());
  }
  void TearDown() override { TScreenpopExecuter2014::SetLogWindow(0); }

  // A library built beside the tests, put into the macro folder as aName.
  void Install(const char* aBuilt, const QString& aName, bool aWithSignature = true) {
    const QString from = QStringLiteral(RCT_TEST_CSD_DIR "/") + QString::fromLatin1(aBuilt);
    const QString to = mExecuter.MacroFolder() + u'/' + aName;
    ASSERT_TRUE(QFile::copy(from, to));
    if (aWithSignature) {
      ASSERT_TRUE(QFile::copy(from + ".sig", to + ".sig"));
    }
  }

  TScript Script(const QString& aFileName) const {
    TScript script;
    script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeCSD;
    script.CSDFileName = aFileName;
    script.CallFields = {{"Caller number", "0123 456"}, {"Caller name", QString::fromUtf8("Zoë \"Z\", 你")}};
    script.RecognitionFields = {{"Company", "Jan & Co"}, {"Count", 3}};
    script.CSDParams = {{"Url", "https://crm.example/?a=1,2"}, {"Open", true}};
    return script;
  }

  QStringList RecordedTexts() const {
    QFile file(QString::fromUtf8(mEnvironment.Path("record")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    text.chop(1);
    return text.split(QChar(0x1e));
  }

  TIsolatedUserEnvironment mEnvironment;
  TScreenpopExecuter2014 mExecuter;
  TMessageWindow mWindow;
  QStringList mLog;
};

TEST_F(ScriptLibraryRun, HandsOverTheThreeCommaTextsExactly) {
  Install("test_script_library.csd", "crm.csd");
  const TScript script = Script("crm.csd");
  EXPECT_EQ(mExecuter.ExecutePopup(script), "");
  EXPECT_EQ(RecordedTexts(), QStringList({IdentifierValueArrayToCommaText(script.CallFields),
                                          IdentifierValueArrayToCommaText(script.RecognitionFields),
                                          IdentifierValueArrayToCommaText(script.CSDParams)}));
}

TEST_F(ScriptLibraryRun, LogOutputFromBothThreadsReachesTheLog) {
  Install("test_script_library.csd", "crm.csd");
  EXPECT_EQ(mExecuter.ExecutePopup(Script("crm.csd")), "");
  EXPECT_TRUE(mLog.contains("from the calling thread"));
  // The library's own thread could only leave its text behind; it arrives once the run is over.
  QTRY_VERIFY(mLog.contains("from a thread of the library"));
}

struct TFailureCase {
  const char* Name;
  const char* Library;
  const char* ErrorText;
  QString Result;
};

class ScriptLibraryFailure : public ScriptLibraryRun, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(ScriptLibraryFailure, GivesTheLibrarysTextOrTheGeneralOne) {
  Install(GetParam().Library, "crm.csd");
  qputenv("RCT_TEST_CSD_RESULT", "false");
  qputenv("RCT_TEST_CSD_ERROR", GetParam().ErrorText);
  EXPECT_EQ(mExecuter.ExecutePopup(Script("crm.csd")), GetParam().Result);
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, ScriptLibraryFailure,
    ::testing::Values(TFailureCase{"OwnErrorText", "test_script_library.csd", "Contact not found", "Contact not found"},
                      TFailureCase{"EmptyErrorText", "test_script_library.csd", "",
                                   "An error occured while executing the script"},
                      TFailureCase{"NoErrorTextExport", "test_script_library_no_error_text.csd", "Ignored",
                                   "An error occured while executing the script"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TRefusalCase {
  const char* Name;
  const char* Library;  // null: nothing installed
  bool Signed;
  QString FileName;
  QString Result;
  QString Logged;  // a part of the log line; empty: nothing logged
};

class ScriptLibraryRefusal : public ScriptLibraryRun, public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(ScriptLibraryRefusal, RunsNothing) {
  const TRefusalCase& c = GetParam();
  if (c.Library) Install(c.Library, QStringLiteral("crm.csd"), c.Signed);
  EXPECT_EQ(mExecuter.ExecutePopup(Script(c.FileName)), c.Result);
  EXPECT_FALSE(QFile::exists(QString::fromUtf8(mEnvironment.Path("record"))));
  if (c.Logged.isEmpty())
    EXPECT_TRUE(mLog.isEmpty()) << mLog.join(u'\n').toStdString();
  else
    EXPECT_TRUE(mLog.join(u'\n').contains(c.Logged)) << mLog.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLibraryRefusal,
    ::testing::Values(
        TRefusalCase{"Unsigned", "test_script_library.csd", false, "crm.csd", "The macro could not be loaded",
                     "not signed"},
        TRefusalCase{"NoEntryPoint", "test_script_library_no_entry.csd", true, "crm.csd", "The macro is invalid", ""},
        TRefusalCase{"UpperCaseExtension", nullptr, true, "crm.CSD", "The macro is invalid", ""},
        TRefusalCase{"FolderPartInName", nullptr, true, "../crm.csd", "The macro is invalid", ""},
        TRefusalCase{"MissingAndNotDownloadable", nullptr, true, "other.csd", "The macro could not be downloaded",
                     "other.csd.sig"},
        TRefusalCase{"NoName", nullptr, true, "", "The macro could not be downloaded", ""}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
