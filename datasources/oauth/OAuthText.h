#pragma once

#include <QString>

// The small texts of an OAuth sign-in.

// "client2020" and 30 characters from 0-9 and A-Z, drawn from the system's
// cryptographic random source: whoever knows the state can fetch the code
// from the relay, so it must not be guessable.
QString NewOAuthState();

// Every character outside A-Z, a-z, 0-9, "-", ".", "_" and "~" as "%XX"
// (upper-case hex) of its UTF-8 bytes.
QString OAuthPercentEncode(const QString& aText);
// "%XX" sequences back to UTF-8 text; "+" stays "+".
QString OAuthPercentDecode(const QString& aText);
// The value after "?aName=" or "&aName=" up to the next "&" (or "#"), as it
// stands; empty when absent.
QString OAuthQueryValue(const QString& aUrl, const QString& aName);
