#pragma once

#include <QString>
#include <functional>

// Where a sign-in page opens its authorisation address: the default browser,
// or with aPrivate Chrome in a private window where it is installed. Answers
// an empty text, or in English why it could not open it.
using TOAuthAddressOpener = std::function<QString(const QString& aUrl, bool aPrivate)>;

QString OpenOAuthAddress(const QString& aUrl, bool aPrivate);
// Lets a test stand in for the browser; an empty opener brings the real one back.
void SetOAuthAddressOpener(TOAuthAddressOpener aOpener);
