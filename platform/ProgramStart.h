#pragma once

#include <QString>
#include <QStringList>

// Starting other programs of the product family. Each element of aArguments
// reaches the program as one argument, untouched: no shell ever reads them,
// so a text from outside cannot add arguments or commands.

// Starts the program detached, as the user. Gives an empty text, or, in
// English, why it could not be started.
QString StartProgram(const QString& aProgram, const QStringList& aArguments, const QString& aWorkingFolder);

// Starts the program detached with administrator rights: pkexec (found on
// PATH) is given the program's absolute path, then the arguments. Gives an
// empty text, or, in English, why it could not be started.
QString StartProgramElevated(const QString& aProgram, const QStringList& aArguments, const QString& aWorkingFolder);
