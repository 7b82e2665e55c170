/*
 * Runs the engine in an SDL window on a fixed clock and lets tests check the pixels it drew. When
 * the platform does not start, the constructor stops before it looks up the renderer, so ok() has
 * to hold before a frame is captured. A capture travels through a picture file: it is requested,
 * one frame is stepped, and the file is loaded back into a Picture for colour checks.
 */
#include "support/WindowWorld.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/assembly/BuildEngine.h"
#include "engine/assets/Assets.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "support/ProcessState.h"

namespace testing_support {

std::array<int, 3> Picture::At(int x, int y) const {
  // No real channel is -1, so a point outside the picture can be told from black.
  if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
  // Rows are packed without gaps, four bytes a pixel: x 2, y 1 in a picture 10 wide starts at byte
  // (10 + 2) * 4 = 48.
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4u];
  return {p[0], p[1], p[2]};
}

bool Picture::Near(int x, int y, std::array<int, 3> rgb, int tolerance) const {
  auto c = At(x, y);
  for (int i = 0; i < 3; ++i) {
    // Each channel is judged by itself and the limit is included: with tolerance 5, a wanted 100
    // accepts 95 to 105.
    if (std::abs(c[i] - rgb[i]) > tolerance) return false;
  }
  return true;
}

WindowWorld::WindowWorld(int width, int height, engine::SdlRenderer::Options options) {
  ResetRunState();
  engine::EngineDevicesDef devices;
  devices.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
  devices.seed = 1;
  devices.window = engine::WindowDef{.title = "window test", .width = width, .height = height};
  devices.windowRenderer = options;
  devices.assetsFolder = CARBCOURT_SOURCE_DIR "/assets";
  devices.tablesFolder = CARBCOURT_SOURCE_DIR "/data";
  engine_ = engine::BuildEngine(std::move(devices));
  platform_ = engine_->GetModule<engine::SdlPlatform>();
  if (!platform_->ok()) return;
  // Null when the render system draws with some other renderer; ok() does not look at this
  // pointer.
  renderer_ = dynamic_cast<engine::SdlRenderer*>(&engine_->GetModule<engine::RenderSystem>()->renderer());
  render_ = engine_->GetModule<engine::RenderSystem>();
}

// Ends the engine here, before any of the other members are destroyed.
WindowWorld::~WindowWorld() { engine_.reset(); }

bool WindowWorld::ok() const { return platform_ != nullptr && platform_->ok() && render_ != nullptr; }

std::string WindowWorld::error() const { return platform_ != nullptr ? platform_->error() : "no platform"; }

bool WindowWorld::HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Either display system is enough; a variable that is set but empty counts as missing.
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

engine::Scene& WindowWorld::LoadScene(const std::string& name, engine::SceneBuilder builder) {
  engine_->scenes().Register(name, std::move(builder));
  engine_->Start(name);
  return *engine_->scenes().activeScene();
}

void WindowWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step();
}

Picture WindowWorld::CaptureNextFrame(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(CARBCOURT_TEST_OUTPUT_DIR) / "window";
  std::filesystem::create_directories(dir);
  Picture picture;
  picture.path = (dir / (name + ".png")).string();
  // Without this, a picture from an earlier run could pass for the new one if no screenshot were
  // written.
  std::filesystem::remove(picture.path);
  render_->RequestScreenshot(picture.path);
  Step();
  SDL_Surface* loaded = IMG_Load(picture.path.c_str());
  // The caller then gets a picture with its path but no pixels filled in.
  if (loaded == nullptr) return picture;
  // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, which is the order At
  // reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  picture.width = rgba->w;
  picture.height = rgba->h;
  picture.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4u);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because a surface's pitch can be larger than its width times 4, while At
    // expects no padding.
    std::memcpy(&picture.rgba[static_cast<std::size_t>(y) * rgba->w * 4u],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4u);
  }
  SDL_FreeSurface(rgba);
  return picture;
}

}  // namespace testing_support
