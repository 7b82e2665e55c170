#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace testing_support {

// The main camera: orthographic, 5 units above and below its centre, looking from z = -10.
engine::GameObject& MakeCamera(engine::Scene& scene, engine::Vector3 at = {0.0f, 0.0f, -10.0f},
                               engine::Color background = {0.0f, 0.0f, 1.0f, 1.0f});
// A square sprite of one colour: `pixels` wide at `pixelsPerUnit`, pivot in its centre.
std::shared_ptr<engine::Sprite> SolidSprite(std::uint8_t r, std::uint8_t g, std::uint8_t b, int pixels = 100,
                                            float pixelsPerUnit = 100.0f);
// A ring of one colour, `pixels` across, its band `thickness` pixels wide (a progress ring).
std::shared_ptr<engine::Sprite> RingSprite(std::uint8_t r, std::uint8_t g, std::uint8_t b, int pixels,
                                           int thickness, float pixelsPerUnit = 100.0f);
// A root object at a world point drawing `sprite` (a red unit square when null).
engine::SpriteRenderer& MakeSprite(engine::Scene& scene, const std::string& name, engine::Vector3 at,
                                   std::shared_ptr<engine::Sprite> sprite = nullptr);

}  // namespace testing_support
