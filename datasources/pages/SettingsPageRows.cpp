/*
 * Holds the connector settings pages as constant tables and finds a page's row by name. Input
 * arrays come first, then the choices, credential sets, fetched lists and messages that refer to
 * them, and last the row table that ties a page name to a page kind and its data. The page factory
 * looks a row up and hands its parts to the page class, which builds the controls. The tables have
 * static storage, so the spans and pointers between them stay valid for the whole run. Changing an
 * identifier or the order of inputs changes the settings that are sent, not just the page.
 */
#include "datasources/pages/SettingsPageRow.h"
#include "datasources/pages/ServiceLogOnPicture.h"

#include <cstring>

// Every settings page that is built from its inputs alone, by page name.
// Inputs are listed in the order their settings are sent.

namespace {

// ---- plain inputs --------------------------------------------------------------

constexpr TSettingInput cActEssentials[] = {{"ApiKey", "Api key"}};
// Short inputs are written by position: identifier, caption, kind, options. Left-out members keep
// their defaults, so these three are visible text inputs that must be filled before Next.
constexpr TSettingInput cActiveCampaign[] = {{"AccountUrl", "Account URL"}, {"ApiUrl", "API URL"}, {"ApiKey", "API key"}};
constexpr TSettingInput cAdminConsult[] = {{"Domain", "Domain"}, {"SoftwareKey", "Software key"}};
constexpr TSettingInput cApex27[] = {{"InstanceDomain", "Domain"}, {"ApiKey", "API key"}};
constexpr TSettingInput cArchieLIVE[] = {{"Domain", "Domain"}, {"Username", "Username"}, {"Password", "Password", eSettingMasked}, {"ApiKey", "API key"}};
// Designated initialisers skip the members between the named ones, but must follow the order of
// declaration. Only "Domain" is translated; with the fixed part first the captions read "Token
// Domain" and "API Domain" in English. The space at the end of the part is what separates the
// words.
constexpr TSettingInput cAssistPlanner[] = {{"ClientID", "Client ID"}, {"ClientSecret", "Client secret"}, {.Identifier = "TokenDomain", .Caption = "Domain", .Options = eSettingFixedPartFirst, .CaptionPart = "Token "}, {.Identifier = "ApiDomain", .Caption = "Domain", .Options = eSettingFixedPartFirst, .CaptionPart = "API "}};
constexpr TSettingInput cAtlasCRM[] = {{"Url", "URL"}, {"Username", "Username"}, {"Password", "Password", eSettingMasked}};
constexpr TSettingInput cAuditCaseLIVE[] = {{"Domain", "Domain"}, {"Token", "Security token"}};
constexpr TSettingInput cAutotask[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}};
constexpr TSettingInput cBitrix24[] = {{"Domain", "Domain"}, {"UrlToken", "URL token"}};
constexpr TSettingInput cBlokkieLIVE[] = {{"Domain", "Domain"}, {"ApiKey", "API key"}};
constexpr TSettingInput cBloxs[] = {{"Domain", "Domain"}, {"ApiKey", "API key"}, {"ApiSecret", "API secret"}};
constexpr TSettingInput cBoersWebCrm[] = {{"Domain", "Domain"}, {"ApiKey", "API key"}};
constexpr TSettingInput cChatwoot[] = {{"Domain", "Domain"}, {"AccountID", "Account ID"}, {"ApiKey", "API Key"}};
constexpr TSettingInput cCobraLIVE[] = {{"Domain", "Domain"}, {"Username", "Username"}, {"Password", "Password", eSettingMasked}, {"ApiKey", "API key"}};
constexpr TSettingInput cComelitLIVE[] = {{"SecurityToken", "Security token"}};
constexpr TSettingInput cConnectWise[] = {{"Site", "Site"}, {"CompanyId", "Company Id"}, {"ApiPublicKey", "API public key"}, {"ApiPrivateKey", "API private key"}};
constexpr TSettingInput cDolibarr[] = {{"InstanceDomain", "Domain"}, {"ApiKey", "API key"}};
constexpr TSettingInput cDPlan[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}, {"Tenant", "Tenant"}};
// The last caption is a whole sentence, so it is wrapped above its input instead of standing in
// the label column. That input is also optional: left empty, it does not hold back Next, while the
// four before it do.
constexpr TSettingInput cDynamicsEmpireLIVE[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}, {"Domain", "Domain"}, {"WebServiceUrl", "Web service URL"}, {"ScreenpopDomain", "Dynamics domain override. When not empty, the dynamics:////<domain>/ urls will be changed to link to the provided domain", eSettingText, eSettingOptional | eSettingWrapCaption}};
constexpr TSettingInput cDynamicsNavision[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}, {"WebServiceUrl", "WebService URL"}, {"ScreenpopUrl", "Screenpop URL"}};
constexpr TSettingInput cEfficy[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}, {"Url", "URL"}};
// Url may stay empty; the user name and password are still required for Next.
constexpr TSettingInput cExchangeWebServices[] = {{"UserName", "Username"}, {"Password", "Password", eSettingMasked}, {"Url", "URL", eSettingText, eSettingOptional}};
constexpr TSettingInput cForthLIVE[] = {{"ClientID", "Client ID"}, {"ClientSecret", "Client Secret"}};
constexpr TSettingInput cFreshdesk[] = {{"Url", "URL"}, {"ApiKey", "Api key"}};
constexpr TSettingInput cFreshsales[] = {{"InstanceUrl", "Instance domain"}, {"ApiKey", "API key"}};
constexpr TSettingInput cFreshService[] = {{"Url", "URL"}, {"ApiKey", "Api key"}};
constexpr TSettingInput cFront[] = {{"ApiToken", "API token"}};
// The identifiers are the keys of the settings and the captions are only what the user reads, so
// the two may differ: the value typed under "Client ID" is stored as Username. Changing a caption
// leaves stored settings readable, changing an identifier does not.
constexpr TSettingInput cFysioManager[] = {{"Username", "Client ID"}, {"Password", "Client secret", eSettingMasked}, {"Domain", "Domain"}};
constexpr TSettingInput cGarageSoftware[] = {{"ClientSecret", "Client secret"}};
constexpr TSettingInput cGripp[] = {{"ApiToken", "API token"}, {"Domain", "Domain"}};
constexpr TSettingInput cHighrise[] = {{"Uri", "URI"}, {"Token", "Security token"}};
// The spelling PassWord belongs to this connector's settings. Other rows use Password, and the two
// must not be made alike here, because the identifier is the key under which the value is sent.
constexpr TSettingInput cIncwo[] = {{"UserName", "Username"}, {"PassWord", "Password", eSettingMasked}, {"ServerAddress", "URL"}};
constexpr TSettingInput cInfolinq[] = {{"XCode", "XCode"}};
constexpr TSettingInput cInsightly[] = {{"apiKey", "API key"}};
constexpr TSettingInput cKarlia[] = {{"ApiKey", "API key"}};
constexpr TSettingInput cKidsVisionLIVE[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}, {"WebServiceUrl", "URL"}};
constexpr TSettingInput cKolibri[] = {{"RealEstateAgencyId", "RealEstateAgency ID"}};
constexpr TSettingInput cLeadSquared[] = {{"AccessKey", "Access key"}, {"SecretKey", "Secret key"}};
constexpr TSettingInput cLegalsense[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}, {"Domain", "Domain"}};
constexpr TSettingInput cLime[] = {{"ApiKey", "API key"}, {"Database", "Database"}, {"Server", "Server"}};
constexpr TSettingInput cMyPhoner[] = {{"ServerUrl", "Server URL"}, {"APIKey", "API key"}};
constexpr TSettingInput cNanny4All[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}, {"Domain", "Domain"}};
constexpr TSettingInput cNxtPeopleLIVE[] = {{"ApiToken", "API token"}};
// The identifiers are in lower case here, unlike in most rows, and are to be kept so for the same
// reason: they are keys, not texts for the user.
constexpr TSettingInput cOdoo[] = {{"url", "URL"}, {"database", "Database"}, {"user", "User"}, {"password", "Password", eSettingMasked}};
constexpr TSettingInput cOnOffice[] = {{"ApiToken", "API token"}, {"Secret", "Secret", eSettingMasked}};
constexpr TSettingInput cOnView[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}};
constexpr TSettingInput cOutSmart[] = {{"Token", "Security token"}};
constexpr TSettingInput cPipedrive[] = {{"Url", "URL"}, {"ApiToken", "API token"}};
constexpr TSettingInput cPipelineDeals[] = {{"ApiKey", "Api key"}};
constexpr TSettingInput cQuickBase[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}, {"Apptoken", "App token"}, {"Domain", "Domain"}, {"DatabaseId", "Database ID"}};
constexpr TSettingInput cRPMTelco[] = {{"ApiKey", "API key"}};
constexpr TSettingInput cSageCRM[] = {{"UserName", "Web service username"}, {"PassWord", "Web service password", eSettingMasked}, {"Url", "Web service URL"}};
constexpr TSettingInput cScibu[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}, {"ClientID", "Client ID"}, {"ClientSecret", "Client secret", eSettingMasked}, {"Domain", "Domain"}};
constexpr TSettingInput cSharpspring[] = {{"accountID", "Account ID"}, {"secretKey", "Secret key", eSettingMasked}, {"url", "URL"}};
constexpr TSettingInput cShopify[] = {{"InstanceDomain", "Domain"}, {"ApiKey", "API key"}};
constexpr TSettingInput cSimplicate[] = {{"Url", "URL"}, {"ApiKey", "Api key"}, {"ApiSecret", "Api secret"}};
constexpr TSettingInput cSnelStart[] = {{"KoppelingSleutel", "Key"}};
constexpr TSettingInput cSugarCRMOnline[] = {{"UserName", "Username"}, {"PassWord", "Password", eSettingMasked}, {"DataBase", "Database"}};
constexpr TSettingInput cSuiteCRMOnline[] = {{"ClientID", "Client ID"}, {"ClientSecret", "Client secret"}, {"URL", "URL"}};
constexpr TSettingInput cSupportPal[] = {{"InstanceDomain", "Domain"}, {"ApiToken", "API token"}};
constexpr TSettingInput cTasTms[] = {{"Username", "Username"}, {"Password", "Password", eSettingMasked}};
// The fixed part follows the translated one by default, giving "Tenant ID" and "User ID". Its
// leading space keeps the words apart, and "Tenant" and "User" can be translated on their own.
constexpr TSettingInput cTimLIVE[] = {{.Identifier = "TenantId", .Caption = "Tenant", .CaptionPart = " ID"}, {.Identifier = "UserId", .Caption = "User", .CaptionPart = " ID"}, {"ApiKey", "API key"}};
constexpr TSettingInput cTopdesk[] = {{"Url", "URL"}, {"UserName", "Username"}, {"ApplicationToken", "Application token", eSettingMasked}};
constexpr TSettingInput cTrengo[] = {{"Token", "API token"}};
constexpr TSettingInput cWealthbox[] = {{"AccessToken", "Access token"}};
constexpr TSettingInput cWebCRM[] = {{"AuthorizationCode", "Application token"}};
constexpr TSettingInput cWeClapp[] = {{"AuthenticationToken", "Authentication token"}, {"Domain", "Domain"}};
// Fixed part first and translated part in lower case: "API " and "Domain" become "API domain".
// Without the lower-case option the caption would read "API Domain", as it does for AssistPlanner.
constexpr TSettingInput cSap[] = {
    {.Identifier = "Domain", .Caption = "Domain", .Options = eSettingFixedPartFirst | eSettingLowerCaseCaption,
     .CaptionPart = "API "},
    {"ApiKey", "API key"}};

