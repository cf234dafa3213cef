#include "comm/CurlLibrary.h"

#include <dlfcn.h>

namespace {

template <typename TFunction>
bool Resolve(void* aHandle, const char* aName, TFunction& aFunction) {
  aFunction = reinterpret_cast<TFunction>(dlsym(aHandle, aName));
  return aFunction != nullptr;
}

// By its soname, searched as the loader would have searched it at start.
const TCurlLibrary* Load() {
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  static TCurlLibrary library;
  TCurlLibrary& l = library;
  const bool complete =
      Resolve(handle, "curl_global_init", l.GlobalInit) && Resolve(handle, "curl_easy_init", l.EasyInit) &&
      Resolve(handle, "curl_easy_setopt", l.EasySetopt) && Resolve(handle, "curl_easy_perform", l.EasyPerform) &&
      Resolve(handle, "curl_easy_getinfo", l.EasyGetinfo) && Resolve(handle, "curl_easy_cleanup", l.EasyCleanup) &&
      Resolve(handle, "curl_multi_init", l.MultiInit) && Resolve(handle, "curl_multi_add_handle", l.MultiAddHandle) &&
      Resolve(handle, "curl_multi_remove_handle", l.MultiRemoveHandle) &&
      Resolve(handle, "curl_multi_perform", l.MultiPerform) &&
      Resolve(handle, "curl_multi_info_read", l.MultiInfoRead) && Resolve(handle, "curl_multi_poll", l.MultiPoll) &&
      Resolve(handle, "curl_multi_wakeup", l.MultiWakeup) && Resolve(handle, "curl_multi_cleanup", l.MultiCleanup) &&
      Resolve(handle, "curl_slist_append", l.SlistAppend) && Resolve(handle, "curl_slist_free_all", l.SlistFreeAll);
  // Kept loaded even when incomplete: calls found may already be in use elsewhere.
  if (!complete || l.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return &library;
}

}  // namespace

const TCurlLibrary* TCurlLibrary::Get() {
  static const TCurlLibrary* const library = Load();
  return library;
}
