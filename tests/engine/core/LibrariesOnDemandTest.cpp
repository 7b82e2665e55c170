// Libraries the engine loads when the game first needs them rather than at start: libcurl at the
// first request, SDL_mixer at the first sound.
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <string>
#include <vector>

#include "engine/audio/MixerLibrary.h"
#include "engine/net/CurlLibrary.h"

using engine::CurlLibrary;
using engine::MixerLibrary;

namespace {

// The libraries this test program names itself, read from its own dynamic section (the loader
// has made the string table's address absolute).
std::vector<std::string> NeededLibraries() {
  const char* strings = nullptr;
  for (const ElfW(Dyn)* d = _DYNAMIC; d->d_tag != DT_NULL; ++d) {
    if (d->d_tag == DT_STRTAB) strings = reinterpret_cast<const char*>(d->d_un.d_ptr);
  }
  std::vector<std::string> needed;
  if (strings == nullptr) return needed;
  for (const ElfW(Dyn)* d = _DYNAMIC; d->d_tag != DT_NULL; ++d) {
    if (d->d_tag == DT_NEEDED) needed.emplace_back(strings + d->d_un.d_val);
  }
  return needed;
}

}  // namespace

// The engine does not link libcurl: a program built on it starts without loading curl and the
// libraries under it, and the first request loads the library the build found.
TEST(CurlLibrary, IsLoadedOnDemandNotLinked) {
  std::vector<std::string> needed = NeededLibraries();
  ASSERT_FALSE(needed.empty()) << "the program's dynamic section could not be read";
  for (const std::string& name : needed) EXPECT_EQ(name.find("curl"), std::string::npos) << name;

  std::string error;
  const CurlLibrary* curl = CurlLibrary::Get(&error);
  ASSERT_NE(curl, nullptr) << error;
  EXPECT_EQ(CurlLibrary::Get(&error), curl) << "loaded once";
  CURL* easy = curl->easyInit();
  ASSERT_NE(easy, nullptr);
  curl->easyCleanup(easy);
  EXPECT_STREQ(curl->easyStrerror(CURLE_OK), "No error");
}

TEST(CurlLibrary, AMissingLibraryIsNamedInTheError) {
  std::string error;
  EXPECT_EQ(CurlLibrary::Load("libcurl-not-installed.so.9", &error), nullptr);
  EXPECT_NE(error.find("libcurl-not-installed.so.9 could not be loaded"), std::string::npos) << error;
  std::string again;
  EXPECT_EQ(CurlLibrary::Load("libcurl-not-installed.so.9", &again), nullptr);
  EXPECT_EQ(again, error) << "the same answer on every request, without trying again";
  // A library that is there but is not libcurl.
  error.clear();
  EXPECT_EQ(CurlLibrary::Load("libm.so.6", &error), nullptr);
  EXPECT_NE(error.find("it has no curl_global_init"), std::string::npos) << error;
}

// Nor SDL_mixer: the engine calls its functions as usual, and the first call loads the library.
TEST(MixerLibrary, IsLoadedOnDemandNotLinked) {
  std::vector<std::string> needed = NeededLibraries();
  ASSERT_FALSE(needed.empty()) << "the program's dynamic section could not be read";
  for (const std::string& name : needed) EXPECT_EQ(name.find("mixer"), std::string::npos) << name;

  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "through the library: no device is open";
  EXPECT_TRUE(MixerLibrary::loaded());
  std::string error;
  const MixerLibrary* mixer = MixerLibrary::Get(&error);
  ASSERT_NE(mixer, nullptr) << error;
  EXPECT_EQ(MixerLibrary::Get(&error), mixer) << "loaded once";
  EXPECT_EQ(mixer->allocateChannels(-1), Mix_AllocateChannels(-1));
}

TEST(MixerLibrary, AMissingLibraryIsNamedInTheError) {
  std::string error;
  EXPECT_EQ(MixerLibrary::Load("libSDL2_mixer-not-installed.so.0", &error), nullptr);
  EXPECT_NE(error.find("libSDL2_mixer-not-installed.so.0 could not be loaded"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(MixerLibrary::Load("libm.so.6", &error), nullptr);
  EXPECT_NE(error.find("it has no Mix_Init"), std::string::npos) << error;
}