// ---- fixed values and check boxes ----------------------------------------------

constexpr TSettingInput cAfasOnline[] = {{"ParticipantNumber", "Participant number"},
                                         {"TokenXml", "Token XML"},
                                         {.Identifier = "DatasourceVersion", .Kind = eSettingFixed, .Value = "5"}};
// Three typed inputs, then a fixed DatasourceVersion that has no control on the page but takes its
// place in the settings after them. A fixed input needs no caption, which is why its entry names
// only the identifier, kind and value.
constexpr TSettingInput cAfasProfit[] = {{"ProfitServicesUrl", "Profit Services URL"},
                                         {"InSiteUrl", "InSite URL"},
                                         {"TokenXml", "Token XML"},
                                         {.Identifier = "DatasourceVersion", .Kind = eSettingFixed, .Value = "5"}};
// The check box stands outside any group and starts unchecked, so it does not affect Next; it is
// sent as a JSON boolean.
constexpr TSettingInput cAutoflex[] = {{"Username", "Username"},
                                       {"Password", "Password", eSettingMasked},
                                       {"TestEnvironment", "Test environment", eSettingCheckBox}};
// The three boxes form one group, of which at least one must be checked for Next. Contacts and
// companies start checked and employees does not, so the group is satisfied at first. Unchecking
// both is allowed once employees is checked; with all three off, Next is held back.
constexpr TSettingInput cCarerix[] = {
    {"SystemName", "System name"},
    {"AccessToken", "Access token"},
    {"IncludeContacts", "Include contacts", eSettingCheckBox, eSettingCheckedAtFirst | eSettingOneOfGroup},
    {"IncludeEmployees", "Include employees", eSettingCheckBox, eSettingOneOfGroup},
    {"IncludeCompanies", "Include companies", eSettingCheckBox, eSettingCheckedAtFirst | eSettingOneOfGroup},
    {.Identifier = "DatasourceVersion", .Kind = eSettingFixed, .Value = "2"}};
