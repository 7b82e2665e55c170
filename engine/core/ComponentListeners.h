#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class EngineModule;

// The modules that keep components of one type in their registries, each with the registries
// (bits of the module's own choosing) that the type belongs to. The engine works it out once per
// component type, by asking every module, and then tells only these modules when a component of
// the type comes and goes: a frame that removes an object pays for no module that ignores it.
struct ComponentListeners {
  struct Listener {
    EngineModule* module = nullptr;
    std::uint32_t registries = 0;
  };
  std::vector<Listener> listeners;
};

}  // namespace engine
