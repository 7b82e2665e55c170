#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {

class Engine;

// What the engine holds in memory, by kind, as one JSON object:
//   "textures": pictures read from files and still in use, each page with its width, height,
//               bytes (width × height × 4: the page's texture memory) and "held", the bytes of
//               its pixels still in main memory (0 once a window's renderer has uploaded it),
//   "sounds":   every clip loaded, with its state and decoded bytes (0 until decoded, and 0 on a
//               backend that is not heard),
//   "fonts":    the font files of the two faces (read by the font library as they are opened),
//   "physics":  bodies and fixtures of every world, with the bytes Box2D gives them,
//   "scenes":   objects and components of every loaded scene (counts),
//   "bytes":    the sum of the kinds' bytes, and "process": resident and peak resident bytes of
//               the whole process (Linux; 0 elsewhere), to read the rest against.
// Printed by `--memory-report` at the end of a run and by the script command `memory`.
class MemoryReport {
 public:
  static nlohmann::ordered_json Build(Engine& engine);
  // The process's resident set now and at its peak, in bytes; 0 when the system does not say.
  static std::uint64_t ResidentBytes();
  static std::uint64_t PeakResidentBytes();
};

}  // namespace engine
