#pragma once

#include <QString>

// The authorisation code that an address the embedded sign-in browser passed
// through carries, percent-decoded, when the address lies under the
// registration's redirect address: the same scheme, host and port, and the
// redirect's path or a path below it. Any other address gives an empty text,
// whatever it carries: a vendor's own identity provider redirects with codes
// of its own on the way, and taking one would end the sign-in early or sign
// in with someone else's code.
QString OAuthRedirectCode(const QString& aAddress, const QString& aRedirectUrl);

// Whether aAddress lies under aRedirectUrl as above.
bool IsUnderOAuthRedirect(const QString& aAddress, const QString& aRedirectUrl);
