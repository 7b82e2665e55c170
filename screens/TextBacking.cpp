/*
 * Sizes the object's rectangle to its label and passes the label's fade on to the backing.
 */
#include "screens/TextBacking.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TextBacking::LateUpdate() {
  if (!label || !backing) return;
  // Measuring is repeated only when the string or font size changes; the fade below is applied on
  // each call.
  if (label->text != fittedText_ || label->fontSize != fittedSize_) {
    fittedText_ = label->text;
    fittedSize_ = label->fontSize;
    if (engine::RectTransform* rt = gameObject().rectTransform()) {
      const engine::Vector2 text = label->PreferredSize();
      // The margin counts on both sides: a text of 200 by 30 with margin (40, 14) gives 280 by 58.
      rt->sizeDelta = {text.x + 2.0f * margin.x, text.y + 2.0f * margin.y};
    }
  }
  // The text's own fade (its colour's alpha) carries the backing with it.
  backing->color.a = label->color.a * opacity;
}

void TextBacking::Inspect(engine::Inspector& inspector) const {
  inspector("margin", margin);
  inspector("opacity", opacity);
}
