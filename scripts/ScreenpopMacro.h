#pragma once

#include <QString>

// Where a CSD script library comes from: the macro folder, else a download
// from the maker's file store, with its signature beside it.

// The macro folder under a data folder: <data>/<product word>/scripts/.
QString MacroFolderIn(const QString& aDataFolder, const QString& aProductWord);
// The macro folder in the user's data location.
QString DefaultMacroFolder(const QString& aProductWord);

// A file name without any folder part, so it cannot lead out of the macro folder.
bool IsPlainMacroFileName(const QString& aFileName);
// The first ".csd" (exact case) of the full path is its last four characters.
bool HasMacroExtension(const QString& aPath);

// aFolder + aFileName, downloaded from aBaseUrl + aFileName (and its ".sig")
// when it is not there yet. Empty when there is no file; aLog hears why.
QString ProvideMacroFile(const QString& aFolder, const QString& aFileName, const QString& aBaseUrl,
                         QString& aFailure);
