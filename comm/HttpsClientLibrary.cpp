#include "comm/HttpsClientLibrary.h"

#include <QFile>
#include <dlfcn.h>
#include <unistd.h>

#include "comm/LibrarySymbol.h"
#include "platform/CodeSignature.h"
#include "platform/SystemSettings.h"

QString THttpsClientLibrary::DefaultPath() { return TSystemSettings::ProgramFolder() + QStringLiteral("/libcorwyn.so"); }

THttpsClientLibrary::THttpsClientLibrary(const QString& aPath) { mTrusted = Load(aPath); }

THttpsClientLibrary::~THttpsClientLibrary() {
  // Left loaded: worker threads may still be leaving a call, and the
  // library's thread-local replies must outlive them.
}

bool THttpsClientLibrary::Fail(TFailureKind aKind, const QString& aFailure) {
  mFailureKind = aKind;
  mFailure = aFailure;
  return false;
}

bool THttpsClientLibrary::Load(const QString& aPath) {
  QFile file(aPath);
  QFile signature(aPath + QStringLiteral(".sig"));
  if (!file.open(QIODevice::ReadOnly)) return Fail(eFailureLibraryMissing, QStringLiteral("no library at ") + aPath);
  if (!signature.open(QIODevice::ReadOnly))
    return Fail(eFailureNotSigned, QStringLiteral("the library is not signed: no ") + signature.fileName());
  const TCodeSignature check =
      VerifyCodeSignatureData(file.readAll(), signature.readAll(), TSystemSettings::Value("CodeSigningTrustFile"));
  if (!check.Valid)
    return Fail(eFailureSignatureInvalid, QStringLiteral("the signature of ") + aPath +
                                              QStringLiteral(" is not valid: ") + check.Error);
  if (!IsAcceptedSignerName(check.SignerName))
    return Fail(eFailureSignerNotAccepted, aPath + QStringLiteral(" is signed by \"") + check.SignerName +
                                               QStringLiteral("\", who is not an accepted signer"));
  // Load through the descriptor that was read, so a file swapped in since is
  // not what runs. The descriptor stays open with the library: the loader
  // knows a library by its path, and a reused descriptor number would name
  // the earlier one.
  const int descriptor = dup(file.handle());
  if (descriptor < 0) return Fail(eFailureNotLoadable, QStringLiteral("cannot keep the library open: ") + aPath);
  const QByteArray descriptorPath = "/proc/self/fd/" + QByteArray::number(descriptor);
  mHandle = dlopen(descriptorPath.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!mHandle) return Fail(eFailureNotLoadable, QStringLiteral("cannot load ") + aPath + QStringLiteral(": ") +
                                                   QString::fromLocal8Bit(dlerror()));
  TFunctions& f = mFunctions;
  const auto resolve = [this](const char* aName, auto& aFunction) {
    return ResolveLibrarySymbol(mHandle, aName, aFunction);
  };
  const bool complete =
      resolve("HttpGetNoAuth", f.GetNoAuth) && resolve("HttpGetBasicAuth", f.GetBasicAuth) &&
      resolve("HttpGetBearerAuth", f.GetBearerAuth) && resolve("HttpPostNoAuth", f.PostNoAuth) &&
      resolve("HttpPostBasicAuth", f.PostBasicAuth) && resolve("HttpPostBearerAuth", f.PostBearerAuth) &&
      resolve("HttpPutNoAuth", f.PutNoAuth) && resolve("HttpPutBasicAuth", f.PutBasicAuth) &&
      resolve("HttpPutBearerAuth", f.PutBearerAuth) && resolve("HttpDeleteNoAuth", f.DeleteNoAuth) &&
      resolve("HttpDeleteBasicAuth", f.DeleteBasicAuth) && resolve("HttpDeleteBearerAuth", f.DeleteBearerAuth) &&
      resolve("HttpDownloadFile", f.DownloadFile);
  resolve("HttpSetTrust", f.SetTrust);  // optional: without it only the system store counts
  if (!complete) return Fail(eFailureNotLoadable, aPath + QStringLiteral(" lacks an export"));
  return true;
}
