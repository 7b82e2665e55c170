// Automation scripts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto script =
      engine::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &error);
  // Text that does not parse is an ordinary outcome; only a parsed script is asked for its last
  // frame.
  if (script) script->lastFrame();
  return 0;
}
