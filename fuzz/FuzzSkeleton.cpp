// Skeleton files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  // The result is dropped: rejected input is fine, and only a crash or escaping exception ends the
  // run.
  engine::SkeletonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                              &error);
  return 0;
}
