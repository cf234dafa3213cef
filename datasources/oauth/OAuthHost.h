#pragma once

#include <QString>

// Host names and addresses that credentials may be sent to. A host part that
// comes from a setting, a typed input or a service's answer is taken only
// when it is a host name: text like ".evil.example/x?" would otherwise move a
// sign-in or a token exchange to another host.

// What a page shows instead of signing in at an address that is not on a host name.
inline constexpr const char* kNotAHostNameText = "The address of $Application is not a host name";

// Labels of letters, digits and inner hyphens, joined by single dots.
bool IsHostName(const QString& aText);
// Empty, or labels each led by a dot (".eu", ".au.eu"): what may be inserted into a host name.
bool IsHostPrefix(const QString& aPrefix);
// "https://" + a host name, optionally ":" + a port, and nothing after it.
bool IsHttpsOrigin(const QString& aUrl);
// An https address on a host name with a plain path: no user part, query or fragment.
bool IsTokenEndpoint(const QString& aUrl);
