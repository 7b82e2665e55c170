#pragma once

#include "engine/core/Component.h"
#include "session/SingletonSlot.h"

// One instance per scene: the newest one registers itself on creation, replacing any earlier
// one. Nothing is destroyed and nothing survives a scene load or the engine it was made in.
template <class T>
class Singleton : public engine::Component {
 public:
  // The instance registered last, or null before any (or once it has been freed: a handle, so a
  // late reader never touches a destroyed manager).
  static T* Instance() { return instance_.Get(); }

  void Awake() override { instance_.Set(static_cast<T&>(*this)); }

 private:
  static inline SingletonSlot<T> instance_;
};
