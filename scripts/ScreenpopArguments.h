#pragma once

#include <QString>
#include <QStringList>

// A program's argument text and its arguments. Blanks separate arguments
// outside double quotes; inside them, three double quotes stand for one.
// Unlike QProcess::splitCommand, a pair of quotes is an empty argument, so a
// field that comes out empty still holds its place. In a template
// (aTemplate), a placeholder "$(...)" or "#(...)" is one piece, blanks and all.
QStringList SplitArguments(const QString& aText, bool aTemplate = false);
// The text that SplitArguments reads back as exactly aArguments.
QString JoinArguments(const QStringList& aArguments);
