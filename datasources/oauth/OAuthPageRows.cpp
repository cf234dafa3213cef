/*
 * Holds the constant table that describes the data sources' own OAuth sign-in pages, one row per
 * page, and hands it out by name or whole. The small arrays come first because the rows only point
 * at them: inputs to show, settings to send, values that must be filled, and token request fields.
 * These parts meet by text: a setting taken from an input must carry that input's identifier, and
 * one taken from the extra value must carry the row's ExtraSetting. The data is fixed at compile
 * time and stays valid for the whole run, so callers may keep pointers to it.
 */
#include <cstring>

#include "datasources/oauth/OAuthPageRow.h"

namespace {

using TSetting = TOAuthPageSetting;

// Token request fields in the orders the data sources take them.
constexpr const char* cSharedFields[] = {"client_id", "client_secret", "redirect_uri", "grant_type", "code"};
// The same five fields as the shared list, with the grant and the code in front; LawVu, Bullhorn
// and ZohoDesk take it.
constexpr const char* cGrantFirstFields[] = {"grant_type", "code", "client_id", "client_secret", "redirect_uri"};
// Differs from the list above in where the code goes: behind the client's two fields instead of
// before them.
constexpr const char* cGoHighLevelFields[] = {"grant_type", "client_id", "client_secret", "code", "redirect_uri"};
// No redirect_uri, matching HelpScout's authorisation address, which has no {Redirect} either;
// with one added, the token request would name an address the sign-in never gave.
constexpr const char* cHelpScoutFields[] = {"client_id", "client_secret", "grant_type", "code"};
// The client is left out of the fields because the QuickBooks row sets eOAuthTokenBasic, which
// carries it as HTTP Basic. Dropping that option would leave the request without a client.
constexpr const char* cQuickBooksFields[] = {"grant_type", "code", "redirect_uri"};
// No client_secret: the Smokeball row also sets eOAuthPageNoClientSecret, and the two have to
// change together. The client_id must stay, since this row sends no HTTP Basic that would name the
// client instead.
constexpr const char* cSmokeballFields[] = {"client_id", "redirect_uri", "grant_type", "code"};

// The two token pairs differ only in order, which matters because settings are sent in the order
// listed. Moneybird, Office and Bullhorn use this one, refresh token first.
constexpr TSetting cRefreshAccess[] = {{"RefreshToken", eOAuthValueRefreshToken}, {"AccessToken", eOAuthValueAccessToken}};
// Access token first; Podio's row alone takes it.
constexpr TSetting cAccessRefresh[] = {{"AccessToken", eOAuthValueAccessToken}, {"RefreshToken", eOAuthValueRefreshToken}};

// "Token" is not a setting's identifier but the word for either token, so with this list a sign-in
// that brought only an access token is enough for Next.
constexpr const char* cReadyToken[] = {"Token"};
// Stricter than the list above: an access token alone does not do, since the entry names the
// RefreshToken setting itself. A row that uses this list must therefore also send RefreshToken, as
// LawVu and Podio do.
constexpr const char* cReadyRefresh[] = {"RefreshToken"};

// Adsolut
constexpr TSettingInput cAdsolutInputs[] = {{"ClientId", "Client ID"}, {"ClientSecret", "Client secret"}};
// The typed client is sent along with the tokens it obtained, under the same two identifiers the
// row names in TypedClientId and TypedClientSecret. Renaming one here means renaming it in the
// inputs, the ready list and the row as well.
constexpr TSetting cAdsolutSettings[] = {{"ClientId", eOAuthValueInput},
                                         {"ClientSecret", eOAuthValueInput},
                                         {"AccessToken", eOAuthValueAccessToken},
                                         {"RefreshToken", eOAuthValueRefreshToken}};
// AccessToken is sent but not waited for. A client ID, a secret and a refresh token allow Next; an
// empty secret holds it back even with both tokens present.
constexpr const char* cAdsolutReady[] = {"ClientId", "ClientSecret", "RefreshToken"};

// Business Central
constexpr TSettingInput cBusinessCentralInputs[] = {{.Identifier = "PopUpUrlBase", .Caption = "Popup domain URI", .Control = "PopupDomain"}};
// PopUpUrlBase is typed, not answered by the sign-in; when it is missing, the row's
// InputDefaultSetting gives it a start from a system setting. It has no placeholder in the row's
// two address templates.
constexpr TSetting cBusinessCentralSettings[] = {{"PopUpUrlBase", eOAuthValueInput},
                                                 {"AccessToken", eOAuthValueAccessToken},
                                                 {"RefreshToken", eOAuthValueRefreshToken}};
// The typed address counts like a token here: a finished sign-in with that field emptied is not
// ready.
constexpr const char* cBusinessCentralReady[] = {"PopUpUrlBase", "RefreshToken"};

// GoHighLevel
constexpr TSetting cGoHighLevelSettings[] = {{"RefreshToken", eOAuthValueRefreshToken},
                                             {"AccessToken", eOAuthValueAccessToken},
                                             {"LocationId", eOAuthValueExtra}};
// Both tokens are named one by one instead of by "Token", so both are needed. LocationId comes
// from the token answer's locationId member, so an answer without it leaves the page not ready.
constexpr const char* cGoHighLevelReady[] = {"AccessToken", "RefreshToken", "LocationId"};

// GSuite
constexpr TSetting cGSuiteSettings[] = {{"RefreshToken", eOAuthValueRefreshToken},
                                        {"AccessToken", eOAuthValueAccessToken},
                                        {"DatasourceVersion", eOAuthValueFixed, "2"}};

// HelpScout
constexpr TSettingInput cHelpScoutInputs[] = {{.Identifier = "AppID", .Caption = "App ID", .Control = "AppId"},
                                              {.Identifier = "AppSecret", .Caption = "App secret"}};
// The identifiers end in a capital D and in Secret, while the first input's Control is spelled
// "AppId"; settings, ready list and typed client go by the identifier, not by the Control.
constexpr TSetting cHelpScoutSettings[] = {{"AppID", eOAuthValueInput},
                                           {"AppSecret", eOAuthValueInput},
                                           {"AccessToken", eOAuthValueAccessToken},
                                           {"RefreshToken", eOAuthValueRefreshToken}};
// The same rule as Adsolut's: the typed client and a refresh token, with the access token not
// awaited.
constexpr const char* cHelpScoutReady[] = {"AppID", "AppSecret", "RefreshToken"};

// LawVu
constexpr TSettingInput cLawVuInputs[] = {{.Identifier = "SandboxEnvironment",
                                           .Caption = "Sandbox environment",
                                           .Kind = eSettingCheckBox,
                                           .Options = eSettingCheckedAtFirst,
                                           .Control = "Sandbox"}};
// SandboxEnvironment does two jobs: it is sent as a setting, and as the row's RegistrationInput it
// picks the registration. Checked, as it is at first, the name part LawVu gets "Sandbox" added;
// unchecked, LawVu is used as it stands. The tokens come from the registration the box picked, so
// the box has to be sent with them.
constexpr TSetting cLawVuSettings[] = {{"AccessToken", eOAuthValueAccessToken},
                                       {"RefreshToken", eOAuthValueRefreshToken},
                                       {"SandboxEnvironment", eOAuthValueInput}};

// MYOB
constexpr TSettingChoiceEntry cMyobRegions[] = {{"Australia", "au"}, {"New Zealand", "nz"}};
// Both indexes count from zero in the entries above and mean Australia; reordering the regions
// would change them without any error.
constexpr TSettingChoice cMyobRegion{.Entries = cMyobRegions, .InitialIndex = 0, .WrittenUnknownIndex = 0};
constexpr TSettingInput cMyobInputs[] = {
    {.Identifier = "Country", .Caption = "Region", .Kind = eSettingChoice, .Choice = &cMyobRegion, .Control = "Region"}};
// BusinessId is the extra value: the row reads businessId from the relay's ResponseUrl, with
// "&amp;" taken as "&", so "?code=1&amp;businessId=7" yields 7. Country is only sent; unlike
// Smokeball's Region it does not pick the registration, as the row has no RegistrationInput.
constexpr TSetting cMyobSettings[] = {{"BusinessId", eOAuthValueExtra},
                                      {"AccessToken", eOAuthValueAccessToken},
                                      {"RefreshToken", eOAuthValueRefreshToken},
                                      {"Country", eOAuthValueInput}};
// Country is not listed, because its list starts with an entry chosen; the two values named here
// come from the sign-in and can be missing.
constexpr const char* cMyobReady[] = {"BusinessId", "RefreshToken"};

// QuickBooks
constexpr TSettingInput cQuickBooksInputs[] = {
    {.Identifier = "SandBox", .Caption = "Sandbox environment", .Kind = eSettingCheckBox, .Control = "Sandbox"}};
// CompanyId is filled from realmId in the ResponseUrl, not from the token answer as GoHighLevel's
// LocationId is. SandBox, spelled with a capital B, also picks the registration: checked, it adds
// "Sandbox" to the name part QuickBooks.
constexpr TSetting cQuickBooksSettings[] = {{"RefreshToken", eOAuthValueRefreshToken},
                                            {"AccessToken", eOAuthValueAccessToken},
                                            {"CompanyId", eOAuthValueExtra},
                                            {"SandBox", eOAuthValueInput}};

// Smokeball
constexpr TSettingChoiceEntry cSmokeballRegions[] = {{"Australia", "AU"}, {"United Kingdom", "UK"}, {"United States", "US"}};
// InitialIndex 0 is Australia, but WrittenUnknownIndex 2 is the United States. Adjust both when
// entries move: one inserted in front of the list would turn them into the new entry and the
// United Kingdom.
constexpr TSettingChoice cSmokeballRegion{.Entries = cSmokeballRegions, .InitialIndex = 0, .WrittenUnknownIndex = 2};
constexpr TSettingInput cSmokeballInputs[] = {
    {.Identifier = "HostUrl", .Caption = "Host URL"},
    {.Identifier = "Region", .Caption = "Region", .Kind = eSettingChoice, .Choice = &cSmokeballRegion}};
// Region is sent and also picks the registration: the chosen code is added to the name part
// Smokeball, as AU, UK or US. The codes are therefore part of the names the registration is found
// under, and changing one here cuts the page off from its registration.
constexpr TSetting cSmokeballSettings[] = {{"HostUrl", eOAuthValueInput},
                                           {"Region", eOAuthValueInput},
                                           {"AccessToken", eOAuthValueAccessToken},
                                           {"RefreshToken", eOAuthValueRefreshToken}};
// Region stays off the list for the same reason as MYOB's Country.
constexpr const char* cSmokeballReady[] = {"HostUrl", "RefreshToken"};

// Zendesk
constexpr TSettingInput cZendeskInputs[] = {{.Identifier = "InstanceUrl", .Caption = "Domain", .Control = "Domain"}};
// InstanceUrl is also the row's HostInput, so what is typed here names the data source's host,
// besides being sent as a setting.
constexpr TSetting cZendeskSettings[] = {{"InstanceUrl", eOAuthValueInput},
                                         {"AccessToken", eOAuthValueAccessToken},
                                         {"RefreshToken", eOAuthValueRefreshToken}};
// The instance is needed for the host and again here, so emptying it after the sign-in takes Next
// away.
constexpr const char* cZendeskReady[] = {"InstanceUrl", "RefreshToken"};

// Zoho CRM, Bigin, Recruit
constexpr TSetting cZohoSettings[] = {{"AccessToken", eOAuthValueAccessToken},
                                      {"RefreshToken", eOAuthValueRefreshToken},
                                      {"Domain", eOAuthValueExtra}};

// InfusionSoft
constexpr TSetting cInfusionSoftSettings[] = {{"Domain", eOAuthValueExtra},
                                              {"RefreshToken", eOAuthValueRefreshToken},
                                              {"AccessToken", eOAuthValueAccessToken}};
// Domain is cut out of the redirect's scope value: "full|x.example" gives "x.example". Next needs
// it plus one token, whichever of the two came.
constexpr const char* cInfusionSoftReady[] = {"Domain", "Token"};

// Outreach
constexpr TSetting cOutreachSettings[] = {{"AccessToken", eOAuthValueAccessToken},
                                          {"RefreshToken", eOAuthValueRefreshToken},
                                          {"Domain", eOAuthValueExtra}};
// Both tokens are required by name. Domain is read from the "bento" value inside the access token,
// so without an access token there is nothing to take it from.
constexpr const char* cOutreachReady[] = {"AccessToken", "RefreshToken", "Domain"};

// ZohoDesk
constexpr TSettingChoiceEntry cZohoDeskDomains[] = {{".com", ".com"}, {".eu", ".eu"}};
// Text and code of an entry are alike here, and both keep the leading dot. Both indexes mean .com.
constexpr TSettingChoice cZohoDeskDomain{.Entries = cZohoDeskDomains, .InitialIndex = 0, .WrittenUnknownIndex = 0};
constexpr TSettingInput cZohoDeskInputs[] = {
    {.Identifier = "Domain", .Caption = "Domain", .Kind = eSettingChoice, .Choice = &cZohoDeskDomain}};
// Domain is the user's choice from the list here, while the Zoho CRM, Bigin and Recruit rows send
// the same identifier with the suffix taken from the accounts server in the redirect. This row
// sets no Extra, so the source has to stay eOAuthValueInput.
constexpr TSetting cZohoDeskSettings[] = {{"Domain", eOAuthValueInput},
                                          {"AccessToken", eOAuthValueAccessToken},
                                          {"RefreshToken", eOAuthValueRefreshToken}};

// A macro, because only adjacent string literals join at compile time; a constant could not stand
// inside the templates. It has no "&" at either end: a row puts "?" or "&" in front and "&" before
// whatever follows. It holds no response_type; the rows that combine it with one add it
// themselves, LawVu in front and the others behind.
#define RELAY_QUERY "client_id={ClientId}&redirect_uri={Redirect}&state={State}"

// Designated initialisers must keep the struct's order, and a field left out takes its default, so
// a row without Extra or Options has none. Page is the lookup key and Registration the settings'
// name part, and they may differ: "Myob" goes with MYOB, "Quickbooks" with QuickBooks, "ZohoCRM"
// with Zoho. Scopes are written in the form they have in the address, since only the placeholders
// get filled in. A new row that sends an eOAuthValueExtra setting also needs Extra, ExtraName and
// an ExtraSetting equal to that setting's identifier.
constexpr TOAuthPageRow cRows[] = {
    {.Page = "Adsolut", .Flow = eOAuthFlowRelay, .Registration = "Adsolut", .RegistrationInput = nullptr,
     .TypedClientId = "ClientId", .TypedClientSecret = "ClientSecret",
     .AuthorizationAddress = "{Host}/connect/authorize?response_type=code&client_id={ClientId}"
                             "&scope=offline_access+adsolut.relations.read+adsolut.administrations.read"
                             "&redirect_uri={Redirect}&state={State}",
     .TokenAddress = "{TokenHost}/connect/token", .TokenFields = cSharedFields, .TokenOptions = eOAuthTokenBasic,
     .Inputs = cAdsolutInputs, .Settings = cAdsolutSettings, .Ready = cAdsolutReady,
     .Options = eOAuthPageRestoresInputs | eOAuthPageConnectNeedsInputs},
    {.Page = "BusinessCentral", .Flow = eOAuthFlowRelay, .Registration = "BusinessCentral", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/common/oauth2/v2.0/authorize?" RELAY_QUERY "&response_type=code&response_mode=query"
                             "&scope=offline_access%20https%3A%2F%2Fapi.businesscentral.dynamics.com%2Fuser_impersonation",
     .TokenAddress = "{TokenHost}/common/oauth2/v2.0/token", .TokenFields = cSharedFields, .TokenOptions = 0,
     .Inputs = cBusinessCentralInputs, .Settings = cBusinessCentralSettings, .Ready = cBusinessCentralReady,
     .Options = eOAuthPageRestoresInputs, .InputDefaultSetting = "BusinessCentralWebClientUrl"},
    {.Page = "GoHighLevel", .Flow = eOAuthFlowRelay, .Registration = "GoHighLevel", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth/chooselocation?" RELAY_QUERY "&response_type=code"
                             "&version_id={Setting:OAuthGoHighLevelVersionId}"
                             "&scope=contacts.readonly+contacts.write+users.readonly",
     .TokenAddress = "{TokenHost}/oauth/token", .TokenFields = cGoHighLevelFields, .TokenOptions = eOAuthTokenHttp11,
     .Inputs = {}, .Settings = cGoHighLevelSettings, .Ready = cGoHighLevelReady,
     .Extra = eOAuthExtraTokenMember, .ExtraName = "locationId", .ExtraSetting = "LocationId"},
    {.Page = "GSuite", .Flow = eOAuthFlowRelay, .Registration = "GSuite", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/o/oauth2/v2/auth?" RELAY_QUERY "&response_type=code&access_type=offline"
                             "&prompt=consent&scope=https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fcontacts.readonly",
     .TokenAddress = "{TokenHost}/token", .TokenFields = cSharedFields, .TokenOptions = eOAuthTokenInQuery,
     .Inputs = {}, .Settings = cGSuiteSettings, .Ready = cReadyToken, .Options = eOAuthPagePrivateBrowser},
    {.Page = "HelpScout", .Flow = eOAuthFlowRelay, .Registration = "HelpScout", .RegistrationInput = nullptr,
     .TypedClientId = "AppID", .TypedClientSecret = "AppSecret",
     .AuthorizationAddress = "{Host}/authentication/authorizeClientApplication?client_id={ClientId}&state={State}",
     .TokenAddress = "{TokenHost}/v2/oauth2/token", .TokenFields = cHelpScoutFields, .TokenOptions = 0,
     .Inputs = cHelpScoutInputs, .Settings = cHelpScoutSettings, .Ready = cHelpScoutReady,
     .Options = eOAuthPageRestoresInputs},
    {.Page = "LawVu", .Flow = eOAuthFlowRelay, .Registration = "LawVu", .RegistrationInput = "SandboxEnvironment",
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/#/authorize?response_type=code&" RELAY_QUERY,
     .TokenAddress = "{TokenHost}/account/token", .TokenFields = cGrantFirstFields, .TokenOptions = 0,
     .Inputs = cLawVuInputs, .Settings = cLawVuSettings, .Ready = cReadyRefresh},
    {.Page = "Moneybird", .Flow = eOAuthFlowRelay, .Registration = "Moneybird", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth/authorize?client_id={ClientId}&redirect_uri={Redirect}&response_type=code"
                             "&state={State}",
     .TokenAddress = "{TokenHost}/oauth/token", .TokenFields = cSharedFields, .TokenOptions = 0,
     .Inputs = {}, .Settings = cRefreshAccess, .Ready = cReadyToken},
    {.Page = "Myob", .Flow = eOAuthFlowRelay, .Registration = "MYOB", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth2/account/authorize?client_id={ClientId}&redirect_uri={Redirect}"
                             "&scope=sme-company-file+sme-contacts-customer+sme-contacts-supplier"
                             "+sme-contacts-personal+sme-contacts-employee&state={State}&response_type=code"
                             "&prompt=consent",
     .TokenAddress = "{TokenHost}/oauth2/v1/authorize", .TokenFields = cSharedFields, .TokenOptions = 0,
     .Inputs = cMyobInputs, .Settings = cMyobSettings, .Ready = cMyobReady,
     .Extra = eOAuthExtraResponseQueryAmp, .ExtraName = "businessId", .ExtraSetting = "BusinessId",
     .Options = eOAuthPageRestoresInputs},
    {.Page = "Office", .Flow = eOAuthFlowRelay, .Registration = "Office", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/common/oauth2/v2.0/authorize?" RELAY_QUERY "&response_type=code&response_mode=query"
                             "&scope=https%3A%2F%2Fgraph.microsoft.com%2Fcontacts.read"
                             "%20https%3A%2F%2Fgraph.microsoft.com%2Fuser.read%20offline_access",
     .TokenAddress = "{TokenHost}/common/oauth2/v2.0/token", .TokenFields = cSharedFields, .TokenOptions = 0,
     .Inputs = {}, .Settings = cRefreshAccess, .Ready = cReadyToken},
    {.Page = "Podio", .Flow = eOAuthFlowRelay, .Registration = "Podio", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth/authorize?" RELAY_QUERY,
     .TokenAddress = "{TokenHost}/oauth/token/v2", .TokenFields = cSharedFields, .TokenOptions = eOAuthTokenBasic,
     .Inputs = {}, .Settings = cAccessRefresh, .Ready = cReadyRefresh},
    {.Page = "Quickbooks", .Flow = eOAuthFlowRelay, .Registration = "QuickBooks", .RegistrationInput = "SandBox",
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/connect/oauth2?client_id={ClientId}&redirect_uri={Redirect}&response_type=code"
                             "&scope=com.intuit.quickbooks.accounting&state={State}",
     .TokenAddress = "{TokenHost}/oauth2/v1/tokens/bearer", .TokenFields = cQuickBooksFields,
     .TokenOptions = eOAuthTokenBasic, .Inputs = cQuickBooksInputs, .Settings = cQuickBooksSettings,
     .Ready = cReadyToken, .Extra = eOAuthExtraResponseQuery, .ExtraName = "realmId", .ExtraSetting = "CompanyId"},
    {.Page = "Smokeball", .Flow = eOAuthFlowRelay, .Registration = "Smokeball", .RegistrationInput = "Region",
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth2/authorize?" RELAY_QUERY "&response_type=code",
     .TokenAddress = "{TokenHost}/oauth2/token", .TokenFields = cSmokeballFields, .TokenOptions = 0,
     .Inputs = cSmokeballInputs, .Settings = cSmokeballSettings, .Ready = cSmokeballReady,
     .Options = eOAuthPageRestoresInputs | eOAuthPageNoClientSecret},
    {.Page = "Zendesk", .Flow = eOAuthFlowRelay, .Registration = "Zendesk", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth/authorizations/new?" RELAY_QUERY
                             "&scope=organizations:read+users:read+tickets:write&response_type=code",
     .TokenAddress = "{TokenHost}/oauth/tokens", .TokenFields = cSharedFields, .TokenOptions = 0,
     .Inputs = cZendeskInputs, .Settings = cZendeskSettings, .Ready = cZendeskReady,
     .Options = eOAuthPageRestoresInputs, .HostInput = "InstanceUrl"},
    {.Page = "ZohoCRM", .Flow = eOAuthFlowRelay, .Registration = "Zoho", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth/v2/auth?" RELAY_QUERY "&response_type=code&access_type=offline"
                             "&scope=ZohoCRM.modules.ALL",
     .TokenAddress = "{TokenHost}/oauth/v2/token", .TokenFields = cSharedFields, .TokenOptions = 0,
     .Inputs = {}, .Settings = cZohoSettings, .Ready = cReadyToken,
     .Extra = eOAuthExtraZohoAccountsServer, .ExtraName = "accounts-server", .ExtraSetting = "Domain"},
    {.Page = "ZohoBigin", .Flow = eOAuthFlowRelay, .Registration = "ZohoBigin", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth/v2/auth?" RELAY_QUERY "&response_type=code&access_type=offline"
                             "&scope=ZohoBigin.modules.ALL",
     .TokenAddress = "{TokenHost}/oauth/v2/token", .TokenFields = cSharedFields, .TokenOptions = 0,
     .Inputs = {}, .Settings = cZohoSettings, .Ready = cReadyToken,
     .Extra = eOAuthExtraZohoAccountsServer, .ExtraName = "accounts-server", .ExtraSetting = "Domain"},
    {.Page = "ZohoRecruit", .Flow = eOAuthFlowRelay, .Registration = "ZohoRecruit", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth/v2/auth?" RELAY_QUERY "&response_type=code&access_type=offline"
                             "&scope=ZohoRecruit.modules.ALL",
     .TokenAddress = "{TokenHost}/oauth/v2/token", .TokenFields = cSharedFields, .TokenOptions = 0,
     .Inputs = {}, .Settings = cZohoSettings, .Ready = cReadyToken,
     .Extra = eOAuthExtraZohoAccountsServer, .ExtraName = "accounts-server", .ExtraSetting = "Domain"},
    {.Page = "Bullhorn", .Flow = eOAuthFlowBrowser, .Registration = "Bullhorn", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth/authorize?client_id={ClientId}&response_type=code&state=xyz"
                             "&redirect_uri={Redirect}",
     .TokenAddress = "{TokenHost}/oauth/token", .TokenFields = cGrantFirstFields, .TokenOptions = eOAuthTokenInQuery,
     .Inputs = {}, .Settings = cRefreshAccess, .Ready = cReadyToken,
     .Options = eOAuthPageKeepsReturnedRefreshToken | eOAuthPageWindowSaysItCloses},
    {.Page = "InfusionSoft", .Flow = eOAuthFlowBrowser, .Registration = "InfusionSoft", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/app/oauth/authorize?client_id={ClientId}&redirect_uri={Redirect}&scope=full"
                             "&response_type=code",
     .TokenAddress = "{TokenHost}/token", .TokenFields = cSharedFields, .TokenOptions = 0,
     .Inputs = {}, .Settings = cInfusionSoftSettings, .Ready = cInfusionSoftReady,
     .Extra = eOAuthExtraScopeDomain, .ExtraName = "scope", .ExtraSetting = "Domain",
     .Options = eOAuthPageKeepsReturnedRefreshToken},
    {.Page = "Outreach", .Flow = eOAuthFlowBrowser, .Registration = "Outreach", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth/authorize?scope=prospects.read&client_id={ClientId}&response_type=code"
                             "&redirect_uri={Redirect}",
     .TokenAddress = "{TokenHost}/oauth/token", .TokenFields = cSharedFields, .TokenOptions = 0,
     .Inputs = {}, .Settings = cOutreachSettings, .Ready = cOutreachReady,
     .Extra = eOAuthExtraTokenBento, .ExtraName = "bento", .ExtraSetting = "Domain"},
    {.Page = "ZohoDesk", .Flow = eOAuthFlowBrowser, .Registration = "ZohoDesk", .RegistrationInput = nullptr,
     .TypedClientId = nullptr, .TypedClientSecret = nullptr,
     .AuthorizationAddress = "{Host}/oauth/v2/auth?client_id={ClientId}&redirect_uri={Redirect}"
                             "&scope=ZohoSupport.basic.READ%2cZohoSupport.contacts.READ&response_type=code"
                             "&access_type=offline",
     .TokenAddress = "{TokenHost}/oauth/v2/token", .TokenFields = cGrantFirstFields, .TokenOptions = 0,
     .Inputs = cZohoDeskInputs, .Settings = cZohoDeskSettings, .Ready = cReadyToken,
     .Options = eOAuthPageKeepsReturnedRefreshToken},
};

#undef RELAY_QUERY

}  // namespace

// Walks the rows until one carries exactly this name and answers a pointer into the table, which
// the caller may keep but does not own. aPage is only compared, never stored, so the temporary
// text CreateOAuthSettingsPage passes is enough; it must not be null, as strcmp reads it at once.
const TOAuthPageRow* FindOAuthPageRow(const char* aPage) {
  // Case counts: "Quickbooks" finds its row, "QuickBooks" does not. If a name stood in the table
  // twice, the first row would win.
  for (const TOAuthPageRow& row : cRows)
    if (std::strcmp(row.Page, aPage) == 0) return &row;
  // Also the answer for an empty name, which no row carries. CreateOAuthSettingsPage turns it into
  // a null page.
  return nullptr;
}

// A view of the table, not a copy, in the order written: the relay rows first, then those of the
// embedded browser.
std::span<const TOAuthPageRow> OAuthPageRows() { return cRows; }
