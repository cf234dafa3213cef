#pragma once

#include <QString>

// Handing a secret-bearing web address (a session token, an OAuth state) to a
// browser without putting it on a command line, where every local user can
// read it: a page only this user can read sends the browser on to the
// address, and only the page's path goes among the browser's arguments.
namespace PrivateAddressPage {

// How long a page stays: long enough for a browser to start and read it.
inline constexpr int kLifetimeMs = 60000;

// Writes a page that redirects to aUrl (an http or https address) and gives
// its file address ("file:///..."). The page is mode 0600 in a folder of the
// user's own (XDG_RUNTIME_DIR, else a 0700 folder in the user's cache), and is
// removed after kLifetimeMs (with an event loop) and at the latest at exit.
// Empty, with aError in English, when no page could be written.
QString Write(const QString& aUrl, QString* aError = nullptr);

// The folder the pages go to, made when missing; empty when no folder of the
// user's own can be had.
QString Folder();

}  // namespace PrivateAddressPage
