/*
 * Opens the window and its renderer, then once a frame drains SDL's event queue into the engine's
 * input state and the application event listeners. OnInput is the entry point: it refreshes the
 * screen size, then passes each polled event to Handle, which scales pointer positions by that
 * size. Touch and mouse share one pointer, arbitrated by primaryFinger_. The icon takes its own
 * path: OnFrameEnd starts the read after the first frame, and a later OnInput finds it ready and
 * calls ShowIcon.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StartTrace.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/PictureFile.h"

namespace engine {

SdlPlatform::SdlPlatform(const WindowDef& def) : mouseAsTouch_(def.mouseAsTouch), iconPath_(def.iconPath) {
  StartTrace::Mark("video starting");
  // A tap must arrive once: as a touch, not also as a synthesized mouse click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // With mouseAsTouch_ SDL sends the mouse as finger events too, so Handle drops the plain mouse
  // events to keep one click from arriving twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, mouseAsTouch_ ? "1" : "0");
  // Makes Android's back button arrive as a key event, SDL_SCANCODE_AC_BACK, which KeyFromScancode
  // maps to Escape.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The hints above are set before this, so they already hold when video starts. A failure here
  // leaves both pointers null, which is what makes ok() false.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error_ = SDL_GetError();
    return;
  }
  StartTrace::Mark("video started");
  // High DPI lets the drawable have more pixels than the window has units, hence the scaling in
  // Handle and the renderer query in SyncScreenSize.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                             def.height, flags);
  if (window_ == nullptr) {
    error_ = SDL_GetError();
    return;
  }
  StartTrace::Mark("window made");
  // Tested first because calling an empty std::function throws.
  if (def.onWindowOpen) def.onWindowOpen();
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to software drawing when no accelerated renderer can be made; error_ is set only if
  // both attempts fail, and ok() is then false although the window exists.
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) error_ = SDL_GetError();
  StartTrace::Mark("renderer made");
}

SdlPlatform::~SdlPlatform() {
  // Lets the reading thread finish before the window and SDL's subsystems go.
  if (iconRead_.valid()) iconRead_.wait();
  // The renderer draws into the window, so it is destroyed first.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlPlatform::StartIconRead() {
  // Starts at most one read in the platform's life: none without a path, none while one is under
  // way, none after ShowIcon took the result.
  if (iconPath_.empty() || iconRead_.valid() || iconDone_) return;
  // The path is copied into the task, so the thread touches no member of the platform. The async
  // policy matters: a deferred task would never report ready to the check in OnInput, and the icon
  // would not appear.
  iconRead_ = std::async(std::launch::async, [path = iconPath_] { return PictureFile::Read(path); });
}

void SdlPlatform::ShowIcon() {
  StartIconRead();
  // Still no read after StartIconRead means there is no path or the icon was already handled.
  if (!iconRead_.valid()) return;
  // Blocks if the read is still running. It also leaves iconRead_ invalid, so iconDone_ must be
  // set to stop StartIconRead from beginning again, even after a failed read.
  PictureFile read = iconRead_.get();
  iconDone_ = true;
  if (!read.error.empty()) {
    LogWarning("The window icon " + iconPath_ + " could not be read (" + read.error + ")");
    return;
  }
  // The surface borrows the pixels of `read` without copying, so it must be freed before `read`
  // goes out of scope. Rows are tightly packed, four bytes a pixel: a 64 pixel wide icon has a
  // pitch of 256 bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(read.rgba.data(), read.width, read.height, 32,
                                                            read.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (window_ != nullptr && surface != nullptr) {
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    hasIcon_ = true;
  }
  SDL_FreeSurface(surface);
}

// The engine's screen is not changed here; it follows through the size event or the next OnInput.
void SdlPlatform::SetWindowSize(int width, int height) {
  if (window_ != nullptr) SDL_SetWindowSize(window_, width, height);
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
  if (window_ != nullptr) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlPlatform::fullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test covers
  // both kinds of fullscreen.
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPlatform::AddAppEventListener(std::function<void(AppEvent)> listener) {
  appEventListeners_.AddListener(std::move(listener));
}

void SdlPlatform::AddAppEventListener(const Object& owner, std::function<void(AppEvent)> listener) {
  appEventListeners_.AddListener(owner, std::move(listener));
}

void SdlPlatform::Emit(AppEvent event) {
  // Recorded before the listeners run, so a listener that looks at appEvents() finds the current
  // event last in it.
  frameEvents_.push_back(event);
  appEventListeners_.Invoke(event);
}

void SdlPlatform::OnFrameEnd(Engine&) {
  if (!firstFrameDone_) StartIconRead();
  firstFrameDone_ = true;
}

void SdlPlatform::SyncScreenSize(Engine& engine) {
  int w = 0;
  int h = 0;
  // Asks the renderer, not the window, because its output size is in pixels. If the query fails
  // the engine keeps the size it had.
  if (renderer_ != nullptr && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
    engine.screen().SetSize(w, h);
  }
}

void SdlPlatform::OnInput(Engine& engine) {
  // A wait of zero seconds only polls, so a slow read never holds up a frame. valid() comes first
  // because waiting on an empty future is undefined.
  if (iconRead_.valid() && iconRead_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    ShowIcon();
  // Cleared before polling, so appEvents() keeps this frame's events until the next OnInput.
  frameEvents_.clear();
  SyncScreenSize(engine);
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) Handle(engine, e);
}

void SdlPlatform::Handle(Engine& engine, const SDL_Event& e) {
  InputState& input = InputSystem::Of(engine);
  // Window coordinates to drawable pixels (they differ on high-DPI screens).
  auto toPixels = [&](float x, float y) {
    // For example, a 1280x720 window with a 2560x1440 drawable turns (100, 50) into (200, 100).
    // Starting at 1 keeps the divisions defined if SDL writes no size.
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return Vector2{x * static_cast<float>(engine.screen().width()) / static_cast<float>(ww),
                   y * static_cast<float>(engine.screen().height()) / static_cast<float>(wh)};
  };
  switch (e.type) {
    case SDL_QUIT: engine.RequestQuit(); break;
    case SDL_KEYDOWN:
      // Holding a key makes the system send repeats; only the first press counts.
      if (e.key.repeat == 0) input.PressKey(KeyFromScancode(e.key.keysym.scancode));
      break;
    case SDL_KEYUP: input.ReleaseKey(KeyFromScancode(e.key.keysym.scancode)); break;
    // While a finger holds the primary pointer the mouse leaves it alone.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !mouseAsTouch_ &&
          primaryFinger_ < 0) {
        input.PointerDown(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !mouseAsTouch_ &&
          primaryFinger_ < 0) {
        input.PointerUp(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !mouseAsTouch_ && primaryFinger_ < 0) {
        input.PointerMove(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      break;
    case SDL_FINGERDOWN:
      // The first finger down becomes the pointer, and others are ignored until it lifts. Finger
      // positions are fractions of the window, so 0.5 on a 1920 pixel wide screen is 960.
      if (primaryFinger_ < 0) {
        primaryFinger_ = static_cast<long long>(e.tfinger.fingerId);
        input.PointerDown({e.tfinger.x * static_cast<float>(engine.screen().width()),
                           e.tfinger.y * static_cast<float>(engine.screen().height())});
      }
      break;
    case SDL_FINGERMOTION:
      if (static_cast<long long>(e.tfinger.fingerId) == primaryFinger_) {
        input.PointerMove({e.tfinger.x * static_cast<float>(engine.screen().width()),
                           e.tfinger.y * static_cast<float>(engine.screen().height())});
      }
      break;
    case SDL_FINGERUP:
      if (static_cast<long long>(e.tfinger.fingerId) == primaryFinger_) {
        // Frees the pointer for the mouse or the next finger that goes down; a finger already
        // resting on the screen does not take over.
        primaryFinger_ = -1;
        input.PointerUp({e.tfinger.x * static_cast<float>(engine.screen().width()),
                         e.tfinger.y * static_cast<float>(engine.screen().height())});
      }
      break;
    // SDL sends button events only for controllers that have been opened.
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Press and release share this mapping, so both name the same key; a button without a case
      // is passed on as None.
      KeyCode key = KeyCode::None;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: key = KeyCode::GamepadA; break;
        case SDL_CONTROLLER_BUTTON_B: key = KeyCode::GamepadB; break;
        case SDL_CONTROLLER_BUTTON_X: key = KeyCode::GamepadX; break;
        case SDL_CONTROLLER_BUTTON_Y: key = KeyCode::GamepadY; break;
        case SDL_CONTROLLER_BUTTON_BACK: key = KeyCode::GamepadBack; break;
        case SDL_CONTROLLER_BUTTON_START: key = KeyCode::GamepadStart; break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: key = KeyCode::GamepadLeftShoulder; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: key = KeyCode::GamepadRightShoulder; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: key = KeyCode::GamepadDpadUp; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = KeyCode::GamepadDpadDown; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = KeyCode::GamepadDpadLeft; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = KeyCode::GamepadDpadRight; break;
        default: break;
      }
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        input.PressKey(key);
      } else {
        input.ReleaseKey(key);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          // Releases of held keys may go to another window from now on. This runs before Emit, so
          // listeners already see the keys up.
          input.ReleaseAll();
          Emit(AppEvent::FocusLost);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          Emit(AppEvent::FocusGained);
          break;
        // Applied at once, so pointer events later in the same poll are scaled by the new size.
        case SDL_WINDOWEVENT_SIZE_CHANGED: SyncScreenSize(engine); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      // Set at the first warning and cleared only at DidEnterForeground, so shouldDraw() stays
      // false through the whole transition, including WillEnterForeground.
      background_ = true;
      Emit(AppEvent::WillEnterBackground);
      break;
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      Emit(AppEvent::DidEnterBackground);
      break;
    case SDL_APP_WILLENTERFOREGROUND: Emit(AppEvent::WillEnterForeground); break;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      Emit(AppEvent::DidEnterForeground);
      break;
    case SDL_APP_LOWMEMORY: Emit(AppEvent::LowMemory); break;
    case SDL_APP_TERMINATING: Emit(AppEvent::Terminating); break;
    default: break;
  }
}

KeyCode SdlPlatform::KeyFromScancode(int scancode) {
  // SDL numbers the letters consecutively and KeyCode must do the same: C is two after A in both.
  // The digit and function key ranges below rely on this too.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
  }
  switch (scancode) {
    // SDL places 0 after 9, outside the range handled above.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

}  // namespace engine
