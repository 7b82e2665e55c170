#pragma once

#include <string>

#include "engine/core/EngineModule.h"
#include "engine/core/KeyCode.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

struct WindowDef {
  std::string title = "Game";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

// The desktop window: SDL2 video and events. Feeds keyboard, mouse, touch and game-controller
// input into the engine's input state and presents each frame, letterboxed to 16:9.
class SdlPlatform final : public EngineModule {
 public:
  // Opens the window; on failure `ok()` is false and `error()` says why.
  explicit SdlPlatform(const WindowDef& def);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool ok() const { return window_ != nullptr && renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool focused() const { return focused_; }
  bool inBackground() const { return background_; }
  void SetWindowSize(int width, int height);

  void OnInput(Engine& engine) override;
  void OnDraw(Engine& engine) override;

  static KeyCode KeyFromScancode(int scancode);

 private:
  void Handle(Engine& engine, const SDL_Event& e);
  void SyncScreenSize(Engine& engine);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
  bool focused_ = true;
  bool background_ = false;
  long long primaryFinger_ = -1;
};

}  // namespace engine
