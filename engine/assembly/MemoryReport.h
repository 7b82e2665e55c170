#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {

class Engine;

// What the engine holds in memory, by kind, as one JSON object:
//   "textures": texture memory: "bytes", every page the renderer holds on the graphics device
//               ("pages": name, width, height, bytes = width × height × 4) and "text", those of
//               them made for text; and main memory: "held", the bytes of pixels pictures keep
//               beside their device copies ("pictures": every picture read from a file and still
//               in use or read ahead for a screen to come, 0 until it is first drawn and again
//               once uploaded, and the glyph pages),
//   "sounds":   every clip loaded, with its state and decoded bytes (0 until decoded, and 0 on a
//               backend that is not heard),
//   "fonts":    the font files of the two faces, mapped by the font library as they are opened:
//               "fileBytes" each file's size, "bytes" the parts of it read into memory,
//   "physics":  bodies and fixtures of every world, with the bytes Box2D gives them,
//   "scenes":   objects and components of every loaded scene (counts),
//   "bytes":    the main memory of the kinds (held pixels, sounds, fonts, physics), and
//   "process":  resident and peak resident bytes of the whole process (Linux; 0 elsewhere), to
//               read the rest against, and "peakBeyondTextures": the peak with the texture memory
//               of its moment taken off (under a software renderer the device is main memory),
//               as far as the samples taken (Sample, and each report) tell.
// Printed by `--memory-report` at the end of a run and by the script command `memory`.
class MemoryReport {
 public:
  static nlohmann::ordered_json Build(Engine& engine);
  // Notes the peak resident size and the texture memory beside it; once a frame while a report
  // is wanted, so that the peak is read against the textures of the frame that reached it.
  static void Sample(Engine& engine);
  // The process's resident set now and at its peak, in bytes; 0 when the system does not say.
  static std::uint64_t ResidentBytes();
  static std::uint64_t PeakResidentBytes();
};

}  // namespace engine
