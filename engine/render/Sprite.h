#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// How a sprite is cut from its picture. `rect` is in texture pixels with y down from the top
// edge (as image editors show it); an empty rect takes the whole picture. `pivot` is a fraction
// of the rect with (0, 0) its bottom-left corner and (1, 1) its top-right, as designers place it.
struct SpriteDef {
  std::shared_ptr<const Texture> texture;
  Rect rect{};
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  std::string name;
};

// A region of a picture with a pivot and a size in world units.
class Sprite {
 public:
  explicit Sprite(SpriteDef def);

  static std::shared_ptr<Sprite> Create(SpriteDef def);
  // The whole picture at a resource path (see Textures); null when it can't be read.
  static std::shared_ptr<Sprite> Load(const std::string& resourcePath, float pixelsPerUnit = 100.0f,
                                      Vector2 pivot = {0.5f, 0.5f});

  const std::string& name() const { return name_; }
  const std::shared_ptr<const Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Width and height in world units.
  Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  // Maps the rect's pixel coordinates (x right, y down, origin at its top-left corner) to the
  // sprite's local world units (y up, origin at the pivot).
  Affine2D TexelToLocal() const;

 private:
  std::string name_;
  std::shared_ptr<const Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
