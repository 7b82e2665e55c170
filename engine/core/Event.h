#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A list of callbacks, such as a button's onClick or the platform's application events. Listeners are called
// in the order they were added; one may add or remove listeners (itself included) while it runs, which takes
// effect from the next Invoke. A listener added with an owner (the component that registered it) is dropped
// once the owner is destroyed, so it never runs on freed memory.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  // Returns the id that removes this listener again.
  ListenerId AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener), {}, false});
    return nextId_++;
  }
  ListenerId AddListener(const Object& owner, Listener listener) {
    listeners_.push_back({nextId_, std::move(listener), owner.LivenessToken(), true});
    return nextId_++;
  }
  // False when no listener has that id (already removed, or never added).
  bool RemoveListener(ListenerId id) {
    return std::erase_if(listeners_, [id](const Entry& l) { return l.id == id; }) > 0;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  // Listeners whose owner is gone no longer count.
  std::size_t listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& l) { return !l.Gone(); }));
  }

  void Invoke(Args... args) const {
    std::erase_if(listeners_, [](const Entry& l) { return l.Gone(); });
    auto snapshot = listeners_;
    for (auto& entry : snapshot) {
      if (!entry.Gone()) entry.listener(args...);  // an earlier listener may have destroyed it
    }
  }

 private:
  struct Entry {
    ListenerId id = 0;
    Listener listener;
    std::weak_ptr<const void> owner;
    bool owned = false;
    bool Gone() const { return owned && owner.expired(); }
  };
  mutable std::vector<Entry> listeners_;  // Invoke drops the listeners whose owner is gone
  ListenerId nextId_ = 1;
};

}  // namespace engine
