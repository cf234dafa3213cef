#pragma once

#include <QString>

#include "comm/corwyn/Corwyn.h"

// The HTTP client library, checked and loaded once. It is used only when its
// signature verifies and names an accepted signer; the very bytes checked are
// the ones loaded.
class THttpsClientLibrary {
 public:
  struct TFunctions {
    decltype(&HttpGetNoAuth) GetNoAuth = nullptr;
    decltype(&HttpGetBasicAuth) GetBasicAuth = nullptr;
    decltype(&HttpGetBearerAuth) GetBearerAuth = nullptr;
    decltype(&HttpPostNoAuth) PostNoAuth = nullptr;
    decltype(&HttpPostBasicAuth) PostBasicAuth = nullptr;
    decltype(&HttpPostBearerAuth) PostBearerAuth = nullptr;
    decltype(&HttpPutNoAuth) PutNoAuth = nullptr;
    decltype(&HttpPutBasicAuth) PutBasicAuth = nullptr;
    decltype(&HttpPutBearerAuth) PutBearerAuth = nullptr;
    decltype(&HttpDeleteNoAuth) DeleteNoAuth = nullptr;
    decltype(&HttpDeleteBasicAuth) DeleteBasicAuth = nullptr;
    decltype(&HttpDeleteBearerAuth) DeleteBearerAuth = nullptr;
    decltype(&HttpDownloadFile) DownloadFile = nullptr;
    decltype(&HttpSetTrust) SetTrust = nullptr;
  };

  // Why a library is not used; each cause has its own wording in Failure().
  enum TFailureKind {
    eFailureNone,
    eFailureLibraryMissing,     // no readable file at the path
    eFailureNotSigned,          // no signature beside it
    eFailureSignatureInvalid,   // the check failed: tampered, untrusted, expired, malformed (the check says which)
    eFailureSignerNotAccepted,  // validly signed, by a signer not accepted
    eFailureNotLoadable,        // the loader refused it, or an export is missing
  };

  explicit THttpsClientLibrary(const QString& aPath);
  ~THttpsClientLibrary();
  THttpsClientLibrary(const THttpsClientLibrary&) = delete;
  THttpsClientLibrary& operator=(const THttpsClientLibrary&) = delete;

  // The library beside the program.
  static QString DefaultPath();

  bool Trusted() const { return mTrusted; }
  TFailureKind FailureKind() const { return mFailureKind; }
  // The cause in words, with the path; never empty when not trusted.
  QString Failure() const { return mFailure; }
  const TFunctions& Functions() const { return mFunctions; }

 private:
  bool Load(const QString& aPath);
  bool Fail(TFailureKind aKind, const QString& aFailure);

  void* mHandle = nullptr;
  bool mTrusted = false;
  TFailureKind mFailureKind = eFailureNone;
  QString mFailure;
  TFunctions mFunctions;
};
