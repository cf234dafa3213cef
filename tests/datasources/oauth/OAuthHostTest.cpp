/*
 * Checks the rules that decide which addresses a sign-in may use and which address may hand over a
 * code. The first table puts each text through four checks, for a host name, a host prefix, an
 * https origin and a token endpoint, so a row also shows which rules must refuse what another one
 * takes. The second table gives addresses to OAuthRedirectCode against one fixed redirect address
 * and compares the code that comes out. A separate test covers a redirect address that has no
 * path.
 */
#include <gtest/gtest.h>

#include "datasources/oauth/OAuthHost.h"
#include "datasources/oauth/OAuthRedirectCode.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

// One text against every rule: whether each takes it.
struct THostCase {
  // The name becomes part of the test's name through the lambda at the end of the table, so it may
  // hold only letters, digits and underscores and must be unique within its table.
  const char* Name;
  const char* Text;
  bool HostName;
  bool HostPrefix;
  bool HttpsOrigin;
  bool TokenEndpoint;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes, pointers included.
void PrintTo(const THostCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class OAuthHostTest : public ::testing::TestWithParam<THostCase> {};

TEST_P(OAuthHostTest, EachRuleTakesOnlyWhatItShould) {
  const QString text = QString::fromUtf8(GetParam().Text);
  // EXPECT rather than ASSERT, so one wrong rule does not hide what the other three say about the
  // same text.
  EXPECT_EQ(IsHostName(text), GetParam().HostName);
  EXPECT_EQ(IsHostPrefix(text), GetParam().HostPrefix);
  EXPECT_EQ(IsHttpsOrigin(text), GetParam().HttpsOrigin);
  EXPECT_EQ(IsTokenEndpoint(text), GetParam().TokenEndpoint);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OAuthHostTest,
    ::testing::Values(
        THostCase{"Empty", "", false, true, false, false},
        THostCase{"Host", "acme.zendesk.com", true, false, false, false},
        THostCase{"Label", "localhost", true, false, false, false},
        THostCase{"Prefix", ".eu", false, true, false, false},
        THostCase{"TwoLabelPrefix", ".au.eu", false, true, false, false},
        THostCase{"PrefixMovingTheHost", ".evil.example/x?", false, false, false, false},
        THostCase{"PrefixWithAUserPart", ".eu@evil.example", false, false, false, false},
        THostCase{"PrefixWithAPort", ".eu:444", false, false, false, false},
        THostCase{"HyphenAtAnEnd", "-acme.example", false, false, false, false},
        THostCase{"EmptyLabel", "acme..example", false, false, false, false},
        THostCase{"Origin", "https://acme.service-now.com", false, false, true, true},
        THostCase{"OriginWithPort", "https://localhost:8443", false, false, true, true},
        THostCase{"PlainHttp", "http://acme.example", false, false, false, false},
        THostCase{"OriginWithAPath", "https://acme.example/x", false, false, false, true},
        THostCase{"Endpoint", "https://app.eu.intercom.io/auth/eagle/token", false, false, false, true},
        THostCase{"EndpointWithAQuery", "https://evil.example/x?.zendesk.com/oauth/tokens", false, false, false, false},
        THostCase{"EndpointWithAFragment", "https://evil.example/#.zendesk.com/oauth/tokens", false, false, false, false},
        THostCase{"EndpointWithAUserPart", "https://acme.zendesk.com@evil.example/oauth/tokens", false, false, false,
                  false},
        THostCase{"EndpointWithABlank", "https://acme.example/oauth token", false, false, false, false},
        THostCase{"EndpointWithABackslash", "https://evil.example\\@acme.example/t", false, false, false, false}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// An address the embedded browser passed through, and the code it gives.
struct TRedirectCase {
  const char* Name;
  // The address is given still percent-encoded; decoding is part of what is tested, so "a%2Fb" has
  // to come out as "a/b".
  const char* Address;
  const char* Code;
};

void PrintTo(const TRedirectCase& aCase, std::ostream* aStream) { *aStream << aCase.Name; }

class OAuthRedirectCodeTest : public ::testing::TestWithParam<TRedirectCase> {};

// It has a scheme, a host and a path but no port, so a row can change one part at a time and show
// whether that part counts.
const QString kRedirect = QStringLiteral("https://www.maker.example/oauth/callback");

TEST_P(OAuthRedirectCodeTest, OnlyAnAddressUnderTheRedirectGivesItsCode) {
  EXPECT_EQ(OAuthRedirectCode(QString::fromUtf8(GetParam().Address), kRedirect), QString::fromUtf8(GetParam().Code));
}

// Comparing the start of the text would not do: "/oauth/callbackx" begins with the redirect's path
// yet must give nothing, while "/oauth/callback/done" lies below it and gives c1. In the other
// direction, capitals in the host and an explicit :443 change the text but not the place.
INSTANTIATE_TEST_SUITE_P(
    Table, OAuthRedirectCodeTest,
    ::testing::Values(
        TRedirectCase{"TheRedirect", "https://www.maker.example/oauth/callback?code=c1&state=s", "c1"},
        TRedirectCase{"PercentDecoded", "https://www.maker.example/oauth/callback?state=s&code=a%2Fb", "a/b"},
        TRedirectCase{"BelowThePath", "https://www.maker.example/oauth/callback/done?code=c1", "c1"},
        TRedirectCase{"HostInCapitals", "https://WWW.Maker.Example/oauth/callback?code=c1", "c1"},
        TRedirectCase{"DefaultPortNamed", "https://www.maker.example:443/oauth/callback?code=c1", "c1"},
        TRedirectCase{"WithoutACode", "https://www.maker.example/oauth/callback?error=denied", ""},
        TRedirectCase{"TheVendorsIdentityProvider", "https://login.vendor.example/sso/return?code=idp", ""},
        TRedirectCase{"AnotherPathOnTheHost", "https://www.maker.example/other?code=c1", ""},
        TRedirectCase{"APathThatOnlyBeginsAlike", "https://www.maker.example/oauth/callbackx?code=c1", ""},
        TRedirectCase{"AnotherPort", "https://www.maker.example:8443/oauth/callback?code=c1", ""},
        TRedirectCase{"PlainHttp", "http://www.maker.example/oauth/callback?code=c1", ""},
        TRedirectCase{"AHostEndingAlike", "https://www.maker.example.evil.example/oauth/callback?code=c1", ""},
        TRedirectCase{"AUserPartBeforeTheHost", "https://www.maker.example@evil.example/oauth/callback?code=c1", ""},
        TRedirectCase{"TheRedirectInTheQuery",
                      "https://evil.example/?next=https://www.maker.example/oauth/callback&code=c1", ""}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// With no path in the redirect address, "/callback" counts as below it; host and port 9 still
// agree on both sides.
TEST(OAuthRedirectCode, ARedirectAtAHostsRootCoversTheHost) {
  EXPECT_EQ(OAuthRedirectCode(QStringLiteral("https://127.0.0.1:9/callback?code=c1"), QStringLiteral("https://127.0.0.1:9")),
            "c1");
  // Without a redirect address there is nothing to match, so even an address that carries a code
  // gives none.
  EXPECT_EQ(OAuthRedirectCode(QStringLiteral("https://127.0.0.1:9/callback?code=c1"), QString()), "");
}

}  // namespace
