#pragma once

#include <QString>
#include <QStringList>

// The JSON text with the values of the named members (at any depth) left
// out: a string or number becomes "", an object keeps its members' names with
// their values left out. What is logged must never carry secrets or
// data-source settings. Text that is not JSON comes back unchanged.
QString RedactJsonMembers(const QString& aJson, const QStringList& aMemberNames);

// The one rule for everything logged: members that carry data-source
// settings, script parameters or the progress address, and members whose
// name says password, token, cookie, secret, credential, authorization or
// key. Compared without regard to case.
bool IsSecretMemberName(const QString& aName);

// A log line with the secret members (above) of every JSON object or array
// in it left out, wherever it stands in the line. The rest is kept as it is.
QString RedactLogText(const QString& aText);

// True when the text is a JSON object with that top-level member.
bool JsonHasMember(const QString& aJson, const QString& aName);
