#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opening documents and addresses with the user's own programs.

// What a target names: an address with a scheme as it stands, an absolute
// path as a file, and anything else as a web address ("example.com" is https).
QUrl ShellTargetUrl(const QString& aTarget);

// Opens the target with the program the user's desktop has for it. Gives an
// empty text, or, in English, why it could not be opened (no program for that
// kind of file, the opener missing).
QString ShellOpen(const QString& aTarget);

// The program of the desktop's default text editor (the XDG default for
// text/plain), else the first common editor installed; empty for none.
QString DefaultTextEditor();

// ShellOpen, then waits up to aTimeoutMs (or until aStopped answers true) for
// the opener's verdict, so a target nothing opens is reported. An opener still
// busy at the end (it may run the program it chose until that ends) counts as
// having opened the target.
QString ShellOpenAndWait(const QString& aTarget, int aTimeoutMs, const std::function<bool()>& aStopped);
