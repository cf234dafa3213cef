#pragma once

#include <QString>
#include <cstdint>
#include <memory>

// The C surface of a script library: NUL-terminated UTF-16 texts, buffers of
// UTF-16 units.
using TScriptLibraryLogCallback = void (*)();
using TScriptLibraryExecutePopup = bool (*)(const char16_t* aCallFields, const char16_t* aRecognitionFields,
                                            const char16_t* aParameters);
using TScriptLibraryRegisterLogCallback = void (*)(TScriptLibraryLogCallback aCallback);
using TScriptLibraryGetLogString = void (*)(char16_t* aBuffer, int32_t aBufferSize);
using TScriptLibraryGetErrorString = void (*)(char16_t* aBuffer, int32_t aBufferSize, uint16_t aLanguageId);

// A script library loaded for one run; unloaded when the object goes. Only a
// library whose detached signature verifies and names an accepted signer is
// loaded, and the bytes checked are the bytes loaded.
class TScriptLibrary {
 public:
  struct TExports {
    TScriptLibraryExecutePopup ExecutePopup = nullptr;
    TScriptLibraryRegisterLogCallback RegisterLogCallback = nullptr;
    TScriptLibraryGetLogString GetLogString = nullptr;
    TScriptLibraryGetErrorString GetErrorString = nullptr;
  };

  // Null when it is not loaded; aError says why.
  static std::unique_ptr<TScriptLibrary> Load(const QString& aPath, QString& aError);
  ~TScriptLibrary();
  TScriptLibrary(const TScriptLibrary&) = delete;
  TScriptLibrary& operator=(const TScriptLibrary&) = delete;

  const TExports& Exports() const { return mExports; }

 private:
  TScriptLibrary(void* aHandle, int aDescriptor);

  void* mHandle;
  int mDescriptor;
  TExports mExports;
};
