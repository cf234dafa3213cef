#include <gtest/gtest.h>

#include "datasources/connectors/ConnectorAddresses.h"

namespace {

struct TCase {
  const char* Name;
  const char* Input;
  const char* Expected;
};
std::string CaseName(const ::testing::TestParamInfo<TCase>& aInfo) { return aInfo.param.Name; }

// ---- Microsoft Dynamics Online -----------------------------------------------------

class DynamicsServiceUrlTest : public ::testing::TestWithParam<TCase> {};

TEST_P(DynamicsServiceUrlTest, IsNormalised) {
  EXPECT_EQ(DynamicsServiceUrl(QString::fromUtf8(GetParam().Input), QStringLiteral(".dynamics.com")).toStdString(),
            GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, DynamicsServiceUrlTest,
    ::testing::Values(TCase{"CapitalsBlanksAndAPath", "  HTTPS://Contoso.CRM4.Dynamics.com/main.aspx?app=1 ",
                            "https://contoso.crm4.dynamics.com/"},
                      TCase{"BareHostGetsSchemeAndSlash", "contoso.crm.dynamics.com", "https://contoso.crm.dynamics.com/"},
                      TCase{"PlainHttpBecomesHttps", "http://contoso.crm.dynamics.com", "https://contoso.crm.dynamics.com/"},
                      TCase{"OtherDomainKeptWithSlash", "https://crm.example.org/org", "https://crm.example.org/org/"},
                      TCase{"SlashKeptOnce", "https://contoso.crm.dynamics.com/", "https://contoso.crm.dynamics.com/"},
                      TCase{"Empty", "   ", ""}),
    CaseName);

// ---- ServiceNow --------------------------------------------------------------------

class ServiceNowInstanceTest : public ::testing::TestWithParam<TCase> {};

TEST_P(ServiceNowInstanceTest, IsAFullInstanceAddress) {
  EXPECT_EQ(ServiceNowInstanceUrl(QString::fromUtf8(GetParam().Input), QStringLiteral(".service-now.com")).toStdString(),
            GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ServiceNowInstanceTest,
    ::testing::Values(TCase{"BareName", "Acme", "https://acme.service-now.com"},
                      TCase{"TrailingSlash", "https://acme.service-now.com/", "https://acme.service-now.com"},
                      TCase{"FullAddress", " https://Acme.Service-Now.com ", "https://acme.service-now.com"},
                      TCase{"Empty", "", ""}),
    CaseName);

// ---- Intercom ----------------------------------------------------------------------

struct TPrefixCase {
  const char* Name;
  const char* Url;
  const char* Prefix;
  const char* Expected;
};

class HostPrefixTest : public ::testing::TestWithParam<TPrefixCase> {};

TEST_P(HostPrefixTest, GoesAfterTheFirstLabel) {
  EXPECT_EQ(InsertHostPrefix(QString::fromUtf8(GetParam().Url), QString::fromUtf8(GetParam().Prefix)).toStdString(),
            GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HostPrefixTest,
    ::testing::Values(TPrefixCase{"Europe", "https://app.intercom.com", ".eu", "https://app.eu.intercom.com"},
                      TPrefixCase{"Api", "https://api.intercom.io", ".au", "https://api.au.intercom.io"},
                      TPrefixCase{"NoPrefix", "https://api.intercom.io", "", "https://api.intercom.io"},
                      TPrefixCase{"HostWithPortAndPath", "https://localhost:8443/mock", ".eu",
                                  "https://localhost.eu:8443/mock"},
                      // The prefix is the service's answer: one that would move the host gives nothing.
                      TPrefixCase{"PrefixMovingTheHost", "https://api.intercom.io", ".evil.test/x?", ""},
                      TPrefixCase{"PrefixWithAUserPart", "https://api.intercom.io", "@evil.test", ""}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// ---- Exact Online ------------------------------------------------------------------

struct TExpiryCase {
  const char* Name;
  const char* Now;
  const char* ExpiresIn;
  const char* Expected;
};

class AccessTokenExpiresTest : public ::testing::TestWithParam<TExpiryCase> {};

TEST_P(AccessTokenExpiresTest, IsLocalTimePlusTheSeconds) {
  const QDateTime now = QDateTime::fromString(QString::fromUtf8(GetParam().Now), Qt::ISODate);
  EXPECT_EQ(AccessTokenExpires(now, QString::fromUtf8(GetParam().ExpiresIn)).toStdString(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Expiry, AccessTokenExpiresTest,
    ::testing::Values(TExpiryCase{"AcrossAMonthEnd", "2024-01-31T23:30:00", "3600", "2024-02-01 00:30:00"},
                      TExpiryCase{"Morning", "2024-06-03T08:05:09", "600", "2024-06-03 08:15:09"},
                      TExpiryCase{"NotAWholeNumber", "2024-01-31T23:30:00", "3600.5", ""},
                      TExpiryCase{"Missing", "2024-01-31T23:30:00", "", ""}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(ExactOnlineServerEntry, CountryAndAddressAddressAloneOrNothing) {
  EXPECT_EQ(ExactOnlineServerEntry("Nederland", "https://start.exactonline.nl").toStdString(),
            "Nederland [https://start.exactonline.nl]");
  EXPECT_EQ(ExactOnlineServerEntry("", "https://start.exactonline.nl").toStdString(), "https://start.exactonline.nl");
  EXPECT_EQ(ExactOnlineServerEntry("Belgie", "").toStdString(), "");
}

// ---- Clio --------------------------------------------------------------------------

TEST(ClioRegions, CodesSelectTheirRegionAndAnythingElseTheUnitedStates) {
  EXPECT_EQ(ClioRegionIndex("US"), 0);
  EXPECT_EQ(ClioRegionIndex("EU"), 1);
  EXPECT_EQ(ClioRegionIndex("CA"), 2);
  EXPECT_EQ(ClioRegionIndex("AU"), 3);
  EXPECT_EQ(ClioRegionIndex("ca"), 0);
  EXPECT_EQ(ClioRegionIndex(""), 0);
}

}  // namespace