// The organization number is the one typed input that may stay empty. "Subdomain" is stored under
// DataBase, and the fixed version at the end is sent without being shown.
constexpr TSettingInput cFasterForwardElements[] = {
    {"UserName", "Username"},
    {"Secret", "Secret"},
    {"DataBase", "Subdomain"},
    {"OrganisationNumber", "Organization number", eSettingText, eSettingOptional},
    {.Identifier = "DatasourceVersion", .Kind = eSettingFixed, .Value = "2"}};
// One group again, this time with all three boxes checked at first. The user may clear any two of
// them, but not the last one, if the page is to go on.
constexpr TSettingInput cFuse5[] = {
    {"Url", "URL"},
    {"ApiKey", "API key"},
    {"IncludeAccounts", "Include accounts", eSettingCheckBox, eSettingCheckedAtFirst | eSettingOneOfGroup},
    {"IncludeContacts", "Include contacts", eSettingCheckBox, eSettingCheckedAtFirst | eSettingOneOfGroup},
    {"IncludeLeads", "Include leads", eSettingCheckBox, eSettingCheckedAtFirst | eSettingOneOfGroup}};
// AccessToken and RefreshToken are fixed inputs without a Value of their own. They have no
// controls, yet keep their entries after the five typed settings.
constexpr TSettingInput cMyobAcumatica[] = {{"InstanceUrl", "Domain"},
                                            {"ClientId", "Client ID"},
                                            {"ClientSecret", "Client secret"},
                                            {"Username", "Username"},
                                            {"Password", "Password", eSettingMasked},
                                            {.Identifier = "AccessToken", .Kind = eSettingFixed},
                                            {.Identifier = "RefreshToken", .Kind = eSettingFixed}};
