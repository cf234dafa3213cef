#include "comm/HttpsClientLibrary.h"

#include <QFile>
#include <dlfcn.h>
#include <unistd.h>

#include "platform/CodeSignature.h"
#include "platform/SystemSettings.h"

namespace {

template <typename TFunction>
bool Resolve(void* aHandle, const char* aName, TFunction& aFunction) {
  aFunction = reinterpret_cast<TFunction>(dlsym(aHandle, aName));
  return aFunction != nullptr;
}

}  // namespace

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
  const bool complete =
      Resolve(mHandle, "HttpGetNoAuth", f.GetNoAuth) && Resolve(mHandle, "HttpGetBasicAuth", f.GetBasicAuth) &&
      Resolve(mHandle, "HttpGetBearerAuth", f.GetBearerAuth) && Resolve(mHandle, "HttpPostNoAuth", f.PostNoAuth) &&
      Resolve(mHandle, "HttpPostBasicAuth", f.PostBasicAuth) &&
      Resolve(mHandle, "HttpPostBearerAuth", f.PostBearerAuth) && Resolve(mHandle, "HttpPutNoAuth", f.PutNoAuth) &&
      Resolve(mHandle, "HttpPutBasicAuth", f.PutBasicAuth) && Resolve(mHandle, "HttpPutBearerAuth", f.PutBearerAuth) &&
      Resolve(mHandle, "HttpDeleteNoAuth", f.DeleteNoAuth) &&
      Resolve(mHandle, "HttpDeleteBasicAuth", f.DeleteBasicAuth) &&
      Resolve(mHandle, "HttpDeleteBearerAuth", f.DeleteBearerAuth) &&
      Resolve(mHandle, "HttpDownloadFile", f.DownloadFile);
  Resolve(mHandle, "HttpSetTrust", f.SetTrust);  // optional: without it only the system store counts
  if (!complete) return Fail(eFailureNotLoadable, aPath + QStringLiteral(" lacks an export"));
  return true;
}
