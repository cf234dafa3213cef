#pragma once

#include <sys/types.h>

#include <QString>
#include <optional>
#include <vector>

// The user id of an account name; none for an empty or unknown name.
std::optional<uid_t> UserIdOfAccount(const QString& aName);

// Root, the user this process runs as and the account the setting
// ServiceAccountName names: the users whose sockets, pid files and folders
// the program trusts. The user's own files can only mislead the user.
std::vector<uid_t> TrustedLocalUsers();

// Whether a folder is shared with other users: some may create files in it.
enum TFolderSharing {
  eFolderPrivate,  // only its owner writes it
  eFolderSticky,   // others may add files but change only their own (mode 1777)
};

// Why aFolder cannot hold a file that only aOwners may have put there; empty
// when it can: a folder (not a link) of one of aOwners that others cannot
// write, or with eFolderSticky may write only under the sticky bit.
QString UntrustedFolderReason(const QString& aFolder, const std::vector<uid_t>& aOwners, TFolderSharing aSharing);