// For a system value, Value is not what is sent but the name of the system setting to look up.
// What is found under OpenDentalDeveloperKey goes out as DeveloperAPIKey, ahead of the key the
// user types.
constexpr TSettingInput cOpenDental[] = {
    {.Identifier = "DeveloperAPIKey", .Kind = eSettingSystemValue, .Value = "OpenDentalDeveloperKey"},
    {"CustomAPIKey", "API key"}};
// TenantGuid is filled from the signed-in tenant, so Domain is all the user has to type.
constexpr TSettingInput cVoze[] = {{"InstanceDomain", "Domain"},
                                   {.Identifier = "TenantGuid", .Kind = eSettingTenantGuid}};
// RequestsPerMinute is sent as a number, not as text: "60" becomes 60, while "0" or "abc" leaves
// the entry out. Being optional, it does not hold back Next when empty.
constexpr TSettingInput cVtiger[] = {{"Url", "URL"},
                                     {"UserName", "Username"},
                                     {"AccessKey", "Access key"},
                                     {"RequestsPerMinute", "Requests per minute", eSettingWholeNumber, eSettingOptional}};
// Options shared by both boxes. The last one covers settings that lack a box's entry: writing them
// checks that box. Settings with Organisations false and no People entry thus show the first box
// clear and the second checked.
constexpr unsigned cWorkbooksBox = eSettingCheckedAtFirst | eSettingOneOfGroup | eSettingCheckedWhenMissing;
constexpr TSettingInput cWorkbooks[] = {{"Api_Key", "API key"},
                                        {"Organisations", "Organizations", eSettingCheckBox, cWorkbooksBox},
                                        {"People", "People", eSettingCheckBox, cWorkbooksBox}};

// ---- lists mapped to codes -------------------------------------------------------

constexpr TSettingChoiceEntry cActRegions[] = {{"United States", "us", " (https://apius.act.com)"},
                                               {"United Kingdom", "uk", " (https://apiuk.act.com)"},
                                               {"Australia", "au", " (https://apiau.act.com)"},
                                               {"Europe", "eu", " (https://apieu.act.com)"},
                                               {"Custom", "custom", " (https://{SiteName}/{DatabaseId}-api)"}};
// InitialIndex stays at -1, so no region is chosen at first, and Required keeps Next back until
// one is. RevealCode must equal the code of one of the entries, here the last; if that code
// changes, both have to change together.
constexpr TSettingChoice cActRegion{.Entries = cActRegions, .Required = true, .RevealCode = "custom"};
// CustomSite has to follow Region, since a revealed input depends on the choice before it. With
// "eu" chosen the site is neither shown nor sent; with "custom" it is both. The hint shows the
// form of address expected there.
constexpr TSettingInput cAct[] = {
    {"Username", "Username"},
    {"Password", "Password", eSettingMasked},
    {"Database", "Database"},
    {.Identifier = "Region", .Caption = "Region", .Kind = eSettingChoice, .Choice = &cActRegion},
    {.Identifier = "CustomSite", .Caption = "Site", .Options = eSettingRevealed,
     .Hint = "https://{SiteName}/{DatabaseId}-api"}};

