#pragma once

#include "engine/core/Api.h"
#include "engine/core/Component.h"
#include "session/SingletonSlot.h"

// One instance for the whole run: the first one registers and survives scene loads; a later
// one deactivates its object at once, so none of its children wakes up (and takes over what the
// first one's children hold), and destroys it at the end of the frame.
template <class T>
class PersistentSingleton : public engine::Component {
 public:
  static T* Instance() { return instance_.Get(); }

  void Awake() override {
    if (instance_.Get() == nullptr) {
      instance_.Set(static_cast<T&>(*this));
    } else if (instance_.Get() != this) {
      gameObject().SetActive(false);
      engine::Destroy(gameObject());
      return;
    }
    engine::DontDestroyOnLoad(gameObject());
  }

  // This one is a later instance, on its way out.
  bool IsDuplicate() const { return instance_.Get() != static_cast<const T*>(this); }

 private:
  static inline SingletonSlot<T> instance_;
};
