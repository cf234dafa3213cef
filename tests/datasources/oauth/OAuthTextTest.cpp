/*
 * Checks the text side of the OAuth sign-in without a network: the random state, percent encoding,
 * reading a value from a query, and the authorization address. The last tests cover a sign-in that
 * cannot start because a setting or the client id is absent. Encoding and query cases are tables,
 * so a new case is one more row.
 */
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "datasources/oauth/OAuthRelaySignIn.h"
#include "datasources/oauth/OAuthText.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

TEST(OAuthState, IsClient2020AndThirtyDigitsOrCapitals) {
  // Anchored at both ends, so the 10-character prefix and 30 others must be the whole state.
  const QRegularExpression form(QStringLiteral("^client2020[0-9A-Z]{30}$"));
  QSet<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const QString state = NewOAuthState();
    EXPECT_TRUE(form.match(state).hasMatch()) << state.toStdString();
    seen.insert(state);
  }
  // A set drops duplicates, so 200 entries means that no state came twice.
  EXPECT_EQ(seen.size(), 200);  // two sign-ins in the same instant still differ
}

// Collects 100 times 30 characters, enough that a letter missing by chance is practically
// impossible when all are equally likely. The prefix is cut off with mid(10), since its lowercase
// letters would add to the count. Ten digits and 26 capitals make 36.
TEST(OAuthState, UsesTheWholeAlphabet) {
  QSet<QChar> characters;
  for (int i = 0; i < 100; ++i)
    for (const QChar c : NewOAuthState().mid(10)) characters.insert(c);
  EXPECT_EQ(characters.size(), 36);
}

struct TEncodingCase {
  const char* Name;
  const char* Text;  // UTF-8
  const char* Encoded;
};

