#pragma once

#include "engine/core/Api.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// One instance for the whole run: the first one registers and survives scene loads; a later
// one destroys its own object at the end of the frame.
template <class T>
class PersistentSingleton : public engine::Component {
 public:
  static T* Instance() { return instance_.get(); }

  void Awake() override {
    if (instance_.get() == nullptr) {
      instance_ = engine::Ref<T>(static_cast<T*>(this));
    } else if (instance_.get() != this) {
      engine::Destroy(gameObject());
    }
    engine::DontDestroyOnLoad(gameObject());
  }

 private:
  static inline engine::Ref<T> instance_;
};
