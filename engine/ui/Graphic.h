#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawRuns.h"
#include "engine/render/Material.h"
#include "engine/render/UIDrawContext.h"
#include "engine/ui/UIElement.h"

namespace engine {

// Base of what a canvas draws (images, texts). `color` is the designer's (and what fades
// change); `tint` is a selectable's state colour laid over it.
class Graphic : public Component {
 public:
  Color color = Color::White();
  // Whether the pointer can hit it. A hit graphic blocks everything under it.
  bool raycastTarget = true;
  // Null: plain drawing. Radial-fill and dissolve materials work on UI graphics too.
  std::shared_ptr<Material> material;

  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  Color drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  }

  // Appends this frame's commands for the graphic at `element`.
  virtual void BuildDraw(UIDrawContext& context, const UIElement& element) const = 0;
  // Whether what BuildDraw would append at `element` may differ from what it appended when this
  // was last asked; the render system draws the last frame's list again when nothing changed.
  // Graphics that change every frame keep the default.
  virtual bool DrawChanged(const UIElement&) const { return true; }
  void Inspect(Inspector& inspector) const override;

 private:
  friend class UIDrawPass;
  Color tint_ = Color::White();
  std::uint32_t drawRun_ = DrawRuns::kNoRun;  // where the draw pass last put its commands
};

}  // namespace engine