// The order of these entries matters beyond the display, because the choice below refers to one of
// them by its index.
constexpr TSettingChoiceEntry cITGlueRegions[] = {{"Australia", "AU"}, {"Europe", "EU"}, {"United States", "US"}};
// Nothing is chosen at first and no choice is required: a user who leaves the list alone sends
// "US". Index 2 is United States, counted from 0, so a written code such as "XX" that matches no
// entry selects it too. Inserting or moving an entry means adjusting this index.
constexpr TSettingChoice cITGlueRegion{.Entries = cITGlueRegions, .UnselectedCode = "US", .WrittenUnknownIndex = 2};
constexpr TSettingInput cITGlue[] = {
    {.Identifier = "Domain", .Caption = "Region", .Kind = eSettingChoice, .Choice = &cITGlueRegion},
    {"ApiKey", "API key"}};

constexpr TSettingChoiceEntry cLightspeedLanguages[] = {{"English", "en"}, {"Nederlands", "nl"}};
// Index 0 serves both cases: a new page starts on English, and a written code that matches neither
// "en" nor "nl" falls back to it. As an entry is chosen from the start, no code for an unselected
// list is needed.
constexpr TSettingChoice cLightspeedLanguage{.Entries = cLightspeedLanguages, .InitialIndex = 0, .WrittenUnknownIndex = 0};
constexpr TSettingChoiceEntry cLightspeedClusters[] = {{"Europe", "eu"}, {"United States", "us"}};
// The same pattern as for the language: Europe is chosen at first and for a written code that is
// not in the list.
constexpr TSettingChoice cLightspeedCluster{.Entries = cLightspeedClusters, .InitialIndex = 0, .WrittenUnknownIndex = 0};
constexpr TSettingInput cLightspeed[] = {
    {"ApiKey", "API key"},
    {"ApiSecret", "API secret"},
    {.Identifier = "Language", .Caption = "Language", .Kind = eSettingChoice, .Choice = &cLightspeedLanguage},
    {.Identifier = "Cluster", .Caption = "Cluster", .Kind = eSettingChoice, .Choice = &cLightspeedCluster}};

// Here the code is the English country name itself. It is a separate member because the caption is
// translated and the code is not, so the setting stays the same in each language. The note is
// shown after the caption and is not part of what is sent.
constexpr TSettingChoiceEntry cFileVineCountries[] = {{"United States", "United States", " (app.filevine.com)"},
                                                      {"Canada", "Canada", " (app.filevine.ca)"}};
// The two indexes differ: a new page starts on United States (0), while a written code that
// matches neither entry selects Canada (1).
constexpr TSettingChoice cFileVineCountry{.Entries = cFileVineCountries, .InitialIndex = 0, .WrittenUnknownIndex = 1};
// Country is sent third, between the API secret and the domain. Token is the only input here that
// may be left empty.
constexpr TSettingInput cFileVine[] = {
    {"ApiKey", "API key"},
    {"ApiSecret", "API secret"},
    {.Identifier = "Country", .Caption = "Country", .Kind = eSettingChoice, .Choice = &cFileVineCountry},
    {"Domain", "Domain"},
    {"Token", "Token", eSettingText, eSettingOptional}};

// The application is sent as its caption, untranslated.
constexpr TSettingChoiceEntry cSandayApplications[] = {{"Sanday huisarts", "Sanday huisarts"},
                                                       {"Sanday apotheek", "Sanday apotheek"}};
// The first application is chosen at first and also for an unknown written code, so the list has
// an entry chosen in both cases.
constexpr TSettingChoice cSandayApplication{.Entries = cSandayApplications, .InitialIndex = 0, .WrittenUnknownIndex = 0};
constexpr TSettingInput cSandayLIVE[] = {
    {"OrganizationID", "Organization ID"},
    {"Domain", "Domain"},
    {.Identifier = "Application", .Caption = "Application", .Kind = eSettingChoice, .Choice = &cSandayApplication}};

// ---- two alternative credential sets ---------------------------------------------

constexpr TSettingInput cHaloSecret[] = {{.Identifier = "Domain", .Caption = "Domain", .Control = "SecretDomain"},
                                         {.Identifier = "ClientID", .Caption = "Client ID", .Control = "SecretClientId"},
                                         {"ClientSecret", "Client secret"}};
// Both sets have a Domain and a ClientID setting, so the identifier cannot name their controls
// without a clash. Control gives each its own name, while the setting keeps the shared identifier.
// Username and Password occur in this set alone and need no such name.
constexpr TSettingInput cHaloUser[] = {
    {.Identifier = "Domain", .Caption = "Domain", .Control = "UserPasswordDomain"},
    {.Identifier = "ClientID", .Caption = "Client ID", .Control = "UserPasswordClientId"},
    {"Username", "Username"},
    {"Password", "Password", eSettingMasked}};
