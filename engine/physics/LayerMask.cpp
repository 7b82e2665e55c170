/*
 * Keeps one process-wide table of layer names behind a mutex and turns names into indexes and bit
 * masks. A slot's position is the layer's index, and an empty slot is free.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct LayerNames {
  std::mutex mutex;
  std::array<std::string, LayerMask::kMaxLayers> names{"Default"};
};

LayerNames& Names() {
  static LayerNames names;
  return names;
}

// The caller must hold the mutex. Free slots are skipped, so an empty name gives -1 and not the
// first free slot.
int Find(const LayerNames& n, std::string_view name) {
  for (int i = 0; i < LayerMask::kMaxLayers; ++i) {
    if (!n.names[static_cast<std::size_t>(i)].empty() && n.names[static_cast<std::size_t>(i)] == name)
      return i;
  }
  return -1;
}

}  // namespace

int LayerMask::Define(std::string_view name) {
  if (name.empty()) {
    LogError("A physics layer needs a name");
    return -1;
  }
  LayerNames& n = Names();
  // One lock covers both search and claim, so two threads defining the same name get the same
  // index.
  std::lock_guard lock(n.mutex);
  if (int found = Find(n, name); found >= 0) return found;
  for (int i = 1; i < kMaxLayers; ++i) {
    auto& slot = n.names[static_cast<std::size_t>(i)];
    if (slot.empty()) {
      slot = std::string(name);
      return i;
    }
  }
  LogError("Physics layer '" + std::string(name) + "' couldn't be defined: all 32 layers are in use");
  return -1;
}

int LayerMask::NameToLayer(std::string_view name) {
  LayerNames& n = Names();
  std::lock_guard lock(n.mutex);
  return Find(n, name);
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kMaxLayers) return {};
  LayerNames& n = Names();
  std::lock_guard lock(n.mutex);
  return n.names[static_cast<std::size_t>(layer)];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    // NameToLayer takes the lock itself; holding it here would deadlock, as std::mutex isn't
    // recursive.
    int layer = NameToLayer(name);
    if (layer < 0) {
      LogWarning("LayerMask: there is no physics layer named '" + std::string(name) + "'");
      continue;
    }
    // Layers 0 and 3 give 1 | 8 = 9.
    mask |= 1u << layer;
  }
  return mask;
}

void LayerMask::Reset() {
  LayerNames& n = Names();
  std::lock_guard lock(n.mutex);
  n.names = {"Default"};
}

}  // namespace engine
