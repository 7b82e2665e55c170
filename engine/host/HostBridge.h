#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/host/HostActivity.h"

namespace engine {

// The engine's link to the host activity: game code reaches the current host through
// HostBridge::Current() and calls it; the host's answers come back through the MessageBus. The
// bridge polls the host at the end of every frame, and with a SimHost adds the calls made since
// the previous dump to automation dumps ("hostCalls").
class HostBridge final : public EngineModule {
 public:
  // Null: a NoHost.
  explicit HostBridge(std::unique_ptr<HostActivity> host = nullptr);

  // The current engine's host; a NoHost when there is no engine or no bridge, so a call is
  // always safe.
  static HostActivity& Current();

  HostActivity& host() { return *host_; }
  void SetHost(std::unique_ptr<HostActivity> host);

  void OnFrameEnd(Engine& engine) override;
  void ContributeDump(Engine& engine, nlohmann::ordered_json& dump) override;

 private:
  std::unique_ptr<HostActivity> host_;
  std::size_t dumpedCalls_ = 0;  // SimHost calls (of its total) already in a dump
};

}  // namespace engine