// A non-empty Username or Password, either one, selects set 1, the user name set. Domain and
// ClientID would not do as a test, because both sets send them. Settings holding only a Domain,
// ClientID and ClientSecret match no rule and get the fallback.
constexpr TCredentialRule cHaloRules[] = {{1, {"Username", "Password"}}};
// The position in Sets is the number the rules use: 0 is the secret, 1 the user name and password.
// Fallback keeps its default 0, so swapping the sets would also require changing the rule and the
// fallback.
constexpr TCredentialSets cHaloPSA{
    .Sets = {{"AuthenticateClientSecret", "Authenticate with a client ID and secret", cHaloSecret},
             {"AuthenticateUsernamePassword", "Authenticate with a username and password", cHaloUser}},
    .Rules = cHaloRules};

// Username and Password belong to both Flexkids sets under the same identifiers, hence the
// separate control names. ConnectorApiToken occurs in this set alone, which makes it usable for
// telling the sets apart.
constexpr TSettingInput cFlexkidsCompany[] = {
    {.Identifier = "Username", .Caption = "Username", .Control = "ConnectorUsername"},
    {.Identifier = "Password", .Caption = "Password", .Kind = eSettingMasked, .Control = "ConnectorPassword"},
    {"ConnectorApiToken", "API token"}};
constexpr TSettingInput cFlexkidsPerson[] = {
    {.Identifier = "Username", .Caption = "Username", .Control = "PersonUsername"},
    {.Identifier = "Password", .Caption = "Password", .Kind = eSettingMasked, .Control = "PersonPassword"},
    {"PersonDomain", "Domain"},
    {"PersonApplicationType", "Application type"}};
// Rules are tried in order. A stored ConnectorApiToken selects set 0 even when PersonDomain is
// filled as well; PersonDomain alone selects set 1; with neither, the fallback is 0. The null
// pointer fills the unused second identifier.
constexpr TCredentialRule cFlexkidsRules[] = {{0, {"ConnectorApiToken", nullptr}}, {1, {"PersonDomain", nullptr}}};
constexpr TCredentialSets cFlexkids{
    .Sets = {{"ConnectorLogin", "Signin with company credentials", cFlexkidsCompany},
             {"PersonLogin", "Signin with user credentials", cFlexkidsPerson}},
    .Rules = cFlexkidsRules};

// ---- lists fetched from the data source --------------------------------------------

constexpr TSettingInput cMonday[] = {{"ApiToken", "API token"}, {"Domain", "Domain"}};
// The reply is an object of id to name under "Boards": for {"12": "Sales"} the user sees Sales and
// BoardId is sent as 12. Fetching waits for the button, so that the token and domain can be typed
// first.
constexpr TFetchedList cMondayBoards{.Info = "Boards", .Identifier = "BoardId", .Form = eListNamesById,
                                     .Caption = "Board", .Control = "ComboBox_Boards", .Button = "Button_GetBoards",
                                     .ButtonCaption = "Get available boards", .RequestingText = "Requesting boards"};
constexpr TSettingInput cKinabase[] = {{"AppID", "App ID"}, {"Secret", "Secret", eSettingMasked}};
// This reply comes under "Result" as objects with Slug, Caption and Count. The chosen collection
// fills SelectedCollection, which is apart from the two typed inputs.
constexpr TFetchedList cKinabaseCollections{
    .Info = "Collections", .Identifier = "SelectedCollection", .Form = eListCollections, .Caption = "Collection",
    .Control = "ComboBox_Collections", .Button = "Button_GetAvailableCollections",
    .ButtonCaption = "Get available collections", .RequestingText = "Requesting collections"};
constexpr TSettingInput cBrightpearl[] = {{"AppReference", "Reference"}, {"AppToken", "Token"}, {"Account", "Account"}};
// Without a button the domains are fetched when the page initialises. The reply is a list of plain
// texts, and a domain stored earlier is chosen again when it arrives.
constexpr TFetchedList cBrightpearlDomains{.Info = "Domains", .Identifier = "Domain", .Form = eListTexts,
                                           .Caption = "Domain", .Control = "ComboBox_Domain",
                                           .RequestingText = "Requesting domains"};
// CustomPhoneFields must stay the last input, because the text fetched for this page is put into
// whichever input is last. It is optional, so the user may skip both typing and detecting it.
constexpr TSettingInput cTheOfficeManager[] = {
    {"TenantApiGuid", "Tenant API GUID"},
    {"UserApiGuid", "User API GUID"},
    {"Domain", "Domain"},
    {.Identifier = "CustomPhoneFields", .Caption = "Custom phone fields", .Options = eSettingOptional,
     .Hint = "eg: f200,f812"}};
