#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

struct TTopLevelWindow;

// The window a find-application script means, from windows listed top first:
// with both criteria the first window matching both, else the first matching
// one; with one criterion the first matching it; with none, 0. The criteria
// are lower-case with "\" for "/"; a window's path is compared in that form.
// A window listed without its path has it read only when it is compared.
quint64 FindApplicationWindow(const QList<TTopLevelWindow>& aWindows, const QString& aCaption,
                              const QString& aExecutable);
// A criterion as the search compares it.
QString SearchCriterion(const QString& aText);

// aWindows without those of this program: a screen pop never types into the
// tool that runs it.
QList<TTopLevelWindow> OtherProgramsWindows(const QList<TTopLevelWindow>& aWindows);
// The desktop's windows, top first, without this program's and without paths.
QList<TTopLevelWindow> OtherProgramsWindowsNow();
// Who has the input focus while keys go to aTarget, a window of program
// aTargetProgram (0: unknown). Another window of that program counts as the
// target: a key may open the program's own dialog.
enum class TFocusHolder { eTarget, eThisProgram, eOther };
TFocusHolder FocusHolder(quint64 aTarget, qint64 aTargetProgram);
// True while a window of this program has the input focus.
bool OwnWindowActive();

// True for an existing file or a program name on the path.
bool TargetExists(const QString& aTarget);

// Starts a program (an executable file, or a program name on the path) with
// its arguments split by the rules of SplitArguments, in its own folder,
// without a shell; anything else is opened by the desktop. Gives the process
// id (0 when the desktop opened it), or -1 when nothing could be started.
qint64 StartTarget(const QString& aTarget, const QString& aArguments);
