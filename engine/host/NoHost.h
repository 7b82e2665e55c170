#pragma once

#include "engine/host/HostActivity.h"

namespace engine {

// The desktop default: there is no host activity. Every call is dropped and nothing ever answers,
// so rewards are never granted and registered objects keep their designed look.
class NoHost final : public HostActivity {
 public:
  const char* kind() const override { return "none"; }

 protected:
  void Invoke(const std::string&, const std::vector<std::string>&) override {}
};

}  // namespace engine
