#pragma once

#include <QString>

// Programs started with the user's desktop session: one XDG autostart entry,
// "$XDG_CONFIG_HOME/autostart/<name>.desktop", per name.

QString AutostartEntryFile(const QString& aName);
// Writes (or replaces) the entry that starts aProgram; false when it cannot be written.
bool WriteAutostartEntry(const QString& aName, const QString& aProgram);
// Removes the entry; true when none is left.
bool DeleteAutostartEntry(const QString& aName);
