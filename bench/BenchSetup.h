#pragma once

// What the benchmarks build their engines and scenes from.

#include <cstdint>
#include <memory>

#include "engine/assembly/EngineDevicesDef.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace bench_support {

// Devices for a headless engine on the fixed 1/60 s clock with the given seed. The log stays off
// stderr from here on: lines printed while timing would be timed too.
inline engine::EngineDevicesDef QuietDevices(std::uint64_t seed) {
  engine::Logger::Instance().SetStderrSink(false);
  engine::EngineDevicesDef devices;
  devices.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
  devices.seed = seed;
  return devices;
}

// The scene's main camera, looking from z = -10 at the origin.
inline engine::GameObject& AddMainCamera(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateRoot("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  camera.AddComponent<engine::Camera>();
  return camera;
}

}  // namespace bench_support
