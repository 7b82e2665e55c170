#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class SkeletonData;

// Draws the SkeletonAnimation on its own object in the world pass: each attachment quad of the
// last pose, in slot order. A skeleton with an atlas draws its regions as that atlas's sprites,
// all from one page, so the whole figure is one batch; a region the atlas lacks is reported
// once, naming where the skeleton asks for it, and left out. A skeleton without one draws each
// region as the picture at that resource path. Sorting layer and order follow the skeleton's.
class SkeletonRenderer : public WorldDrawable {
 public:
  void LateUpdate() override;
  void BuildDraw(WorldDrawContext& context) const override;

 private:
  // Reads the skeleton's atlas and looks up every region its skins name, once per skeleton.
  void Bind(const SkeletonData& data) const;
  const Sprite* SpriteFor(const std::string& region) const;

  mutable const SkeletonData* bound_ = nullptr;
  mutable std::shared_ptr<SpriteAtlas> atlas_;
  // Pictures by region name; a region with no picture is remembered as null and not drawn.
  mutable std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
