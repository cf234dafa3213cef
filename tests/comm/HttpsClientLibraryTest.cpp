/*
 * Tests when a shared library that performs the HTTPS requests is accepted, and how the text it
 * returns becomes a response. The first fixture copies the built library into a temporary folder,
 * where a test can sign, change or remove the copy before building a THttpsClientLibrary on its
 * path. The second fixture puts a fake library in use and steers it through environment variables.
 * The library in use and the log listener are static state behind THttpsWithCertCheck, so both
 * fixtures put the built library back when they are done.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/comm/TransportEnvironment.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

using T = THttpsWithCertCheck;

// SetUp copies the library but not its signature, so a test that needs a signed copy must add the
// .sig file itself, and one that does nothing works on an unsigned library.
class HttpsClientLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBuiltLibrary();
    ASSERT_TRUE(mFolder.isValid());
    mCopy = mFolder.filePath("libcorwyn.so");
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a copy
    // that is not there.
    ASSERT_TRUE(QFile::copy(RCT_BIN_DIR "/libcorwyn.so", mCopy));
  }
  void TearDown() override {
    // The listeners set by the tests hold a reference to a vector local to the test body, which is
    // gone by now. The listener is therefore dropped before the library is switched, so that no
    // line logged by the switch can reach the dead vector.
    T::SetOnLog(nullptr);
    UseBuiltLibrary();
  }
  QTemporaryDir mFolder;
  QString mCopy;
};

TEST_F(HttpsClientLibraryTest, TheSignedLibraryIsTrusted) {
  ASSERT_TRUE(QFile::copy(RCT_BIN_DIR "/libcorwyn.so.sig", mCopy + ".sig"));
  THttpsClientLibrary library(mCopy);
  EXPECT_TRUE(library.Trusted()) << library.Failure().toStdString();
  EXPECT_EQ(library.FailureKind(), THttpsClientLibrary::eFailureNone);
  std::vector<QString> lines;
  T::SetOnLog([&](const QString& aLine) { lines.push_back(aLine); });
  // A second object checks the same two files again, now with a listener in place, so a refusal
  // would leave a line in the vector.
  T::UseLibrary(std::make_shared<THttpsClientLibrary>(mCopy));
  EXPECT_TRUE(lines.empty());  // nothing to say about a trusted library
}

// Sets up the copy of the library (and its signature) that one case checks.
using TPrepare = std::function<void(const QString& aCopy)>;

// One row of the refusal table: how the unsigned copy from SetUp is prepared, and which failure
// kind and log text must follow.
struct TInvalidCase {
  const char* Name;
  TPrepare Prepare;
  THttpsClientLibrary::TFailureKind Kind;
  const char* Cause;  // what the logged line says, after "Invalid dll: "
};

// googletest finds this overload by argument-dependent lookup and prints the row's name with it.
// Without it a failing row would be shown as a dump of the struct's bytes.
void PrintTo(const TInvalidCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

// How the signature of a signer whose certificate ran out in January 2020 is timestamped.
enum class TStamp {
  eWhileValid,          // by the trusted authority, in January 2020
  eForged,              // the same, but over other bytes than the signature
  eUntrustedAuthority,  // by an authority of another CA
  eNow,                 // by the trusted authority, after the certificate ran out
};

// Unix seconds, kept as text because the value is passed on as a command-line argument. 1579000000
// is 18275 whole days and 40000 seconds after 1 January 1970, which is 11:06:40 UTC on that day.
constexpr const char* kWhileTheSignerWasValid = "1579000000";  // 14 January 2020

// Signs the copy with an expired certificate of the trusted CA and then stamps that signature in
// the way aStamp asks. The signature has to exist before it can be stamped, so the order of the
// tool runs matters. A failed ASSERT returns from this helper and not from its caller, which goes
// on in a test already marked as failed.
void SignExpiredAndStamp(const QString& aCopy, TStamp aStamp) {
  QTemporaryDir signer;  // the trusted CA and its time-stamping authority
  // The tool is pointed at a temporary folder with copies of the CA files, so the extra signer and
  // authority are not requested in the shared signing folder.
  for (const char* file : {"ca.crt", "ca.key"}) ASSERT_TRUE(QFile::copy(DevSigningFile(file), signer.filePath(file)));
  ASSERT_TRUE(RunDevSigning({"expired-signer", signer.path(), "old"}));
  ASSERT_TRUE(RunDevSigning({"sign", signer.path(), aCopy, "old"}));
  QTemporaryDir other;
  // In the untrusted case the stamp is requested from a second folder, which has to get its own CA
  // through "init" before "tsa" can run on it. In the other cases that second folder stays unused.
  const QString authority = aStamp == TStamp::eUntrustedAuthority ? other.path() : signer.path();
  if (aStamp == TStamp::eUntrustedAuthority) {
    ASSERT_TRUE(RunDevSigning({"init", authority}));
  }
  ASSERT_TRUE(RunDevSigning({"tsa", authority}));
  QStringList stamp{"timestamp", authority, aCopy, "tsa"};
  // The arguments are positional. eNow ends at "tsa", eWhileValid adds the time, and eForged
  // passes this condition too, so its list ends in the time followed by the path of the library.
  if (aStamp != TStamp::eNow) stamp << kWhileTheSignerWasValid;
  if (aStamp == TStamp::eForged) stamp << aCopy;
  ASSERT_TRUE(RunDevSigning(stamp));
}

// A signature outlives its signer's certificate when a trusted authority
// stamped it while the certificate was valid, as Authenticode's does.
TEST_F(HttpsClientLibraryTest, AnExpiredSignerTimestampedWhileValidIsTrusted) {
  SignExpiredAndStamp(mCopy, TStamp::eWhileValid);
  THttpsClientLibrary library(mCopy);
  EXPECT_TRUE(library.Trusted()) << library.Failure().toStdString();
}

// The signature stands beside the library under the library's full name plus ".sig". It fits the
// built library's exact bytes, so it stops verifying as soon as the copy is changed.
void CopySignature(const QString& aCopy) { ASSERT_TRUE(QFile::copy(RCT_BIN_DIR "/libcorwyn.so.sig", aCopy + ".sig")); }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class InvalidDllTest : public HttpsClientLibraryTest, public ::testing::WithParamInterface<TInvalidCase> {};

// Every request through a library that fails its check is refused without a
// call, and the log says once why.
TEST_P(InvalidDllTest, IsRefusedWithItsCauseLoggedOnce) {
  // The copy must be in its final state before the THttpsClientLibrary below is built on it.
  GetParam().Prepare(mCopy);
  std::vector<QString> lines;
  T::SetOnLog([&](const QString& aLine) { lines.push_back(aLine); });

  auto library = std::make_shared<THttpsClientLibrary>(mCopy);
  EXPECT_FALSE(library->Trusted());
  EXPECT_EQ(library->FailureKind(), GetParam().Kind);
  T::UseLibrary(library);
  // A request really sent to a port where nothing listens would end as ConnectFailure with an
  // empty body, so this status and text show that the call was stopped earlier.
  const auto get = T::GetNoAuth("https://localhost:1/", "application/json", 1000);
  EXPECT_EQ(get.ResponseStatus, eHttpsWithCertCheckResponseStatusUnknownError);
  EXPECT_EQ(get.ResponseCode, 0);
  EXPECT_EQ(get.ResponseBody, "Invalid dll");
  EXPECT_EQ(T::PostBearerAuth("https://localhost:1/", "{}", "t", "application/json", 1000).ResponseBody, "Invalid dll");

  // The listener was in place before the library object was built, so this count covers the check,
  // UseLibrary and both refused requests: the second refusal adds no second line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].startsWith("Invalid dll: ")) << lines[0].toStdString();
  // The cause may stand anywhere in the line, so a row can give a fragment from the middle and
  // leave out the temporary path, which differs per run.
  EXPECT_TRUE(lines[0].contains(QString::fromUtf8(GetParam().Cause))) << lines[0].toStdString();
}

// The rows also fix the order of the checks. "Missing" has neither library nor signature and must
// report the library, "Unsigned" needs no preparation at all, and a row that aims at a later
// failure has to put some .sig file in place first.
const TInvalidCase kInvalidCases[] = {
    TInvalidCase{"Missing", [](const QString& aCopy) { ASSERT_TRUE(QFile::remove(aCopy)); },
                 THttpsClientLibrary::eFailureLibraryMissing, "no library at "},
    TInvalidCase{"Unsigned", [](const QString&) {}, THttpsClientLibrary::eFailureNotSigned,
                 "the library is not signed: no "},
    TInvalidCase{"Tampered",
                 [](const QString& aCopy) {
                   // The genuine signature is added first and one byte is appended to the library
                   // afterwards, so the signature itself is intact and just the signed content
                   // differs.
                   CopySignature(aCopy);
                   QFile file(aCopy);
                   ASSERT_TRUE(file.open(QIODevice::Append));
                   // The QFile destructor flushes and closes the file when the lambda returns, so
                   // the extra byte is on disk before the library is checked.
                   file.write("x");
                 },
                 THttpsClientLibrary::eFailureSignatureInvalid, "content verify error"},
    TInvalidCase{"SignatureNotCms",
                 [](const QString& aCopy) {
                   // A .sig file that exists gets past the "not signed" failure, so this row
                   // reaches the parsing of its content.
                   QFile signature(aCopy + ".sig");
                   ASSERT_TRUE(signature.open(QIODevice::WriteOnly));
                   signature.write("not a signature");
                 },
                 THttpsClientLibrary::eFailureSignatureInvalid, " is not valid: the signature is not a CMS structure"},
    TInvalidCase{"AnotherSigner",
                 [](const QString& aCopy) {
                   // A certificate from the trusted authority, for a name that is not accepted.
                   QTemporaryDir keys;
                   for (const char* name : {"ca.crt", "ca.key"})
                     ASSERT_TRUE(QFile::copy(DevSigningFile(name), keys.filePath(name)));
                   // The chain to the trusted CA is in order here, which leaves the signer's name
                   // as the reason to refuse.
                   ASSERT_TRUE(RunDevSigning({"signer", keys.path(), "Not The Maker"}));
                   ASSERT_TRUE(RunDevSigning({"sign", keys.path(), aCopy, "Not The Maker"}));
                 },
                 THttpsClientLibrary::eFailureSignerNotAccepted,
                 "is signed by \"Not The Maker\", who is not an accepted signer"},
    TInvalidCase{"UnknownAuthority",
                 [](const QString& aCopy) {
                   QTemporaryDir otherCa;  // same signer name, other CA
                   // "init" creates a CA that the settings do not know, so no trusted issuer is
                   // found for the signer's certificate.
                   ASSERT_TRUE(RunDevSigning({"init", otherCa.path()}));
                   ASSERT_TRUE(RunDevSigning({"sign", otherCa.path(), aCopy}));
                 },
                 THttpsClientLibrary::eFailureSignatureInvalid, "unable to get local issuer certificate"},
    TInvalidCase{"Expired",
                 [](const QString& aCopy) {
                   QTemporaryDir signer;  // the trusted CA, a signer whose certificate ran out in 2020
                   for (const char* file : {"ca.crt", "ca.key"})
                     ASSERT_TRUE(QFile::copy(DevSigningFile(file), signer.filePath(file)));
                   ASSERT_TRUE(RunDevSigning({"expired-signer", signer.path(), "old"}));
                   // The steps are those of SignExpiredAndStamp without the stamp, so nothing
                   // shows that the signature dates from when the certificate was valid.
                   ASSERT_TRUE(RunDevSigning({"sign", signer.path(), aCopy, "old"}));
                 },
                 THttpsClientLibrary::eFailureSignatureInvalid, "certificate has expired"},
    TInvalidCase{"ExpiredWithAForgedTimestamp",
                 [](const QString& aCopy) { SignExpiredAndStamp(aCopy, TStamp::eForged); },
                 THttpsClientLibrary::eFailureSignatureInvalid, "message imprint mismatch"},
    TInvalidCase{"ExpiredWithATimestampOfAnUntrustedAuthority",
                 [](const QString& aCopy) { SignExpiredAndStamp(aCopy, TStamp::eUntrustedAuthority); },
                 THttpsClientLibrary::eFailureSignatureInvalid, "the signature's timestamp does not verify"},
    TInvalidCase{"ExpiredWhenStamped", [](const QString& aCopy) { SignExpiredAndStamp(aCopy, TStamp::eNow); },
                 THttpsClientLibrary::eFailureSignatureInvalid, "certificate has expired"},
    TInvalidCase{"NotALibrary",
                 [](const QString& aCopy) {
                   QFile file(aCopy);
                   ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                   file.write("not an ELF file");
                   // The file must be closed before the tool runs. Otherwise the text could still
                   // sit in the buffer and the tool would sign other bytes than those checked
                   // later.
                   file.close();
                   // The bogus content is signed properly, so it passes the signature check and
                   // fails at loading. The tool wants the signing folder, which is taken here as
                   // the directory part of the path to ca.crt.
                   ASSERT_TRUE(RunDevSigning({"sign", QFileInfo(DevSigningFile("ca.crt")).path(), aCopy}));
                 },
                 THttpsClientLibrary::eFailureNotLoadable, "cannot load "}};

// The row's name becomes the last part of the test name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Causes, InvalidDllTest, ::testing::ValuesIn(kInvalidCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A listener set after the library was checked still hears why it is refused.
TEST_F(HttpsClientLibraryTest, ALateListenerHearsTheCause) {
  // The copy is still unsigned, as SetUp left it, and no listener is set yet at this point.
  T::UseLibrary(std::make_shared<THttpsClientLibrary>(mCopy));
  std::vector<QString> lines;
  T::SetOnLog([&](const QString& aLine) { lines.push_back(aLine); });
  // The one line arrives through SetOnLog itself, since no request is made in this test.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].startsWith("Invalid dll: the library is not signed")) << lines[0].toStdString();
}

// The fake library returns whatever reply the test puts in its environment.
class LibraryReplyTest : public ::testing::Test {
 protected:
  // The fake library is put in use once for the whole suite, so its tests share it and differ in
  // the environment variables they set.
  static void SetUpTestSuite() { UseBuiltLibrary(RCT_FAKE_CORWYN); }
  static void TearDownTestSuite() {
    // Environment variables belong to the process and would otherwise outlive this suite.
    qunsetenv("FAKE_CORWYN_REPLY");
    qunsetenv("FAKE_CORWYN_NULL");
    UseBuiltLibrary();
  }
};

TEST_F(LibraryReplyTest, RepliesAreReadByTheirRules) {
  // The fake has to pass the signature check as well. If it did not, the rows below would all read
  // "Invalid dll" instead of showing how replies are parsed.
  ASSERT_TRUE(T::Library()->Trusted()) << T::Library()->Failure().toStdString();
  struct TCase {
    const char* Reply;
    THttpsWithCertCheckResponseStatusEnum Status;
    int Code;
    QString Body;
  };
  // A status within the enum is taken over with its code and body. A status outside it, such as 21
  // or -1, gives UnknownError and code 0, even though the reply with -1 carries code 5. A status
  // that is absent or a string also gives UnknownError, but the code 200 is kept. Text that is not
  // a JSON object is quoted after "Invalid response: ", and valid JSON such as [1,2] falls under
  // that rule too.
  const TCase cases[] = {
      {R"({"ResponseStatus":0,"ResponseCode":200,"ResponseBody":"{}"})", eHttpsWithCertCheckResponseStatusSuccess, 200,
       "{}"},
      {R"({"ResponseStatus":7,"ResponseCode":401,"ResponseBody":""})", eHttpsWithCertCheckResponseStatusProtocolError,
       401, ""},
      {R"({"ResponseStatus":21})", eHttpsWithCertCheckResponseStatusUnknownError, 0,
       "Error reading response: responseStatus out of THttpsWithCertCheckResponseStatusEnum range (21)"},
      {R"({"ResponseStatus":-1,"ResponseCode":5})", eHttpsWithCertCheckResponseStatusUnknownError, 0,
       "Error reading response: responseStatus out of THttpsWithCertCheckResponseStatusEnum range (-1)"},
      {R"({"ResponseCode":200,"ResponseBody":"b"})", eHttpsWithCertCheckResponseStatusUnknownError, 200, "b"},
      {R"({"ResponseStatus":"0","ResponseCode":200})", eHttpsWithCertCheckResponseStatusUnknownError, 200, ""},
      {"plain text", eHttpsWithCertCheckResponseStatusUnknownError, 0, "Invalid response: plain text"},
      {"[1,2]", eHttpsWithCertCheckResponseStatusUnknownError, 0, "Invalid response: [1,2]"},
      {"", eHttpsWithCertCheckResponseStatusUnknownError, 0, "Invalid response: "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Reply);
    qputenv("FAKE_CORWYN_REPLY", c.Reply);
    const auto response = T::GetBearerAuth("https://example.invalid/", "t", "application/json", 1000);
    EXPECT_EQ(response.ResponseStatus, c.Status);
    EXPECT_EQ(response.ResponseCode, c.Code);
    EXPECT_EQ(response.ResponseBody, c.Body);
  }
}

TEST_F(LibraryReplyTest, NoReplyIsAMarshalError) {
  qputenv("FAKE_CORWYN_NULL", "1");
  const auto response = T::DeleteNoAuth("https://example.invalid/", "application/json", 1000);
  // The variable is removed right after the call, so the other test of this suite gets its replies
  // whatever the order in which they run.
  qunsetenv("FAKE_CORWYN_NULL");
  EXPECT_EQ(response.ResponseStatus, eHttpsWithCertCheckResponseStatusUnknownError);
  EXPECT_EQ(response.ResponseBody, "Marshal error");
}

}  // namespace
