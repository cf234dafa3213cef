#pragma once

#include <QString>

// Where the OAuth relay is: the redirect address data sources send the
// browser to, and the address the program polls for the code.
struct TOAuthRelaySettings {
  QString RedirectUrl;
  QString PollUrl;

  // From the settings OAuthRelayRedirectUrl and OAuthRelayPollUrl.
  static TOAuthRelaySettings FromSystem();
  // Empty when both are set; otherwise, in English, what is missing.
  QString Missing() const;
};
