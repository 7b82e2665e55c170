#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

// Draws the SkeletonAnimation on its own object in the world pass: each attachment quad of the
// last pose, in slot order, as the picture its region names (a resource path under assets/).
// Sorting layer and order follow the skeleton's.
class SkeletonRenderer : public WorldDrawable {
 public:
  void LateUpdate() override;
  void BuildDraw(WorldDrawContext& context) const override;

 private:
  const Sprite* SpriteFor(const std::string& region) const;

  // Pictures by region name; a region with no picture is remembered as null and not drawn.
  mutable std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
