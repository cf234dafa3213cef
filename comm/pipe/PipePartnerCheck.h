#pragma once

#include <QString>
#include <QtGlobal>

class TProcessPathCache;

// Whether the process at the other end of a pipe runs a program that is
// validly signed by one of the accepted signers: empty when it is, else the
// step that failed ("FileName was not codesigned", ...). The signature itself
// is checked every time; only the path lookup is cached.
// aExecutableAtConnect, when given, is the program seen when the peer
// connected, and the one checked; without it the path is looked up (service
// registry, then the process itself) through aPaths.
QString CheckPipePartner(qint64 aProcessId, TProcessPathCache& aPaths, const QString& aExecutableAtConnect = {});

// The writer check of incoming messages: process id 0 is refused.
bool IsAcceptedPipePartner(qint64 aProcessId, TProcessPathCache& aPaths, const QString& aExecutableAtConnect = {});
