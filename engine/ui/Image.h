#pragma once

#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };

// A picture (or, without a sprite, a plain colour) filling its rectangle. A Filled image shows
// `fillAmount` of it: horizontally, vertically, or as a sector growing around the centre.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // see DrawFill: Horizontal 0 left 1 right; Radial360 0 bottom … 2 top
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the sprite inside the rectangle, centred

  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1.
  void SetFillAmount(float amount);

  void BuildDraw(UIDrawContext& context, const UIElement& element) const override;
  bool DrawChanged(const UIElement& element) const override;
  void Inspect(Inspector& inspector) const override;

 private:
  // What shaped the drawing when DrawChanged last looked.
  struct Drawn {
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float fillAmount = 0.0f;
    Color color{};
    const Material* material = nullptr;
    unsigned materialVersion = 0;
    UIElement element{};
    bool operator==(const Drawn&) const = default;
  };

  float fillAmount_ = 1.0f;
  mutable Drawn drawn_{};
};

}  // namespace engine
