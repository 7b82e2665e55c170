/*
 * Builds the small scenes that rendering tests draw: a tagged camera, and root objects showing
 * sprites whose pixels are generated in memory. The sprite makers return shared sprites, which
 * MakeSprite attaches to a new object. Each object maker returns a reference, so a test can adjust
 * the result before stepping the engine.
 */
#include "support/WorldBuilder.h"

#include <cmath>
#include <vector>

#include "engine/core/Camera.h"

namespace testing_support {

engine::GameObject& MakeCamera(engine::Scene& scene, engine::Vector3 at, engine::Color background) {
  engine::GameObject& cam = scene.CreateRoot("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().SetLocalPosition(at);
  cam.AddComponent<engine::Camera>().backgroundColor = background;
  return cam;
}

std::shared_ptr<engine::Sprite> SolidSprite(std::uint8_t r, std::uint8_t g, std::uint8_t b, int pixels,
                                            float pixelsPerUnit) {
  return engine::Sprite::Create({.texture = engine::Texture::Solid(pixels, pixels, r, g, b, 255, "solid"),
                                 .pixelsPerUnit = pixelsPerUnit});
}

std::shared_ptr<engine::Sprite> RingSprite(std::uint8_t r, std::uint8_t g, std::uint8_t b, int pixels,
                                           int thickness, float pixelsPerUnit) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * pixels * 4u, 0);
  float outer = static_cast<float>(pixels) * 0.5f;
  // A thickness of half of `pixels` or more makes this zero or negative, which fills the ring into
  // a disc.
  float inner = outer - static_cast<float>(thickness);
  for (int y = 0; y < pixels; ++y) {
    for (int x = 0; x < pixels; ++x) {
      // Half a pixel is added to measure from the pixel's centre; `outer` is both the radius and
      // the middle coordinate.
      float dx = static_cast<float>(x) + 0.5f - outer;
      float dy = static_cast<float>(y) + 0.5f - outer;
      float d = std::sqrt(dx * dx + dy * dy);
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * pixels + x) * 4u];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      // With 4 pixels and thickness 1 the band is 1 to 2: pixel (0,1) lies at 1.58 and is opaque,
      // the corner at 2.12 and (1,1) at 0.71 are transparent.
      p[3] = d <= outer && d >= inner ? 255 : 0;
    }
  }
  auto texture = std::make_shared<engine::Texture>(pixels, pixels, std::move(rgba), "ring");
  return engine::Sprite::Create({.texture = texture, .pixelsPerUnit = pixelsPerUnit});
}

engine::SpriteRenderer& MakeSprite(engine::Scene& scene, const std::string& name, engine::Vector3 at,
                                   std::shared_ptr<engine::Sprite> sprite) {
  engine::GameObject& o = scene.CreateRoot(name);
  o.transform().SetLocalPosition(at);
  auto& r = o.AddComponent<engine::SpriteRenderer>();
  // The fallback uses the default 100 pixels at 100 per unit, hence one unit wide.
  r.sprite = sprite != nullptr ? std::move(sprite) : SolidSprite(255, 0, 0);
  return r;
}

}  // namespace testing_support