// This form has no list control and no setting of its own: the fetched text lands in the last
// typed input and is sent from there. The user can still edit it before going on.
constexpr TFetchedList cTheOfficeManagerPhoneFields{
    .Info = "PhoneFields", .Identifier = "", .Form = eListTextIntoInput,
    .Button = "Button_GetDefaultCustomPhoneFields", .ButtonCaption = "Auto-detect",
    .RequestingText = "Requesting phone fields"};
// There are no typed inputs on this page, so no button either: the address books are fetched as
// the page initialises and checked in a list view. The checked ones together fill the one setting.
constexpr TFetchedList cOutlookAddressBooks{
    .Info = "AddressBooks", .Identifier = "AddressBookEntryIdsDelimited", .Form = eListCheckedAddressBooks,
    .Control = "ListView_AddressBooksSettings", .RequestingText = "Retrieving address book information"};

// ---- pages without settings ----------------------------------------------------------

constexpr const char* cGoogleMapsLines[] = {"No settings are required. Click Next to continue"};
// Action and Ready keep their defaults, so the page has no button and counts as ready at once, as
// its text promises.
constexpr TNoSettings cGoogleMaps{.Lines = cGoogleMapsLines};
// Each array element becomes one label. The second is three literals that the compiler joins, so a
// comma added between them would split it into separate labels. Step 1 quotes the button's caption
// and has to change along with it.
constexpr const char* cDatevLines[] = {
    "No configuration is needed for a local Datev sync",
    "Please note that the local 'Recognition Update Client Service' requires access to the Datev COM interface. If "
    "the Local System Account does not have access, then configure another user account with the necessary "
    "privilege.",
    "1. Click 'Open Service Management Console' below.",
    "2. Scroll down to the 'Recognition Update Client Service'.",
    "3. Right click to go to the service properties.",
    "4. Click the 'Log On' tab to change the account the service uses."};
// Picture is a function and not a QPixmap, because a pixmap needs the running GUI application and
// these constants exist before it. The page can call it when it is built.
constexpr TNoSettings cDatev{.Lines = cDatevLines, .Action = eNoSettingsRunServicesConsole,
                             .Button = "Button_OpenServices", .ButtonCaption = "Open Service Management Console",
                             .Picture = &ServiceLogOnPicture};
constexpr const char* cWebConfiguratorLines[] = {"This CRM is only available in our webconfigurator"};
// The only message page with Ready off: there is nothing to set up here, and the button leads the
// user to the web configurator instead.
constexpr TNoSettings cWebConfigurator{.Lines = cWebConfiguratorLines, .Action = eNoSettingsOpenWebConfigurator,
                                       .Button = "Button_OpenWebconfigurator",
                                       .ButtonCaption = "Open webconfigurator", .Ready = false};

// ---- sign-in on the page ----------------------------------------------------------------

constexpr TSettingInput cRedtail[] = {{"Username", "Username", eSettingText, eSettingNotRestored},
                                      {"Password", "Password", eSettingMasked, eSettingNotRestored}};

// Takes the page name and the array name from one word: PLAIN(Odoo) gives {"Odoo", ePageInputs,
// cOdoo}. Renaming such an array therefore also renames the page that is looked up. Rows of
// another kind are written out in full, as are those whose array is named differently.
#define PLAIN(name) {#name, ePageInputs, c##name}

