#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct Loaded {
  std::unique_ptr<CurlLibrary> library;  // null when it could not be loaded
  std::string error;
};

// One entry per name asked for, kept for the program's life (as the library itself is).
std::map<std::string, Loaded>& LoadedLibraries() {
  static std::map<std::string, Loaded> loaded;
  return loaded;
}

template <typename Function>
bool Resolve(void* handle, const char* name, Function* function, std::string* missing) {
  *function = reinterpret_cast<Function>(dlsym(handle, name));
  if (*function == nullptr && missing->empty()) *missing = name;
  return *function != nullptr;
}

Loaded Open(const std::string& soname) {
  Loaded out;
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    out.error = soname + " could not be loaded: " + (why != nullptr ? why : "not found");
    return out;
  }
  auto curl = std::make_unique<CurlLibrary>();
  std::string missing;
  Resolve(handle, "curl_global_init", &curl->globalInit, &missing);
  Resolve(handle, "curl_easy_init", &curl->easyInit, &missing);
  Resolve(handle, "curl_easy_cleanup", &curl->easyCleanup, &missing);
  Resolve(handle, "curl_easy_setopt", &curl->easySetopt, &missing);
  Resolve(handle, "curl_easy_getinfo", &curl->easyGetinfo, &missing);
  Resolve(handle, "curl_easy_strerror", &curl->easyStrerror, &missing);
  Resolve(handle, "curl_slist_append", &curl->slistAppend, &missing);
  Resolve(handle, "curl_slist_free_all", &curl->slistFreeAll, &missing);
  Resolve(handle, "curl_multi_init", &curl->multiInit, &missing);
  Resolve(handle, "curl_multi_cleanup", &curl->multiCleanup, &missing);
  Resolve(handle, "curl_multi_add_handle", &curl->multiAddHandle, &missing);
  Resolve(handle, "curl_multi_remove_handle", &curl->multiRemoveHandle, &missing);
  Resolve(handle, "curl_multi_perform", &curl->multiPerform, &missing);
  Resolve(handle, "curl_multi_info_read", &curl->multiInfoRead, &missing);
  if (!missing.empty()) {
    dlclose(handle);
    out.error = soname + " could not be loaded: it has no " + missing;
    return out;
  }
  if (curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    // Left loaded: curl may have started threads or handlers of the libraries under it.
    out.error = soname + " could not be loaded: it failed to initialise";
    return out;
  }
  out.library = std::move(curl);
  return out;
}

}  // namespace

const char* CurlLibrary::BuildSoname() { return CARBCOURT_CURL_SONAME; }

const CurlLibrary* CurlLibrary::Get(std::string* error) { return Load(BuildSoname(), error); }

const CurlLibrary* CurlLibrary::Load(const std::string& soname, std::string* error) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  auto& loaded = LoadedLibraries();
  auto it = loaded.find(soname);
  if (it == loaded.end()) it = loaded.emplace(soname, Open(soname)).first;
  if (it->second.library == nullptr && error != nullptr) *error = it->second.error;
  return it->second.library.get();
}

}  // namespace engine
