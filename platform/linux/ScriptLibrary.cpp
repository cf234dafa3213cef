#include "platform/ScriptLibrary.h"

#include <QFile>
#include <dlfcn.h>
#include <unistd.h>

#include "platform/CodeSignature.h"
#include "platform/SystemSettings.h"

namespace {

// The library's descriptor once its signature checked out; -1 and aError otherwise.
int OpenSignedFile(const QString& aPath, QString& aError) {
  QFile file(aPath);
  QFile signature(aPath + QStringLiteral(".sig"));
  if (!file.open(QIODevice::ReadOnly)) {
    aError = QStringLiteral("no library at ") + aPath;
    return -1;
  }
  if (!signature.open(QIODevice::ReadOnly)) {
    aError = QStringLiteral("the library is not signed: no ") + signature.fileName();
    return -1;
  }
  const TCodeSignature check =
      VerifyCodeSignatureData(file.readAll(), signature.readAll(), TSystemSettings::Value("CodeSigningTrustFile"));
  if (!check.Valid) {
    aError = QStringLiteral("the signature of ") + aPath + QStringLiteral(" is not valid: ") + check.Error;
    return -1;
  }
  if (!IsAcceptedSignerName(check.SignerName)) {
    aError = aPath + QStringLiteral(" is signed by \"") + check.SignerName +
             QStringLiteral("\", who is not an accepted signer");
    return -1;
  }
  const int descriptor = dup(file.handle());
  if (descriptor < 0) aError = QStringLiteral("cannot keep the library open: ") + aPath;
  return descriptor;
}

template <typename TFunction>
void Resolve(void* aHandle, const char* aName, TFunction& aFunction) {
  aFunction = reinterpret_cast<TFunction>(dlsym(aHandle, aName));
}

}  // namespace

std::unique_ptr<TScriptLibrary> TScriptLibrary::Load(const QString& aPath, QString& aError) {
  const int descriptor = OpenSignedFile(aPath, aError);
  if (descriptor < 0) return nullptr;
  // Loaded through the descriptor that was checked, so a file swapped in since is not what runs.
  const QByteArray descriptorPath = "/proc/self/fd/" + QByteArray::number(descriptor);
  void* handle = dlopen(descriptorPath.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    aError = QStringLiteral("cannot load ") + aPath + QStringLiteral(": ") + QString::fromLocal8Bit(dlerror());
    close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<TScriptLibrary>(new TScriptLibrary(handle, descriptor));
}

TScriptLibrary::TScriptLibrary(void* aHandle, int aDescriptor) : mHandle(aHandle), mDescriptor(aDescriptor) {
  Resolve(mHandle, "ExecutePopup", mExports.ExecutePopup);
  Resolve(mHandle, "RegisterLogCallback", mExports.RegisterLogCallback);
  Resolve(mHandle, "GetLogString", mExports.GetLogString);
  Resolve(mHandle, "GetErrorString", mExports.GetErrorString);
}

TScriptLibrary::~TScriptLibrary() {
  dlclose(mHandle);
  close(mDescriptor);
}
