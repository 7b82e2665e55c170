#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

void SkeletonRenderer::LateUpdate() {
  // The draw pass sorts on this component's own fields; keep them in step with the skeleton's.
  if (const auto* skeleton = gameObject().GetComponent<SkeletonAnimation>()) {
    sortingLayerName = skeleton->sortingLayerName();
    sortingOrder = skeleton->sortingOrder();
  }
}

const Sprite* SkeletonRenderer::SpriteFor(const std::string& region) const {
  auto it = sprites_.find(region);
  if (it == sprites_.end()) it = sprites_.emplace(region, Sprite::Load(region)).first;
  return it->second.get();
}

void SkeletonRenderer::BuildDraw(WorldDrawContext& context) const {
  const auto* skeleton = gameObject().GetComponent<SkeletonAnimation>();
  if (skeleton == nullptr) return;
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
