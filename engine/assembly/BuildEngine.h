#pragma once

#include <memory>

#include "engine/assembly/EngineDevicesDef.h"

namespace engine {

class Engine;

// Builds an engine from its devices with every module, in this order (the order of each frame
// hook, see Engine::Step):
//    1. InputSystem       starts each frame's input
//    2. SdlPlatform       with a window: its events feed the input, focus and background
//    3. DataFolder, PreferenceStore   as EngineDevicesDef::dataFolder says
//    4. HttpClient        finished requests are answered in the input phase
//    5. HostBridge        the host's answers, polled at the frame's end
//    6. EventSystem       pointer events for the UI, after every input source
//    7. TweenSystem, AnimatorSystem   tweens before animators
//    8. AudioSystem       paused while the window is out of focus or the app in the background
//    9. Physics2DModule
//   10. SkeletonModule    poses after LateUpdate
//   11. RenderSystem      draws the world, the canvases (the UI's pass), then the overlay
//   12. the drivers, in their order
// Game code reaches each module through its Current()/Find() or Engine::GetModule. When the
// window does not open, the engine draws with the null renderer and the platform's ok() is
// false; the caller decides what to do.
std::unique_ptr<Engine> BuildEngine(EngineDevicesDef devices);

}  // namespace engine
