#pragma once

#include <QString>

// One server of the Exact Online server list the recognition service hands out.
struct TExactOnlineServerRecord {
  QString Country;
  QString ServerUrl;
  QString ClientId;
  QString ClientSecret;
  QString RedirectUri;
};

// One division of the signed-in Exact Online account; Division is its code.
struct TExactOnlineDivisionRecord {
  QString Name;
  QString Division;
};

// One server of the Intercom server list the recognition service hands out.
struct TIntercomServerRecord {
  QString Country;
  QString BaseUrlPrefix;
};
