#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
class RenderSystem;
class SdlPlatform;
}  // namespace engine

namespace testing_support {

// A screenshot read back: RGBA bytes, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::string path;

  std::array<int, 3> At(int x, int y) const;
  // Whether the pixel is within `tolerance` of the colour in every channel.
  bool Near(int x, int y, std::array<int, 3> rgb, int tolerance = 12) const;
};

// An engine on the fixed clock drawing into a real window with the SDL renderer (under Xvfb
// in CI). Screenshots go to <build>/test-output/window/.
class WindowWorld {
 public:
  WindowWorld(int width, int height, engine::SdlRenderer::Options options = {});
  ~WindowWorld();
  WindowWorld(const WindowWorld&) = delete;
  WindowWorld& operator=(const WindowWorld&) = delete;

  // False when the window could not be opened; error() says why.
  bool ok() const;
  std::string error() const;
  static bool HasDisplay();

  engine::Engine& engine() { return *engine_; }
  engine::RenderSystem& render() { return *render_; }
  engine::SdlPlatform& platform() { return *platform_; }
  engine::SdlRenderer& renderer() { return *renderer_; }

  engine::Scene& LoadScene(const std::string& name, engine::SceneBuilder builder);
  void Step(int frames = 1);
  // Draws the next frame, saving it as <name>.png on the way to the window, and reads it back.
  Picture CaptureNextFrame(const std::string& name);

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::SdlPlatform* platform_ = nullptr;
  engine::SdlRenderer* renderer_ = nullptr;
  engine::RenderSystem* render_ = nullptr;
};

// Opens a window for the test, or skips it when there is no display at all.
#define CARBCOURT_REQUIRE_WINDOW(world)                                                                   \
  do {                                                                                                    \
    if (!(world).ok()) {                                                                                  \
      if (!testing_support::WindowWorld::HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)"; \
      FAIL() << "the window could not be opened: " << (world).error();                                    \
    }                                                                                                     \
  } while (false)

}  // namespace testing_support
