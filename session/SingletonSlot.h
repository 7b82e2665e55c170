#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

// Where a single-instance manager registers itself: the instance and the engine it was
// registered in. It reads as empty once the instance is freed, and in any other engine than the
// one it was registered in, so a new run (a new engine) starts with no manager of the last one.
template <class T>
class SingletonSlot {
 public:
  T* Get() const {
    const engine::Engine* running = engine::Engine::TryGet();
    return running != nullptr && running->serial() == engine_ ? instance_.get() : nullptr;
  }
  void Set(T& instance) {
    instance_ = engine::Ref<T>(instance);
    engine_ = engine::Engine::Get().serial();
  }

 private:
  engine::Ref<T> instance_;
  std::uint64_t engine_ = 0;
};