// Members are given by position: page, kind, inputs, credentials, list, message, location. The
// empty braces and null pointers only fill the places before the one needed. A row must set the
// pointer its kind uses, for example the credentials for ePageCredentialSets, as the page factory
// dereferences it without a test. Page names must be unique, because the search stops at the first
// match; the order of the rows is otherwise free.
constexpr TSettingsPageRow cRows[] = {
    PLAIN(ActEssentials),
    {"Act", ePageChoice, cAct},
    PLAIN(ActiveCampaign),
    PLAIN(AdminConsult),
    PLAIN(AfasOnline),
    PLAIN(AfasProfit),
    PLAIN(Apex27),
    PLAIN(ArchieLIVE),
    PLAIN(AssistPlanner),
    PLAIN(AtlasCRM),
    PLAIN(AuditCaseLIVE),
    PLAIN(Autoflex),
    PLAIN(Autotask),
    PLAIN(Bitrix24),
    PLAIN(BlokkieLIVE),
    PLAIN(Bloxs),
    PLAIN(BoersWebCrm),
    {"Brightpearl", ePageFetchedList, cBrightpearl, nullptr, &cBrightpearlDomains},
    PLAIN(Carerix),
    PLAIN(Chatwoot),
    PLAIN(CobraLIVE),
    PLAIN(ComelitLIVE),
    PLAIN(ConnectWise),
    {"Datev", ePageNoSettings, {}, nullptr, nullptr, &cDatev},
    PLAIN(Dolibarr),
    PLAIN(DPlan),
    PLAIN(DynamicsEmpireLIVE),
    PLAIN(DynamicsNavision),
    PLAIN(Efficy),
    PLAIN(ExchangeWebServices),
    {"Exquise", ePageLocation, {}, nullptr, nullptr, nullptr, eLocationFolder},
    PLAIN(FasterForwardElements),
    {"FileVine", ePageChoice, cFileVine},
    {"FlexkidsLIVE", ePageCredentialSets, {}, &cFlexkids},
    PLAIN(ForthLIVE),
    PLAIN(Freshdesk),
    PLAIN(Freshsales),
    PLAIN(FreshService),
    PLAIN(Front),
    PLAIN(Fuse5),
    PLAIN(FysioManager),
    PLAIN(GarageSoftware),
    {"GoogleMapsLIVE", ePageNoSettings, {}, nullptr, nullptr, &cGoogleMaps},
    PLAIN(Gripp),
    {"HaloPSA", ePageCredentialSets, {}, &cHaloPSA},
    PLAIN(Highrise),
    PLAIN(Incwo),
    PLAIN(Infolinq),
    PLAIN(Insightly),
    {"ITGlue", ePageChoice, cITGlue},
    PLAIN(Karlia),
    PLAIN(KidsVisionLIVE),
    {"Kinabase", ePageFetchedList, cKinabase, nullptr, &cKinabaseCollections},
    PLAIN(Kolibri),
    PLAIN(LeadSquared),
    PLAIN(Legalsense),
    {"Lightspeed", ePageChoice, cLightspeed},
    PLAIN(Lime),
    {"Monday", ePageFetchedList, cMonday, nullptr, &cMondayBoards},
    PLAIN(MyobAcumatica),
    PLAIN(MyPhoner),
    PLAIN(Nanny4All),
    PLAIN(NxtPeopleLIVE),
    PLAIN(Odoo),
    PLAIN(OnOffice),
    PLAIN(OnView),
    PLAIN(OpenDental),
    {"Outlook", ePageFetchedList, {}, nullptr, &cOutlookAddressBooks},
    PLAIN(OutSmart),
    {"PerfectViewOnline", ePageLocation, {}, nullptr, nullptr, nullptr, eLocationCredentialsFile},
    PLAIN(Pipedrive),
    PLAIN(PipelineDeals),
    PLAIN(QuickBase),
    {"Redtail", ePageSignIn, cRedtail},
    PLAIN(RPMTelco),
    PLAIN(SageCRM),
    {"SandayLIVE", ePageChoice, cSandayLIVE},
    PLAIN(Sap),
    PLAIN(Scibu),
    PLAIN(Sharpspring),
    PLAIN(Shopify),
    PLAIN(Simplicate),
    PLAIN(SnelStart),
    PLAIN(SugarCRMOnline),
    PLAIN(SuiteCRMOnline),
    PLAIN(SupportPal),
    PLAIN(TasTms),
    {"TheOfficeManager", ePageFetchedList, cTheOfficeManager, nullptr, &cTheOfficeManagerPhoneFields},
    PLAIN(TimLIVE),
    PLAIN(Topdesk),
    PLAIN(Trengo),
    PLAIN(Voze),
    PLAIN(Vtiger),
    PLAIN(Wealthbox),
    {"WebConfiguratorOnly", ePageNoSettings, {}, nullptr, nullptr, &cWebConfigurator},
    PLAIN(WebCRM),
    PLAIN(WeClapp),
    PLAIN(Workbooks),
};

#undef PLAIN

}  // namespace

// The span views the static table without copying it, so it and pointers to its rows may be kept.
std::span<const TSettingsPageRow> SettingsPageRows() { return cRows; }

// Compares the names exactly, including case: "Odoo" finds its row, "odoo" does not. The name must
// be a valid zero-terminated string, since strcmp does not accept null. A linear search is enough
// for a table of this size.
const TSettingsPageRow* FindSettingsPageRow(const char* aPage) {
  // The row must be taken by reference: the address returned below has to be that of the table's
  // element, not of a copy that ends with the loop.
  for (const TSettingsPageRow& row : cRows)
    if (std::strcmp(row.Page, aPage) == 0) return &row;
  // Null is an ordinary answer, not an error: the page factory then goes on to the OAuth pages.
  return nullptr;
}
