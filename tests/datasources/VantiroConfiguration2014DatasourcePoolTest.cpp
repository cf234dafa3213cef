/*
 * Pins down the pool of data source types: their order, identifiers, flags, headers and the
 * settings page each one builds. The expected values are written out by hand here, so a change in
 * the type table shows up as a difference. Flags are given as sets of positions, which ties them
 * to the list of identifiers: a type inserted in the middle shifts the positions after it, and the
 * sets have to move along. The later tests go from an identifier through its type to the frame
 * info and, in one test, on to the page created from it.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QWidget>
#include <climits>
#include <set>

#include "datasources/oauth/OAuthPageRow.h"
#include "datasources/VantiroConfiguration2014Datasource.h"
#include "datasources/VantiroConfiguration2014DatasourcePool.h"
#include "datasources/VantiroConfiguration2014DatasourceTypeTable.h"
#include "datasources/WizardStepDataSourceSettingsFrame.h"
#include "datasources/pages/SettingsPageRow.h"
#include "datasources/local/WizardStepDataSourceSettingsExcelFrame.h"
#include "datasources/local/WizardStepDataSourceSettingsOdbcFrame.h"
#include "datasources/local/WizardStepDataSourceSettingsTextFileFrame.h"

namespace {

using TPool = TVantiroConfiguration2014DatasourcePool;

// Registration order, written out apart from the type table it checks.
const char* const cIdentifiersInOrder[] = {
    "actessentials simple", "Act", "activecampaign simple", "AdminConsult", "AdminPulse", "Adsolut",
    "afasonline simple", "afas simple", "Apex27", "Archie LIVE", "AssistPlanner", "AtlasCRM",
    "AuditCase LIVE", "Autoflex", "Autotask", "Bitrix24", "Blokkie LIVE", "Bloxs", "BoersWebCrm",
    "Brightpearl", "Bullhorn", "BusinessCentral", "carerix", "Chatwoot", "Clio", "Cobra LIVE",
    "Comelit LIVE", "connectwise simple", "Datev", "Dolibarr", "DPlan", "DynamicsEmpire LIVE",
    "DynamicsNavision", "Efficy", "exchange web services", "exactonline simple", "ExactOnline", "excel",
    "exquise exporter", "FasterForwardElements", "FileVine", "Flexkids LIVE", "Forth LIVE",
    "freshdesk simple", "Freshsales", "freshservice simple", "Front", "fuse5 simple", "FysioManager",
    "GarageSoftware", "GoHighLevel", "GoogleMaps LIVE", "Gripp", "GSuite", "HaloPSA", "HelpScout",
    "highrise simple", "hubspot simple", "Incwo", "Infolinq", "Infusionsoft", "Insightly", "Intercom",
    "ITGlue", "Jobber", "Karlia", "KidsVision LIVE", "Kinabase", "Kolibri LIVE", "Kleos", "LawVu",
    "LeadSquared", "Legalsense", "Lightspeed", "Lime", "msdcrmonline odata simple", "Monday",
    "Moneybird", "MYOB", "MYOBAcumatica", "myphoner", "Nanny4All", "NxtPeople LIVE", "adodb", "Odoo",
    "Office", "OnOffice", "OnView", "OpenDental", "outlook exporter", "Outreach", "OutSmart",
    "perfectviewonline simple", "Pipedrive2024", "pipedrive simple", "pipelinedeals simple", "Podio",
    "QuickBase", "QuickBooks", "Redtail", "rpmtelco simple", "salesforce simple", "SageCRM",
    "Sanday LIVE", "Sap", "Scibu LIVE", "ServiceNow", "Sharpspring", "Shopify", "simplicate simple",
    "Smokeball", "SnelStart", "SugarCRMOnline", "SuiteCRMOnline", "SupportPal", "TasTms", "Teamleader",
    "csv/text file", "TheOfficeManager", "Tim LIVE", "topdesk simple", "Trengo", "tribecrm", "Voze",
    "vtiger simple", "Wealthbox", "WebConfiguratorOnly", "webCRM", "WeClapp", "Workbooks", "Zendesk",
    "zendesklegacy simple", "ZendeskOauth", "zohocrm simple", "ZohoBigin", "ZohoDesk",
    "zohocrm2 simple", "ZohoRecruit",
};

// Positions whose flags differ from the base.
const std::set<int> cBaseMethodPositions{37, 83, 117};
// The base value of this flag is true, so these are the positions where it is false. The other
// sets name positions where a flag is true.
const std::set<int> cNoCloudMethodPositions{34, 37, 38, 83, 89, 102, 117};
// Position 123 is "Voze"; CloudOnlyAndLocalOnlySets checks the same fact by name.
const std::set<int> cCloudOnlyPositions{123};
const std::set<int> cHiddenMethodPositions{35, 94, 130, 131};
// These are the positions of the identifiers that end in " LIVE", a rule that a test below checks
// from the names.
const std::set<int> cLiveSearchMethodPositions{9, 12, 16, 25, 26, 31, 41, 42, 51, 66, 68, 82, 103, 105, 119};

TEST(DatasourcePool, HoldsTheTypesInRegistrationOrder) {
  const TPool pool;
  ASSERT_EQ(pool.DatasourceTypeCount(), 138);
  // Both counts are asserted before the loop, since it reads the array up to index 137. A new type
  // needs an entry here as well as the new count in the loops below.
  ASSERT_EQ(std::size(cIdentifiersInOrder), 138u);
  for (int position = 0; position < 138; ++position)
    EXPECT_EQ(pool.GetDatasourceTypeIdentifier(position), QString(cIdentifiersInOrder[position])) << "position " << position;
}

TEST(DatasourcePool, IdentifiersAreUniqueAndResolveToThemselves) {
  const TPool pool;
  QSet<QString> seen;
  for (int position = 0; position < pool.DatasourceTypeCount(); ++position) {
    const QString identifier = pool.GetDatasourceTypeIdentifier(position);
    EXPECT_FALSE(identifier.isEmpty());
    // Looking an identifier up and comparing the result cannot reveal a duplicate, because either
    // type would answer with the same text. The set of those already seen does.
    EXPECT_FALSE(seen.contains(identifier)) << identifier.toStdString();
    seen.insert(identifier);
    EXPECT_EQ(pool.FindDatasource(identifier).Identifier(), identifier);
    EXPECT_FALSE(pool.GetDatasourceTypeHeader(identifier).isEmpty()) << identifier.toStdString();
  }
}

// A position outside 0 to 137 gives an empty identifier rather than a failure. The cases cover the
// last valid position, the first one past it, -1 and both ends of the int range.
TEST(DatasourcePool, PositionQueries) {
  const TPool pool;
  const struct {
    int Index;
    const char* Identifier;
  } cases[] = {
      {0, "actessentials simple"}, {TPool::cOutlookExporterPosition, "outlook exporter"},
      {89, "outlook exporter"},    {TPool::cTextFilePosition, "csv/text file"},
      {137, "ZohoRecruit"},        {138, ""},
      {-1, ""},                    {INT_MAX, ""},
      {INT_MIN, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pool.GetDatasourceTypeIdentifier(c.Index), QString(c.Identifier)) << c.Index;
}

TEST(DatasourcePool, FlagsOfEveryType) {
  const TPool pool;
  const struct {
    const char* Flag;
    const std::set<int>& Positions;  // the positions that differ from the base
    // A pointer to the getter lets one loop test all five flags.
    bool (TPool::*Get)(const QString&) const;
    bool BaseValue;
  } flags[] = {
      {"BaseMethod", cBaseMethodPositions, &TPool::GetDatasourceTypeBaseMethod, false},
      {"CloudMethod", cNoCloudMethodPositions, &TPool::GetDatasourceTypeCloudMethod, true},
      {"CloudOnly", cCloudOnlyPositions, &TPool::GetDatasourceTypeCloudOnly, false},
      {"HiddenMethod", cHiddenMethodPositions, &TPool::GetDatasourceTypeHiddenMethod, false},
      {"LiveSearchMethod", cLiveSearchMethodPositions, &TPool::GetDatasourceTypeLiveSearchMethod, false},
  };
  for (const auto& flag : flags) {
    for (int position = 0; position < 138; ++position) {
      const QString identifier = pool.GetDatasourceTypeIdentifier(position);
      // A listed position gets the opposite of the base value. Position 37, "excel", is in the set
      // for CloudMethod, whose base is true, so false is expected; position 36 is not, so it keeps
      // true.
      const bool expected = flag.Positions.contains(position) ? !flag.BaseValue : flag.BaseValue;
      EXPECT_EQ((pool.*flag.Get)(identifier), expected)
          << flag.Flag << " of " << position << " \"" << identifier.toStdString() << "\"";
    }
  }
}

TEST(DatasourcePool, LiveSearchTypesAreThoseEndingInLIVE) {
  const TPool pool;
  QStringList live;
  for (int position = 0; position < 138; ++position) {
    const QString identifier = pool.GetDatasourceTypeIdentifier(position);
    // The comparison works both ways: a type with the suffix must have the flag, and one without
    // it must not. The suffix includes the blank and is compared with its case.
    EXPECT_EQ(pool.GetDatasourceTypeLiveSearchMethod(identifier), identifier.endsWith(u" LIVE"))
        << identifier.toStdString();
    if (pool.GetDatasourceTypeLiveSearchMethod(identifier)) live << identifier;
  }
  // The full list guards against the flag and the name changing together, which the comparison
  // above would accept.
  EXPECT_EQ(live, (QStringList{"Archie LIVE", "AuditCase LIVE", "Blokkie LIVE", "Cobra LIVE", "Comelit LIVE",
                               "DynamicsEmpire LIVE", "Flexkids LIVE", "Forth LIVE", "GoogleMaps LIVE",
                               "KidsVision LIVE", "Kolibri LIVE", "NxtPeople LIVE", "Sanday LIVE", "Scibu LIVE",
                               "Tim LIVE"}));
}

// Checks the same flags as the position sets, but by name, so a mistake in counting positions
// cannot slip into both. The lists are in registration order, and the comparison depends on that.
TEST(DatasourcePool, CloudOnlyAndLocalOnlySets) {
  const TPool pool;
  QStringList cloudOnly, localOnly, hidden;
  for (int position = 0; position < 138; ++position) {
    const QString identifier = pool.GetDatasourceTypeIdentifier(position);
    if (pool.GetDatasourceTypeCloudOnly(identifier)) cloudOnly << identifier;
    if (!pool.GetDatasourceTypeCloudMethod(identifier)) localOnly << identifier;
    if (pool.GetDatasourceTypeHiddenMethod(identifier)) hidden << identifier;
  }
  EXPECT_EQ(cloudOnly, QStringList{"Voze"});
  EXPECT_EQ(localOnly, (QStringList{"exchange web services", "excel", "exquise exporter", "adodb", "outlook exporter",
                                    "SageCRM", "csv/text file"}));
  EXPECT_EQ(hidden, (QStringList{"exactonline simple", "pipedrive simple", "Zendesk", "zendesklegacy simple"}));
}

// Headers are not unique: both Exact Online types share one, as do "Zendesk" and "ZendeskOauth". A
// header therefore cannot serve to find a type; the identifier has to be used.
TEST(DatasourcePool, HeadersOfASample) {
  const TPool pool;
  const struct {
    const char* Identifier;
    const char* Header;
  } cases[] = {
      {"actessentials simple", "Act! Essentials"},
      {"Act", "Act! Cloud"},
      {"exactonline simple", "Exact Online"},
      {"ExactOnline", "Exact Online"},
      {"pipedrive simple", "Pipedrive"},
      {"Pipedrive2024", "Pipedrive"},
      {"Zendesk", "Zendesk"},
      {"ZendeskOauth", "Zendesk"},
      {"zendesklegacy simple", "Zendesk Legacy"},
      {"outlook exporter", "Outlook"},
      {"msdcrmonline odata simple", "Microsoft Dynamics Online"},
      {"KidsVision LIVE", "KidsVision LIVE"},
      {"Tim LIVE", "Tim"},
      {"WebConfiguratorOnly", "Webconfigurator"},
      {"zohocrm2 simple", "Zoho EU"},
      {"TasTms", "TAS-tms"},
      {"Sap", "SAP"},
      {"excel", "Excel file"},
      {"adodb", "ODBC connection"},
      {"csv/text file", "Text file"},
  };
  for (const auto& c : cases) EXPECT_EQ(pool.GetDatasourceTypeHeader(c.Identifier), QString(c.Header)) << c.Identifier;
}

TEST(DatasourcePool, UnknownIdentifiersAnswerAsTheTextFileType) {
  const TPool pool;
  const TVantiro2014CommunicationIdentifierValueRecordArray settings{{"filename", "/home/ann/contacts.csv"}};
  // Kept as a reference so that the loop can compare addresses: an unknown identifier has to give
  // this very object, not one that merely looks alike.
  const TVantiroConfiguration2014Datasource& textFile = pool.FindDatasource("csv/text file");
  // Identifiers compare exactly: case, blanks and the "no data source" word do not match.
  for (const char* identifier : {"no such type", "Excel", "EXCEL", " excel", "excel ", "csv/text file ", "tim live",
                                 "zendeskoauth", "", "none"}) {
    // Adds the identifier to the message of any check that fails in this pass, which the checks
    // themselves do not print.
    SCOPED_TRACE(identifier);
    EXPECT_EQ(&pool.FindDatasource(identifier), &textFile);
    EXPECT_EQ(pool.GetDatasourceTypeHeader(identifier), "Text file");
    EXPECT_EQ(pool.GetDatasourceTypeSubheader(identifier), "Use a text file to gain recognition");
    EXPECT_TRUE(pool.GetDatasourceTypeBaseMethod(identifier));
    EXPECT_FALSE(pool.GetDatasourceTypeCloudMethod(identifier));
    EXPECT_FALSE(pool.GetDatasourceTypeCloudOnly(identifier));
    EXPECT_FALSE(pool.GetDatasourceTypeHiddenMethod(identifier));
    EXPECT_FALSE(pool.GetDatasourceTypeLiveSearchMethod(identifier));
    // The summary takes the file name from the settings, even though the identifier is unknown.
    EXPECT_EQ(pool.GetSummary(identifier, settings), "Recognition from import file /home/ann/contacts.csv");
  }
}

TEST(DatasourcePool, SimilarIdentifiersAreDifferentTypes) {
  const TPool pool;
  EXPECT_TRUE(pool.GetDatasourceTypeHiddenMethod("exactonline simple"));
  EXPECT_FALSE(pool.GetDatasourceTypeHiddenMethod("ExactOnline"));
  // Compares addresses, so these must be two separate objects in the pool and not one entry
  // reached by two names.
  EXPECT_NE(&pool.FindDatasource("Act"), &pool.FindDatasource("actessentials simple"));
  EXPECT_TRUE(pool.GetDatasourceTypeHiddenMethod("Zendesk"));
  EXPECT_FALSE(pool.GetDatasourceTypeHiddenMethod("ZendeskOauth"));
  EXPECT_EQ(pool.GetDatasourceTypeHeader("zendesklegacy simple"), "Zendesk Legacy");
}

// ---- the settings page each type builds ------------------------------------

// A page comes from its page row, its OAuth page row, is one of the pages with
// logic of their own or, for the local files and ODBC, comes from the type
// itself, owned by the owner given.
bool IsLocalPage(const QString& aIdentifier, const TWizardStepDataSourceSettingsFrame* aPage) {
  // The cast gives null for a page of another class and for a null page, and so false. A local
  // type with the wrong page is then treated as an ordinary one, and the count of local pages at
  // the end of the test comes out too low.
  if (aIdentifier == "excel") return dynamic_cast<const TWizardStepDataSourceSettingsExcelFrame*>(aPage);
  if (aIdentifier == "adodb") return dynamic_cast<const TWizardStepDataSourceSettingsOdbcFrame*>(aPage);
  if (aIdentifier == "csv/text file") return dynamic_cast<const TWizardStepDataSourceSettingsTextFileFrame*>(aPage);
  return false;
}

// Every position, so a type that loses its page row, its OAuth row or its own logic fails here.
TEST(DatasourceFrames, APageIsCreatedForEveryType) {
  // These are page names as found in the frame info, not type identifiers:
  // "MicrosoftDynamicsOnline", for example, does not occur among the identifiers.
  const QStringList ownLogic{"Clio", "ExactOnline", "Intercom", "MicrosoftDynamicsOnline", "Salesforce", "ServiceNow"};
  const TPool pool;
  // The created pages become children of this widget, which deletes them together at the end of
  // the test.
  QWidget owner;
  int localPages = 0;
  for (int position = 0; position < 138; ++position) {
    const QString identifier = pool.GetDatasourceTypeIdentifier(position);
    const TVantiroConfiguration2014DatasourceFrameInfo info = pool.FindDatasource(identifier).WizardStepFrameInfo();
    TWizardStepDataSourceSettingsFrame* page = pool.CreateWizardStepFrame(identifier, &owner);
    if (IsLocalPage(identifier, page)) {
      ++localPages;
      EXPECT_EQ(page->parent(), &owner);
      EXPECT_EQ(page->DatasourceIdentifier(), identifier);
      EXPECT_EQ(page->DatasourceHeader(), info.Header);
      // Local pages have passed their own checks by now and need no row in the page tables.
      continue;
    }
    const QByteArray name = info.Page.toUtf8();
    // One source is enough: a settings row, OAuth parameters in the frame info, an OAuth page row
    // or a place in the list of pages with their own logic.
    EXPECT_TRUE(FindSettingsPageRow(name.constData()) || info.OAuth || FindOAuthPageRow(name.constData()) ||
                ownLogic.contains(info.Page))
        << position << " " << name.constData();
    // Asserted rather than expected, because the lines below use the pointer.
    ASSERT_NE(page, nullptr) << position << " " << name.constData();
    EXPECT_EQ(page->parent(), &owner);
    // Compared with the frame info and not with the identifier asked for, since "exactonline
    // simple" builds a page that calls itself "ExactOnline".
    EXPECT_EQ(page->DatasourceIdentifier(), info.Identifier);
    EXPECT_EQ(page->DatasourceHeader(), info.Header);
  }
  // The three are "excel", "adodb" and "csv/text file". Without this count, a local type that
  // built some other page could go unnoticed.
  EXPECT_EQ(localPages, 3);
}

TEST(DatasourceFrames, PagesAreBuiltWithTheTypesOwnIdentityExceptTheOldExactOnline) {
  const TPool pool;
  for (int position = 0; position < 138; ++position) {
    const QString identifier = pool.GetDatasourceTypeIdentifier(position);
    const TVantiroConfiguration2014DatasourceFrameInfo info = pool.FindDatasource(identifier).WizardStepFrameInfo();
    EXPECT_FALSE(info.Page.isEmpty()) << position;
    // This type takes over the identity of "ExactOnline" and is checked separately after the loop.
    if (identifier == "exactonline simple") continue;
    EXPECT_EQ(info.Identifier, identifier);
    EXPECT_EQ(info.Header, pool.GetDatasourceTypeHeader(identifier));
  }
  // The hidden type and the listed one have to lead to the same page with the same identity,
  // although they are two entries in the pool.
  const auto hidden = pool.FindDatasource("exactonline simple").WizardStepFrameInfo();
  const auto listed = pool.FindDatasource("ExactOnline").WizardStepFrameInfo();
  EXPECT_EQ(hidden.Identifier, "ExactOnline");
  EXPECT_EQ(hidden.Header, "Exact Online");
  EXPECT_EQ(hidden.Page, "ExactOnline");
  EXPECT_EQ(listed.Identifier, "ExactOnline");
  EXPECT_EQ(listed.Page, "ExactOnline");
  // The other hidden twin keeps its own identity.
  EXPECT_EQ(pool.FindDatasource("pipedrive simple").WizardStepFrameInfo().Identifier, "pipedrive simple");
}

// Several types may use one page, as the three Zendesk types do. The page name can also differ
// from the identifier in more than a suffix: "QuickBooks" uses "Quickbooks" and "myphoner" uses
// "MyPhoner", so the exact spelling and case matter.
TEST(DatasourceFrames, SharedPages) {
  const TPool pool;
  const struct {
    const char* Identifier;
    const char* Page;
  } cases[] = {
      {"Zendesk", "Zendesk"},          {"zendesklegacy simple", "Zendesk"}, {"ZendeskOauth", "Zendesk"},
      {"pipedrive simple", "Pipedrive"}, {"Pipedrive2024", "Pipedrive"},  {"excel", "Excel"},
      {"adodb", "Odbc"},               {"csv/text file", "TextFile"},       {"Kolibri LIVE", "Kolibri"},
      {"QuickBooks", "Quickbooks"},    {"myphoner", "MyPhoner"},            {"Bullhorn", "Bullhorn"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pool.FindDatasource(c.Identifier).WizardStepFrameInfo().Page, QString(c.Page)) << c.Identifier;
}

// Exactly the types on the shared OAuth page carry its parameters, with the
// version and fixed setting those pages send.
TEST(DatasourceFrames, SharedOAuthPageParameters) {
  const TPool pool;
  const struct {
    const char* Identifier;
    int DatasourceVersion;
    // Null in both static members means that the type sends no fixed setting. Among these types
    // "zohocrm2 simple" is the one that has it, with "Domain" set to ".eu".
    const char* StaticIdentifier;
    const char* StaticValue;
  } oauthTypes[] = {
      {"AdminPulse", 1, nullptr, nullptr}, {"hubspot simple", 3, nullptr, nullptr},
      {"Jobber", 1, nullptr, nullptr},     {"Kleos", 1, nullptr, nullptr},
      {"Teamleader", 1, nullptr, nullptr}, {"tribecrm", 1, nullptr, nullptr},
      {"zohocrm2 simple", 1, "Domain", ".eu"},
  };
  QSet<QString> expected;
  for (const auto& c : oauthTypes) {
    // The names are collected on the way, so the loop at the end can check the types that are not
    // in this table.
    expected.insert(c.Identifier);
    const auto info = pool.FindDatasource(c.Identifier).WizardStepFrameInfo();
    // The pointer is used right below, so the test stops here if it is null.
    ASSERT_NE(info.OAuth, nullptr) << c.Identifier;
    EXPECT_EQ(info.OAuth->DatasourceVersion, c.DatasourceVersion) << c.Identifier;
    // Converting a null pointer gives a null QString, and QString treats null and empty as equal.
    // The comparison therefore works for types without a fixed setting, but does not tell null
    // from an empty text.
    EXPECT_EQ(QString::fromUtf8(info.OAuth->StaticSettingIdentifier), QString::fromUtf8(c.StaticIdentifier));
    EXPECT_EQ(QString::fromUtf8(info.OAuth->StaticSettingValue), QString::fromUtf8(c.StaticValue));
    // Both values have to be paths that begin with a slash, not complete addresses.
    EXPECT_TRUE(QString::fromUtf8(info.OAuth->AuthorizationPath).startsWith(u'/')) << c.Identifier;
    EXPECT_TRUE(QString::fromUtf8(info.OAuth->TokenPath).startsWith(u'/')) << c.Identifier;
  }
  for (int position = 0; position < 138; ++position) {
    const QString identifier = pool.GetDatasourceTypeIdentifier(position);
    const auto info = pool.FindDatasource(identifier).WizardStepFrameInfo();
    // Checked for each type in both directions: those in the table must use the "OAuth" page and
    // carry parameters, and the others must have neither. A type that gets one without the other
    // fails one of these two checks.
    EXPECT_EQ(info.Page == "OAuth", expected.contains(identifier)) << identifier.toStdString();
    EXPECT_EQ(info.OAuth != nullptr, expected.contains(identifier)) << identifier.toStdString();
  }
}

}  // namespace
