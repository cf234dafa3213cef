#pragma once

#include <memory>

// An OpenSSL object owned as a unique_ptr, freed by its own free function.
template <typename T, void (*Free)(T*)>
struct TOpenSslDeleter {
  void operator()(T* aObject) const { Free(aObject); }
};
template <typename T, void (*Free)(T*)>
using TOpenSslOwned = std::unique_ptr<T, TOpenSslDeleter<T, Free>>;
