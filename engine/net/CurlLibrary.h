#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, loaded when the first request needs it rather than when the program starts: curl
// and the TLS and protocol libraries under it take longer to load than the rest of the game's
// libraries together, and most runs make no request. Holds the few functions the HTTP client
// calls; the library stays loaded until the program ends.
class CurlLibrary {
 public:
  using GlobalInit = CURLcode (*)(long flags);
  using EasyInit = CURL* (*)();
  using EasyCleanup = void (*)(CURL* easy);
  using EasySetopt = CURLcode (*)(CURL* easy, CURLoption option, ...);
  using EasyGetinfo = CURLcode (*)(CURL* easy, CURLINFO info, ...);
  using EasyStrerror = const char* (*)(CURLcode code);
  using SlistAppend = curl_slist* (*)(curl_slist* list, const char* text);
  using SlistFreeAll = void (*)(curl_slist* list);
  using MultiInit = CURLM* (*)();
  using MultiCleanup = CURLMcode (*)(CURLM* multi);
  using MultiAddHandle = CURLMcode (*)(CURLM* multi, CURL* easy);
  using MultiRemoveHandle = CURLMcode (*)(CURLM* multi, CURL* easy);
  using MultiPerform = CURLMcode (*)(CURLM* multi, int* running);
  using MultiInfoRead = CURLMsg* (*)(CURLM* multi, int* left);

  // The library the build was made against, loaded and initialised once for the program; null
  // with `error` set ("libcurl.so.4 could not be loaded: …") when it is not installed or lacks
  // one of the functions.
  static const CurlLibrary* Get(std::string* error);
  // Loads the library of that name (a soname or a path) as Get does; for a library other than
  // the build's.
  static const CurlLibrary* Load(const std::string& soname, std::string* error);
  // The soname the build found, e.g. "libcurl.so.4".
  static const char* BuildSoname();

  GlobalInit globalInit = nullptr;
  EasyInit easyInit = nullptr;
  EasyCleanup easyCleanup = nullptr;
  EasySetopt easySetopt = nullptr;
  EasyGetinfo easyGetinfo = nullptr;
  EasyStrerror easyStrerror = nullptr;
  SlistAppend slistAppend = nullptr;
  SlistFreeAll slistFreeAll = nullptr;
  MultiInit multiInit = nullptr;
  MultiCleanup multiCleanup = nullptr;
  MultiAddHandle multiAddHandle = nullptr;
  MultiRemoveHandle multiRemoveHandle = nullptr;
  MultiPerform multiPerform = nullptr;
  MultiInfoRead multiInfoRead = nullptr;
};

}  // namespace engine
