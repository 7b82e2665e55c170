/*
 * Owns one host and keeps it non-null, so host() and OnFrameEnd() can dereference it unchecked.
 * Calls go out through Current(), and each frame end polls the host.
 */
#include "engine/host/HostBridge.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/host/NoHost.h"
#include "engine/host/SimHost.h"

namespace engine {

HostBridge::HostBridge(std::unique_ptr<HostActivity> host) { SetHost(std::move(host)); }

HostActivity& HostBridge::Current() {
  if (Engine* engine = Engine::TryGet()) {
    if (auto* bridge = engine->GetModule<HostBridge>()) return bridge->host();
  }
  // Shared fallback that outlives any engine, so the returned reference stays valid.
  static NoHost none;
  return none;
}

void HostBridge::SetHost(std::unique_ptr<HostActivity> host) {
  host_ = host ? std::move(host) : std::make_unique<NoHost>();
  // The count refers to the previous host's total; a new SimHost starts again from 0.
  dumpedCalls_ = 0;
}

void HostBridge::OnFrameEnd(Engine& engine) { host_->Poll(engine); }

void HostBridge::ContributeDump(Engine&, nlohmann::ordered_json& dump) {
  auto* sim = dynamic_cast<SimHost*>(host_.get());
  if (sim == nullptr) return;
  const auto& calls = sim->calls();
  // Calls cleared from the record before they were dumped are gone.
  std::size_t fresh = std::min(sim->totalCalls() - dumpedCalls_, calls.size());
  // With 10 calls in total and 7 dumped, the last 3 are listed.
  auto list = nlohmann::ordered_json::array();
  for (std::size_t i = calls.size() - fresh; i < calls.size(); ++i) {
    list.push_back({{"frame", calls[i].frame}, {"method", calls[i].method}, {"args", calls[i].args}});
  }
  dumpedCalls_ = sim->totalCalls();
  dump["hostCalls"] = std::move(list);
}

}  // namespace engine
