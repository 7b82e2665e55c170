#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class Slider;
}  // namespace engine

// Building blocks of the scenes' screens, placed the way a designer drags boxes: by the top-left
// corner and size in the parent's rectangle, canvas units (1920 × 1080 reference, y down).
namespace scenes::ui {

// The game's colours for screens.
inline constexpr engine::Color kPanel{1.0f, 0.957f, 0.863f, 1.0f};     // #FFF4DC
inline constexpr engine::Color kEdge{0.914f, 0.788f, 0.604f, 1.0f};    // #E9C99A
inline constexpr engine::Color kAccent{1.0f, 0.541f, 0.239f, 1.0f};    // #FF8A3D
inline constexpr engine::Color kInk{0.290f, 0.173f, 0.102f, 1.0f};     // #4A2C1A
inline constexpr engine::Color kDanger{0.898f, 0.282f, 0.302f, 1.0f};  // #E5484D
inline constexpr engine::Color kOk{0.239f, 0.745f, 0.420f, 1.0f};      // #3DBE6B
inline constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.45f};

// A screen-space canvas as a root of its own.
engine::GameObject& Canvas(engine::GameObject& root, int sortingOrder);
engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Rect rect);
// A box stretched over the whole of its parent.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name);
engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Rect rect,
                       engine::Color color);
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Rect rect, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Color color = kInk);
// A button on its picture.
engine::Button& ButtonBox(engine::GameObject& parent, const std::string& name, engine::Rect rect,
                          engine::Color color);
// A horizontal 0..1 slider with its "Fill Area/Fill" and "Handle Slide Area/Handle".
engine::Slider& SliderBox(engine::GameObject& parent, const std::string& name, engine::Rect rect);

}  // namespace scenes::ui
