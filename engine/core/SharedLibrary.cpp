/*
 * Opens a library and keeps the first failure in error_, which decides in Complete whether it
 * stays open.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const std::string& soname) : soname_(soname) {
  handle_ = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* why = dlerror();
    error_ = soname + " could not be loaded: " + (why != nullptr ? why : "not found");
  }
}

void* SharedLibrary::Symbol(const char* name) {
  if (handle_ == nullptr) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (symbol == nullptr && error_.empty()) error_ = soname_ + " could not be loaded: it has no " + name;
  return symbol;
}

bool SharedLibrary::Complete() {
  // Functions already found point into the library, so they must not be called once this has
  // closed it.
  if (handle_ != nullptr && !error_.empty()) {
    dlclose(handle_);
    handle_ = nullptr;
  }
  return handle_ != nullptr;
}

}  // namespace engine
