#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A picture behind a line of text, on the label's own object: it keeps the object's rectangle to
// the text's size plus a margin, whatever the language, and fades with the text, so a line laid
// over the busy table stays readable.
class TextBacking : public engine::Component {
 public:
  // Designer-set: both on this object, the backing added first so it is drawn under the text.
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Image> backing;
  engine::Vector2 margin{40.0f, 14.0f};  // canvas units on each side of the text
  float opacity = 1.0f;                  // of the backing, when the text is fully shown

  void LateUpdate() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  std::string fittedText_;  // what the rectangle was last fitted to
  int fittedSize_ = 0;
};
