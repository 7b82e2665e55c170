#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks, such as a button's onClick. Listeners are called in the order they were
// added; one may add or remove listeners (itself included) while it runs, which takes effect
// from the next Invoke.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  // Returns the id that removes this listener again.
  ListenerId AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }
  // False when no listener has that id (already removed, or never added).
  bool RemoveListener(ListenerId id) {
    return std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }) > 0;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& [id, listener] : snapshot) listener(args...);
  }

 private:
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
