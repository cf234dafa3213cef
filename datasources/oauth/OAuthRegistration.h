#pragma once

#include <QString>

// What the system registered at one data source for its OAuth sign-in, read
// from the settings "OAuth<Name>Host", "OAuth<Name>TokenHost",
// "OAuth<Name>ClientId", "OAuth<Name>ClientSecret" and
// "OAuth<Name>RedirectUrl" (embedded-browser pages only). A host may hold
// "{Domain}", the accounts server's suffix (".com", ".eu" ...). The secret is
// never logged or shown.
struct TOAuthRegistration {
  QString Name;
  QString Host;
  QString TokenHost;  // the authorisation host when not set
  QString ClientId;
  QString ClientSecret;
  QString RedirectUrl;

  static TOAuthRegistration FromSystem(const QString& aName);
  // The setting's name for one part, "OAuth" + name + part.
  static QString Key(const QString& aName, const char* aPart);
  // Empty when the parts the sign-in needs are set; otherwise, in English, what is missing.
  QString Missing(bool aNeedsHost, bool aNeedsClient, bool aNeedsSecret, bool aNeedsRedirect) const;
};

// aHost with "{Domain}" replaced by aDomain.
QString OAuthHostWithDomain(const QString& aHost, const QString& aDomain);
