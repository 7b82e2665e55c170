#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/AppEvent.h"
#include "engine/storage/PictureFile.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

struct WindowDef {
  std::string title = "Game";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Desktop testing of the phone path: the mouse arrives as touches (and only as touches).
  bool mouseAsTouch = false;
  // A picture (PNG) shown as the window's icon; empty: the system's default icon. It is read on
  // a thread of its own once the first frame is on screen (reading it beside the window's
  // opening holds the display server up) and put on the window at the start of the first frame
  // after it is read (ShowIcon).
  std::string iconPath;
  // Called once the window is open, before its renderer is made: making a renderer takes long on
  // a software driver (it loads the driver and its compiler), and work that needs no window yet
  // can run beside it.
  std::function<void()> onWindowOpen;
};

// The desktop window: SDL2 video and events. Feeds keyboard, mouse, touch and game-controller
// input into the engine's input state, keeps the engine's screen size to the window's drawable
// pixels (high-DPI aware) and reports focus and background changes. Drawing and presenting is
// the RenderSystem's, through an SdlRenderer on renderer().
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
  // Whether the window shows the icon its definition named (a picture that can't be read is
  // logged and leaves the default icon).
  bool hasIcon() const { return hasIcon_; }
  // Puts the icon on the window, reading its picture first or waiting for the read under way;
  // nothing once done. The platform does it at the start of the first frame after the read,
  // which starts once the first frame was presented: the first frame waits for no icon.
  void ShowIcon();
  // False while nothing should be drawn (in the background or minimized).
  bool shouldDraw() const { return !background_ && !minimized_; }
  void SetWindowSize(int width, int height);
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const;

  // The application events of this frame, in the order they came.
  const std::vector<AppEvent>& appEvents() const { return frameEvents_; }
  // Called for each application event as it is polled. A listener added with an owner (the
  // component that registered it) is dropped once the owner is destroyed; one without lives as
  // long as the platform.
  void AddAppEventListener(std::function<void(AppEvent)> listener);
  void AddAppEventListener(const Object& owner, std::function<void(AppEvent)> listener);
  std::size_t appEventListenerCount() const { return appEventListeners_.listenerCount(); }

  void OnInput(Engine& engine) override;
  // The engine's screen takes the window's drawable size. Every frame's input does it; the
  // engine's assembly does it once the window is open, so the first scene builds at that size.
  void SyncScreenSize(Engine& engine);
  void OnFrameEnd(Engine& engine) override;

  static KeyCode KeyFromScancode(int scancode);

 private:
  void Handle(Engine& engine, const SDL_Event& e);
  void Emit(AppEvent event);
  void StartIconRead();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
  bool focused_ = true;
  bool background_ = false;
  bool minimized_ = false;
  bool hasIcon_ = false;
  bool mouseAsTouch_ = false;
  std::string iconPath_;
  std::future<PictureFile> iconRead_;  // valid from the read's start until ShowIcon
  bool iconDone_ = false;              // ShowIcon took the read
  bool firstFrameDone_ = false;
  long long primaryFinger_ = -1;
  std::vector<AppEvent> frameEvents_;
  Event<AppEvent> appEventListeners_;
};

}  // namespace engine
