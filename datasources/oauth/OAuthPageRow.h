#pragma once

#include <span>

#include "datasources/pages/SettingsPageRow.h"

// A data source's own OAuth sign-in page as data: where its registration
// comes from, how the authorisation address and the token request are formed,
// which values besides the tokens it keeps, what it sends and when it is ready.

enum TOAuthPageFlow : unsigned char {
  eOAuthFlowRelay,    // the system browser and the relay
  eOAuthFlowBrowser,  // the embedded browser window
};

// Values a page takes besides the tokens, kept under their setting's identifier.
enum TOAuthPageExtra : unsigned char {
  eOAuthExtraNone,
  eOAuthExtraTokenMember,        // a member of the token answer (ExtraName), kept as ExtraSetting
  eOAuthExtraResponseQuery,      // a query value of the relay's ResponseUrl (ExtraName)
  eOAuthExtraResponseQueryAmp,   // the same after decoding and "&amp;" read as "&"; required
  eOAuthExtraZohoAccountsServer, // the accounts server's suffix from ResponseUrl; picks the token host
  eOAuthExtraScopeDomain,        // the "scope" value of the redirect without "full|"; required
  eOAuthExtraTokenBento,         // the "bento" value inside the access token; required
};

// Where a sent setting's value comes from.
enum TOAuthPageValue : unsigned char {
  eOAuthValueInput,         // the input with the same identifier
  eOAuthValueAccessToken,
  eOAuthValueRefreshToken,
  eOAuthValueExtra,         // the value taken besides the tokens
  eOAuthValueFixed,         // Value
};

struct TOAuthPageSetting {
  const char* Identifier;
  TOAuthPageValue Source;
  const char* Value = "";
};

enum TOAuthTokenOption : unsigned {
  eOAuthTokenInQuery = 1u << 0,  // the fields in the query, an empty body
  eOAuthTokenBasic = 1u << 1,    // the client also as HTTP Basic
  eOAuthTokenHttp11 = 1u << 2,   // HTTP/1.1 and a browser's agent
};

enum TOAuthPageOption : unsigned {
  eOAuthPageRestoresInputs = 1u << 0,   // writing settings fills the typed inputs
  eOAuthPagePrivateBrowser = 1u << 1,   // Chrome in a private window
  eOAuthPageConnectNeedsInputs = 1u << 2,  // Connect only with every input filled
  eOAuthPageKeepsReturnedRefreshToken = 1u << 3,  // a test's answer may renew the refresh token
  eOAuthPageNoClientSecret = 1u << 4,   // a public client: no secret
  eOAuthPageWindowSaysItCloses = 1u << 5,  // the sign-in window says it closes by itself
};

struct TOAuthPageRow {
  const char* Page;  // the page class's name without "TWizardStepDataSourceSettings" and "Frame"
  TOAuthPageFlow Flow;
  const char* Registration;  // the settings' name part (see TOAuthRegistration)
  // The input that picks the registration: a checked box adds "Sandbox", a
  // list adds its code; none: the registration as it stands.
  const char* RegistrationInput;
  // The typed client's inputs; none: the registered client.
  const char* TypedClientId;
  const char* TypedClientSecret;
  // Templates: {Host}, {TokenHost}, {ClientId}, {Redirect} (encoded), {State},
  // {Setting:<name>} (a system setting's value).
  const char* AuthorizationAddress;
  const char* TokenAddress;
  std::span<const char* const> TokenFields;  // client_id, client_secret, redirect_uri, grant_type, code
  unsigned TokenOptions;
  std::span<const TSettingInput> Inputs;
  std::span<const TOAuthPageSetting> Settings;  // in the order sent
  // Values that must all be non-empty for Next: a sent setting's identifier, or "Token" for either token.
  std::span<const char* const> Ready;
  TOAuthPageExtra Extra = eOAuthExtraNone;
  const char* ExtraName = "";     // the answer's member or the query's key
  const char* ExtraSetting = "";  // the setting it is sent as
  unsigned Options = 0;
  const char* InputDefaultSetting = "";  // the system setting a missing first input starts from
  const char* HostInput = nullptr;  // the input that names the data source's host (an instance)
};

const TOAuthPageRow* FindOAuthPageRow(const char* aPage);
std::span<const TOAuthPageRow> OAuthPageRows();
