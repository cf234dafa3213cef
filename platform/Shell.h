#pragma once

#include <QString>
#include <QUrl>

// Opening documents and addresses with the user's own programs.

// What a target names: an address with a scheme as it stands, an absolute
// path as a file, and anything else as a web address ("example.com" is https).
QUrl ShellTargetUrl(const QString& aTarget);

// Opens the target with the program the user's desktop has for it. Gives an
// empty text, or, in English, why it could not be opened (no program for that
// kind of file, the opener missing).
QString ShellOpen(const QString& aTarget);
