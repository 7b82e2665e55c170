#include "engine/host/HostActivity.h"

namespace engine {

void HostActivity::Call(const std::string& method) noexcept {
  try {
    Invoke(method, {});
  } catch (...) {
    // A host failure never reaches the game.
  }
}

void HostActivity::Call(const std::string& method, const std::string& a, const std::string& b,
                        const std::string& c) noexcept {
  try {
    Invoke(method, {a, b, c});
  } catch (...) {
    // A host failure never reaches the game.
  }
}

}  // namespace engine