void PrintTo(const TEncodingCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class OAuthEncodingTest : public ::testing::TestWithParam<TEncodingCase> {};

// Checks the exact encoded text and also the way back, so an error shared by both directions still
// shows in the first comparison.
TEST_P(OAuthEncodingTest, EncodesAndDecodesBack) {
  const QString text = QString::fromUtf8(GetParam().Text);
  EXPECT_EQ(OAuthPercentEncode(text), QString::fromLatin1(GetParam().Encoded));
  EXPECT_EQ(OAuthPercentDecode(OAuthPercentEncode(text)), text);
}

// A space becomes %20 and not a plus, while a real plus becomes %2B, so the two stay distinct. The
// percent sign itself becomes %25, without which decoding would be ambiguous. Characters outside
// ASCII are encoded per UTF-8 byte: the two bytes of é give %C3%A9. The last row is a surrogate
// pair in a QString and must come out as one four-byte sequence.
INSTANTIATE_TEST_SUITE_P(
    Table, OAuthEncodingTest,
    ::testing::Values(TEncodingCase{"Unreserved", "AZaz09-._~", "AZaz09-._~"},
                      TEncodingCase{"Address", "https://relay.example/webapi/oauth2",
                                    "https%3A%2F%2Frelay.example%2Fwebapi%2Foauth2"},
                      TEncodingCase{"CodeCharacters", "a/b+c=d%e f", "a%2Fb%2Bc%3Dd%25e%20f"},
                      TEncodingCase{"ControlCharacter", "\n", "%0A"},
                      TEncodingCase{"NonAsciiAsUtf8Bytes", "\xc3\xa9\xe2\x82\xac", "%C3%A9%E2%82%AC"},
                      TEncodingCase{"OutsideTheBasicPlane", "\xf0\x9f\x98\x80", "%F0%9F%98%80"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TQueryCase {
  const char* Name;
  const char* Url;
  const char* Key;
  const char* Value;
};

void PrintTo(const TQueryCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class OAuthQueryValueTest : public ::testing::TestWithParam<TQueryCase> {};

TEST_P(OAuthQueryValueTest, FindsTheValue) {
  EXPECT_EQ(OAuthQueryValue(QString::fromUtf8(GetParam().Url), QString::fromUtf8(GetParam().Key)),
            QString::fromUtf8(GetParam().Value));
}

// The name must match in full, so "xcode=1" does not answer for "code". Values come back still
// encoded, as a%2Fb shows, and decoding is left to the caller. An absent key and an absent query
// both give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, OAuthQueryValueTest,
    ::testing::Values(TQueryCase{"First", "https://r/x?code=abc&state=s", "code", "abc"},
                      TQueryCase{"Later", "https://r/x?state=s&code=abc", "code", "abc"},
                      TQueryCase{"Last", "https://r/x?state=s&realmId=42", "realmId", "42"},
                      TQueryCase{"NotAPartOfAnotherName", "https://r/x?xcode=1&code=2", "code", "2"},
                      TQueryCase{"EndsAtTheFragment", "https://r/x?code=abc#top", "code", "abc"},
                      TQueryCase{"KeptEncoded", "https://r/x?code=a%2Fb", "code", "a%2Fb"},
                      TQueryCase{"Missing", "https://r/x?state=s", "code", ""},
                      TQueryCase{"NoQuery", "https://r/x", "code", ""}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The redirect address is encoded, but the scope is appended as it stands, space included.
// ExtraParams brings its own leading ampersand and goes in just before the scope.
TEST(OAuthAuthorizationAddress, HasTheFixedOrderWithScopeLast) {
  TOAuthAuthorizationRequest request{QStringLiteral("https://app.example/oauth/authorize"), QStringLiteral("id-1"),
                                     QStringLiteral("read offline"), QStringLiteral("&access_type=offline")};
  EXPECT_EQ(OAuthAuthorizationAddress(request, QStringLiteral("https://relay.example/webapi/oauth2"),
                                      QStringLiteral("client2020ABC")),
            "https://app.example/oauth/authorize?client_id=id-1&redirect_uri=https%3A%2F%2Frelay.example%2Fwebapi%"
            "2Foauth2&state=client2020ABC&response_type=code&access_type=offline&scope=read offline");
  // With both empty, the address ends at response_type=code, with no bare "&scope=" left behind.
  request.Scope.clear();
  request.ExtraParams.clear();
  EXPECT_EQ(OAuthAuthorizationAddress(request, QStringLiteral("https://r/"), QStringLiteral("s")),
            "https://app.example/oauth/authorize?client_id=id-1&redirect_uri=https%3A%2F%2Fr%2F&state=s&response_type=code");
}

// An empty result means that both addresses are set; otherwise the text contains the name of the
// absent key.
TEST(OAuthRelaySettings, NamesTheMissingSetting) {
  EXPECT_EQ(TOAuthRelaySettings({QStringLiteral("https://r/webapi/oauth2"), QStringLiteral("https://r/poll")}).Missing(),
            "");
  EXPECT_TRUE(TOAuthRelaySettings({{}, QStringLiteral("https://r/poll")}).Missing().contains("OAuthRelayRedirectUrl"));
  EXPECT_TRUE(TOAuthRelaySettings({QStringLiteral("https://r/"), {}}).Missing().contains("OAuthRelayPollUrl"));
}

// A failed Start reports through Error, leaves Address empty and does not begin to wait, so a
// caller has nothing to open or stop.
TEST(OAuthRelaySignIn, WithoutTheRelayOrTheClientItSaysWhyAndDoesNotWait) {
  TOAuthRelaySignIn noRelay(TOAuthRelaySettings{});
  const TOAuthAuthorizationRequest request{QStringLiteral("https://app.example/authorize"), QStringLiteral("id")};
  const TOAuthRelaySignIn::TStart start = noRelay.Start(request);
  EXPECT_TRUE(start.Address.isEmpty());
  EXPECT_TRUE(start.Error.contains("OAuthRelayRedirectUrl")) << start.Error.toStdString();
  EXPECT_FALSE(noRelay.Waiting());

  TOAuthRelaySignIn noClient(TOAuthRelaySettings{QStringLiteral("https://r/"), QStringLiteral("https://r/p")});
  // The relay is complete this time, so the empty client id is what stops the sign-in.
  const TOAuthRelaySignIn::TStart unregistered = noClient.Start({QStringLiteral("https://app.example/authorize"), {}});
  EXPECT_TRUE(unregistered.Address.isEmpty());
  EXPECT_FALSE(unregistered.Error.isEmpty());
  EXPECT_FALSE(noClient.Waiting());
}

}  // namespace
