#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Sprite;
}  // namespace engine

// What the scene builders lay screens out with, the way a designer drags boxes: rectangles in
// the parent's box, top-left corner and size in canvas units (1920 x 1080, y down).
namespace scenes::ui {

// A screen-space canvas root.
engine::GameObject& CanvasRoot(engine::Scene& scene, const std::string& name, int sortingOrder = 0);
// A canvas filling `parent`'s object (a canvas that belongs to a manager's object).
engine::GameObject& CanvasChild(engine::GameObject& parent, const std::string& name, int sortingOrder = 0);
// An empty box at `rect` in its parent's box.
engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Rect rect);
// A box filling its parent.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name);
// A picture at `rect`; a missing sprite is reported by the atlas and draws nothing.
engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Rect rect,
                       std::shared_ptr<engine::Sprite> sprite);
// A label filling `rect`; it does not catch the pointer.
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Rect rect, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A button: its picture (what the pointer hits) and, when `sprite` is given, the pressed look.
engine::Button& PictureButton(engine::GameObject& parent, const std::string& name, engine::Rect rect,
                              std::shared_ptr<engine::Sprite> sprite);

// The sprite `name` of atlas `atlas` ("UI/Menu"), or null after the atlas's warning.
std::shared_ptr<engine::Sprite> Sprite(const std::string& atlas, const std::string& name);

// The game's colours for text on light panels and on dark ones.
inline constexpr engine::Color kInk{0.290f, 0.173f, 0.102f, 1.0f};  // #4A2C1A
inline constexpr engine::Color kCream{1.0f, 0.957f, 0.863f, 1.0f};  // #FFF4DC

}  // namespace scenes::ui
