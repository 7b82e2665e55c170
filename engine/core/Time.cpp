/*
 * Forwards each static call to the timeline of the engine that Engine::Get() returns, so no time
 * state lives here. Readings advance when that timeline begins a frame.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() { return Engine::Get().timeline().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Get().timeline().unscaledDeltaTime(); }
double Time::time() { return Engine::Get().timeline().time(); }
double Time::unscaledTime() { return Engine::Get().timeline().unscaledTime(); }
double Time::realtimeSinceStartup() { return Engine::Get().timeline().realtimeSinceStartup(); }
int Time::frameCount() { return Engine::Get().timeline().frameCount(); }
float Time::timeScale() { return Engine::Get().timeline().timeScale(); }
// The new scale counts from the next BeginFrame(); this frame's deltaTime() is already computed.
void Time::SetTimeScale(float scale) { Engine::Get().timeline().SetTimeScale(scale); }
int Time::targetFrameRate() { return Engine::Get().timeline().targetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Engine::Get().timeline().SetTargetFrameRate(fps); }

}  // namespace engine
