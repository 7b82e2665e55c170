#pragma once

#include <string>
#include <vector>

namespace engine {

class Engine;

// The activity that hosts the game on a phone (the publisher's SDK): it shows ads and system
// pages and hands out texts. The game calls its methods by name, with no arguments or with three
// texts; the host answers later, if at all, with messages to named scene objects posted on the
// engine's MessageBus (from any thread), which the engine delivers on the main thread at the
// start of a later frame.
//
// Calls are made on the main thread and never fail towards the game: whatever goes wrong inside
// one (no host, no such method, an error in the host) is caught and dropped.
class HostActivity {
 public:
  virtual ~HostActivity() = default;

  void Call(const std::string& method) noexcept;
  void Call(const std::string& method, const std::string& a, const std::string& b,
            const std::string& c) noexcept;

  // Runs at the end of every frame; a stand-in host posts the answers that are due.
  virtual void Poll(Engine&) {}
  // "none", "sim", "jni": which host this is, for logs and dumps.
  virtual const char* kind() const = 0;

 protected:
  // One call; `args` is empty or holds three texts. May throw: the caller drops it.
  virtual void Invoke(const std::string& method, const std::vector<std::string>& args) = 0;
};

}  // namespace engine
