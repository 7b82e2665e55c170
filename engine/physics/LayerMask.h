#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Named physics layers. A collider sits on one layer; a layer mask has bit i set for layer i.
// Layer 0 is "Default"; the game defines the others by name once at start-up (defining a name
// again returns the same layer). The names are the same for every engine of the process, like a
// project setting.
class LayerMask {
 public:
  static constexpr int kMaxLayers = 32;
  static constexpr std::uint32_t kEverything = 0xffffffffu;

  // Defines a layer (or finds it); returns its index, or -1 (with an error in the log) when all
  // 32 layers are taken or the name is empty.
  static int Define(std::string_view name);
  // Index of a defined layer, or -1.
  static int NameToLayer(std::string_view name);
  // Name of a layer, or "" for an undefined index.
  static std::string LayerToName(int layer);
  // The mask of the named layers. A name that is not defined adds nothing and writes a warning.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  static std::uint32_t GetMask(std::string_view name) { return GetMask({name}); }
  // Forgets every layer but "Default", as at the start of the process.
  static void Reset();
};

}  // namespace engine
