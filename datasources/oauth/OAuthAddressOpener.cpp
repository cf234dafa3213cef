/*
 * Sends a sign-in address to the replaceable opener when one is set, otherwise to the default
 * browser or a private Chrome window.
 */
#include "datasources/oauth/OAuthAddressOpener.h"

#include "platform/BrowserOpener.h"

namespace {

TOAuthAddressOpener& Opener() {
  static TOAuthAddressOpener opener;
  return opener;
}

}  // namespace

QString OpenOAuthAddress(const QString& aUrl, bool aPrivate) {
  if (Opener()) return Opener()(aUrl, aPrivate);
  return aPrivate ? OpenInPrivateChrome(aUrl) : OpenInBrowser(aUrl);
}

void SetOAuthAddressOpener(TOAuthAddressOpener aOpener) { Opener() = std::move(aOpener); }
