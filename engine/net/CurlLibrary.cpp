/*
 * Fills a table of libcurl function pointers from a library opened at run time, then runs curl's
 * global initialisation. Get and Load both go through SharedLibrary::Once, which is given Open as
 * the loader; Get merely supplies the soname fixed at build time.
 */
#include "engine/net/CurlLibrary.h"

#include <memory>

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

// Returns the filled table, or null with `error` set when a function is not found or curl refuses
// to initialise.
std::unique_ptr<CurlLibrary> Open(const std::string& soname, std::string* error) {
  SharedLibrary library(soname);
  auto curl = std::make_unique<CurlLibrary>();
  library.Find("curl_global_init", &curl->globalInit);
  library.Find("curl_easy_init", &curl->easyInit);
  library.Find("curl_easy_cleanup", &curl->easyCleanup);
  library.Find("curl_easy_setopt", &curl->easySetopt);
  library.Find("curl_easy_getinfo", &curl->easyGetinfo);
  library.Find("curl_easy_strerror", &curl->easyStrerror);
  library.Find("curl_slist_append", &curl->slistAppend);
  library.Find("curl_slist_free_all", &curl->slistFreeAll);
  library.Find("curl_multi_init", &curl->multiInit);
  library.Find("curl_multi_cleanup", &curl->multiCleanup);
  library.Find("curl_multi_add_handle", &curl->multiAddHandle);
  library.Find("curl_multi_remove_handle", &curl->multiRemoveHandle);
  library.Find("curl_multi_perform", &curl->multiPerform);
  library.Find("curl_multi_info_read", &curl->multiInfoRead);
  // One check covers all the lookups above. It has to come before globalInit, the first call made
  // through the table.
  if (!library.Complete()) {
    *error = library.error();
    return nullptr;
  }
  if (curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    // Left loaded: curl may have started threads or handlers of the libraries under it.
    *error = soname + " could not be loaded: it failed to initialise";
    return nullptr;
  }
  return curl;
}

}  // namespace

const char* CurlLibrary::BuildSoname() { return CARBCOURT_CURL_SONAME; }

const CurlLibrary* CurlLibrary::Get(std::string* error) { return Load(BuildSoname(), error); }

// The returned table is not the caller's to delete.
const CurlLibrary* CurlLibrary::Load(const std::string& soname, std::string* error) {
  return SharedLibrary::Once<CurlLibrary>(soname, error, &Open);
}

}  // namespace engine
