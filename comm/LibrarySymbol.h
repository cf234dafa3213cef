#pragma once

#include <dlfcn.h>

// Looks up a function of a library loaded with dlopen; false when it lacks it.
template <typename TFunction>
bool ResolveLibrarySymbol(void* aHandle, const char* aName, TFunction& aFunction) {
  aFunction = reinterpret_cast<TFunction>(dlsym(aHandle, aName));
  return aFunction != nullptr;
}
