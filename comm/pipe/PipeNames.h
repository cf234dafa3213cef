#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QString>
#include <QStringList>

// The two pipes of the link, by the names both sides know them by.
inline const QString kRUCSPipeName = QStringLiteral("\\\\.\\pipe\\RUCS20151029");  // the service reads it
inline const QString kPiloPipeName = QStringLiteral("\\\\.\\pipe\\Pilo20151029");  // the tool reads it

// Where the pipes' sockets lie. Another local user must not be able to take
// a pipe's name first, so:
// - the service's pipes lie in the folder the setting PipeFolder names, under
//   the name's last element; only the service account (or root) writes there;
// - the tool's pipe is one per user, in PipeFolder's sticky folder "users",
//   under the name's last element, the uid and a random part. Anyone can add
//   a socket there, but nobody can guess the next name, and a writer takes
//   only a socket the user owns.
bool IsUserPipe(const QString& aPipeName);
QString UserPipeFolder();

// The socket a writer reaches aPipeName at: for a user's pipe, the newest
// socket of aUid (a path that does not exist when there is none).
QString PipeSocketPath(const QString& aPipeName, uid_t aUid = ::geteuid());
// The sockets of a user's pipe that aUid owns, newest first.
QStringList UserPipeSockets(const QString& aPipeName, uid_t aUid);
// Where this process serves aPipeName. A live socket of its user's pipe is
// not taken over, stale ones are removed; throws EPipeError.
QString ServerPipeSocketPath(const QString& aPipeName);
