#pragma once

#include <QString>

// Opening a sign-in address in the user's browser. Both give an empty text,
// or, in English, why the address could not be opened. A web address never
// goes among the browser's arguments (other users can read them): the
// browser opens a private page that leads on to it (PrivateAddressPage).

// The desktop's default browser (xdg-open, through the shell seam).
QString OpenInBrowser(const QString& aUrl);
// Chrome (or Chromium) in a private window when it is installed, so the
// user's own session with the vendor does not sign in on its own; otherwise
// the default browser.
QString OpenInPrivateChrome(const QString& aUrl);
