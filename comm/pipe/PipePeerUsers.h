#pragma once

#include <sys/types.h>

#include <QString>
#include <optional>
#include <vector>

#include "platform/LocalUsers.h"

// The users whose processes may be at the other end of a pipe. Anyone may
// create a socket in the pipe folder or write to a pipe, so the user a peer
// runs as is checked before anything else about it.
class TPipePeerUsers {
 public:
  explicit TPipePeerUsers(std::vector<uid_t> aUids) : mUids(std::move(aUids)) {}
  // Root, aOwnUid and the service account, when there is one.
  static TPipePeerUsers For(uid_t aOwnUid, std::optional<uid_t> aServiceUid);
  // For this process: its effective user and the account the setting
  // ServiceAccountName names.
  static TPipePeerUsers Current();

  bool Contains(uid_t aUid) const;

 private:
  std::vector<uid_t> mUids;
};

// Whether a peer running as aPeerUid is heard or written to by a process of aOwnUid.
bool IsAcceptedPeerUser(uid_t aPeerUid, uid_t aOwnUid, std::optional<uid_t> aServiceUid);

// Whether the socket file at aPath may be written to: a socket (not a
// symbolic link) owned by one of aOwners, in a folder of a trusted local user
// where nobody else can swap it (see UntrustedFolderReason). Empty when it may, else the reason.
// aError gets the errno when the file cannot be looked at (it is then not a
// refusal, the caller reports the failure as it would a failed open).
QString CheckPipeSocketFile(const QString& aPath, const TPipePeerUsers& aOwners, int& aError);
