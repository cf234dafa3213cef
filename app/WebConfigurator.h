#pragma once

#include <QString>

// The web configurator, where the data-source types that cannot be set up in
// this tool are configured: opened in the user's browser and signed in with
// the session's token.

// The address for the product word (one edition has its own), with the token
// handed over, percent-encoded.
QString WebConfiguratorAddress(const QString& aProductWord, const QString& aSecurityToken);
// Opens the address; gives why it could not be opened, empty on success.
QString OpenWebConfigurator(const QString& aProductWord, const QString& aSecurityToken);
