#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

void SkeletonRenderer::LateUpdate() {
  // The draw pass sorts on this component's own fields; keep them in step with the skeleton's.
  if (const auto* skeleton = gameObject().GetComponent<SkeletonAnimation>()) {
    sortingLayerName = skeleton->sortingLayerName();
    sortingOrder = skeleton->sortingOrder();
  }
}

void SkeletonRenderer::Bind(const SkeletonData& data) const {
  bound_ = &data;
  sprites_.clear();
  atlas_.reset();
  if (data.atlas.empty()) return;  // pictures of their own, read as they are first drawn
  atlas_ = SpriteAtlas::Load(data.atlas);
  if (atlas_ == nullptr) {
    LogError(data.name + ": the atlas " + data.atlas + " can't be read; the skeleton draws nothing");
    return;
  }
  for (const SkeletonData::Skin& skin : data.skins) {
    for (std::size_t slot = 0; slot < skin.slots.size(); ++slot) {
      for (const auto& [name, attachment] : skin.slots[slot]) {
        if (sprites_.contains(attachment.region)) continue;
        std::shared_ptr<Sprite> sprite = atlas_->Find(attachment.region);
        if (sprite == nullptr) {
          LogError(data.name + ": skins." + skin.name + "." + data.slots[slot].name + "." + name +
                   ": region '" + attachment.region + "' is not a sprite of the atlas " + data.atlas +
                   "; it is not drawn");
        }
        sprites_.emplace(attachment.region, std::move(sprite));
      }
    }
  }
}

const Sprite* SkeletonRenderer::SpriteFor(const std::string& region) const {
  auto it = sprites_.find(region);
  if (it == sprites_.end()) {
    // Only a skeleton without an atlas gets here: a bound atlas knows every region.
    it = sprites_.emplace(region, bound_->atlas.empty() ? Sprite::Load(region) : nullptr).first;
  }
  return it->second.get();
}

void SkeletonRenderer::BuildDraw(WorldDrawContext& context) const {
  const auto* skeleton = gameObject().GetComponent<SkeletonAnimation>();
  if (skeleton == nullptr || skeleton->skeleton() == nullptr) return;
  if (const SkeletonData& data = skeleton->skeleton()->data(); &data != bound_) Bind(data);
  for (const SkeletonQuad& quad : skeleton->quads()) {
    const Sprite* sprite = SpriteFor(quad.region);
    if (sprite == nullptr || sprite->texture() == nullptr || quad.color.a <= 0.0f) continue;
    // Region pixels (x right, y down from the top-left) onto the quad: the top-left corner is
    // corners[3], the top-right corners[2], the bottom-left corners[0].
    float w = sprite->rect().width;
    float h = sprite->rect().height;
    if (w <= 0.0f || h <= 0.0f) continue;
    Vector2 origin = quad.corners[3];
    Vector2 across = (quad.corners[2] - origin) / w;
    Vector2 down = (quad.corners[0] - origin) / h;
    Affine2D texelToWorld{across.x, across.y, down.x, down.y, origin.x, origin.y};

    DrawCommand command;
    command.layer = DrawLayer::World;
    command.object = Ref<GameObject>(&gameObject());
    command.texture = sprite->texture();
    command.texels = sprite->rect();
    command.toScreen = context.worldToScreen * texelToWorld;
    command.color = quad.color;
    command.clip = context.viewport;
    if (!context.Visible(command.ScreenBounds())) continue;
    context.list.commands.push_back(std::move(command));
  }
}

}  // namespace engine
