#include "comm/CurlLibrary.h"

#include <dlfcn.h>

#include "comm/LibrarySymbol.h"

namespace {

// By its soname, searched as the loader would have searched it at start.
const TCurlLibrary* Load() {
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  static TCurlLibrary library;
  TCurlLibrary& l = library;
  const auto resolve = [handle](const char* aName, auto& aFunction) {
    return ResolveLibrarySymbol(handle, aName, aFunction);
  };
  const bool complete =
      resolve("curl_global_init", l.GlobalInit) && resolve("curl_easy_init", l.EasyInit) &&
      resolve("curl_easy_setopt", l.EasySetopt) && resolve("curl_easy_perform", l.EasyPerform) &&
      resolve("curl_easy_getinfo", l.EasyGetinfo) && resolve("curl_easy_cleanup", l.EasyCleanup) &&
      resolve("curl_multi_init", l.MultiInit) && resolve("curl_multi_add_handle", l.MultiAddHandle) &&
      resolve("curl_multi_remove_handle", l.MultiRemoveHandle) && resolve("curl_multi_perform", l.MultiPerform) &&
      resolve("curl_multi_info_read", l.MultiInfoRead) && resolve("curl_multi_poll", l.MultiPoll) &&
      resolve("curl_multi_wakeup", l.MultiWakeup) && resolve("curl_multi_cleanup", l.MultiCleanup) &&
      resolve("curl_slist_append", l.SlistAppend) && resolve("curl_slist_free_all", l.SlistFreeAll);
  if (!complete || l.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return &library;
}

}  // namespace

const TCurlLibrary* TCurlLibrary::Get() {
  static const TCurlLibrary* const library = Load();
  return library;
}
