/*
 * Turns the frame's pointer flags into calls on PointerHandler components. OnEvents finds the
 * graphic under the pointer, climbs to its handler object, then sends hover changes, press or
 * drag, and release, in that order; a press and release within one frame therefore still give
 * Down, Up and Click. hover_ and press_ persist between frames and decide who hears Exit, Drag and
 * Up, while lastPosition_ and pressPosition_ supply the movement and the press point.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

// A disabled handler does not count, so events climb past it to an ancestor.
bool HasHandler(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (c->enabled() && dynamic_cast<PointerHandler*>(c.get()) != nullptr) return true;
  }
  return false;
}

}  // namespace

GameObject* EventSystem::Raycast(Engine& engine, Vector2 canvasPoint) {
  // There is no early exit: each later match overwrites the earlier one, so the result depends on
  // canvases and graphics being visited in drawing order.
  GameObject* hit = nullptr;
  for (Canvas* canvas : UILayout::Canvases(engine)) {
    UILayout::ForEachGraphic(*canvas, [&](Graphic& g, const UIElement& e) {
      if (g.raycastTarget && e.Contains(canvasPoint)) hit = &g.gameObject();  // drawn later: on top
    });
  }
  return hit;
}

GameObject* EventSystem::HandlerObject(GameObject* hit) {
  for (GameObject* o = hit; o != nullptr; o = o->parent()) {
    if (HasHandler(*o)) return o;
  }
  return nullptr;
}

void EventSystem::Send(GameObject& target, Kind kind, const PointerEventData& data) {
  // Handlers may add or remove components, or destroy things, while they run.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : target.components()) {
    if (c->enabled() && dynamic_cast<PointerHandler*>(c.get()) != nullptr) receivers.emplace_back(c.get());
  }
  for (auto& ref : receivers) {
    Component* c = ref.get();
    // An earlier receiver may have destroyed or disabled this one since the list was made, so both
    // are checked again just before the call.
    if (c == nullptr || !c->enabled()) continue;
    auto* h = dynamic_cast<PointerHandler*>(c);
    switch (kind) {
      case Kind::Enter: h->OnPointerEnter(data); break;
      case Kind::Exit: h->OnPointerExit(data); break;
      case Kind::Down: h->OnPointerDown(data); break;
      case Kind::Up: h->OnPointerUp(data); break;
      case Kind::Click: h->OnPointerClick(data); break;
      case Kind::Drag: h->OnDrag(data); break;
    }
  }
}

void EventSystem::OnEvents(Engine& engine) {
  const InputState& input = InputSystem::Of(engine);
  bool down = input.GetPointerDown();
  bool up = input.GetPointerUp();
  bool moved = input.pointerMoved();
  // Quiet frames leave all state alone, including lastPosition_, so the next delta spans the whole
  // gap.
  if (!down && !up && !moved) return;

  Vector2 screen = input.pointerPosition();
  Vector2 canvas = engine.screen().ScreenToCanvas(screen);
  GameObject* hit = Raycast(engine, canvas);
  GameObject* target = HandlerObject(hit);

  PointerEventData data;
  data.position = canvas;
  data.screenPosition = screen;
  // Must come before lastPosition_ is overwritten: going from (100, 50) to (110, 45) gives (10,
  // -5).
  data.delta = canvas - lastPosition_;
  data.hit = hit;
  data.unscaledTime = engine.timeline().unscaledTime();
  lastPosition_ = canvas;
  if (down) pressPosition_ = canvas;
  data.pressPosition = pressPosition_;

  // Exit goes out before Enter, and hover_ changes between them, so an Enter handler already sees
  // the new object through hovered().
  if (target != hover_.get()) {
    if (GameObject* old = hover_.get()) Send(*old, Kind::Exit, data);
    hover_ = target;
    if (target != nullptr) Send(*target, Kind::Enter, data);
  }
  if (down) {
    // Stored even when null: a press on empty space then sends no Drag, Up or Click, wherever the
    // pointer goes.
    press_ = target;
    if (target != nullptr) Send(*target, Kind::Down, data);
  } else if (moved && input.GetPointer()) {
    if (GameObject* pressed = press_.get()) Send(*pressed, Kind::Drag, data);
  }
  if (up) {
    if (GameObject* pressed = press_.get()) {
      Send(*pressed, Kind::Up, data);
      // Released over what it pressed: that is a click.
      if (target == pressed && press_.get() == pressed) Send(*pressed, Kind::Click, data);
    }
    press_ = nullptr;
  }
}

std::optional<Rect> EventSystem::CanvasRect(const GameObject& object) {
  if (object.rectTransform() == nullptr) return std::nullopt;
  std::optional<UIElement> element = UILayout::Resolve(object);
  if (!element) return std::nullopt;
  const Rect& r = element->rect;
  // Moves the origin to the rectangle's corner first, because BoundsOf is given only a width and a
  // height.
  const Affine2D box = element->toCanvas * Affine2D::TRS({r.x, r.y}, 0.0f, {1.0f, 1.0f});
  return box.BoundsOf(r.width, r.height);
}

void EventSystem::ContributeObjectDump(Engine&, const GameObject& object, nlohmann::ordered_json& entry) {
  if (std::optional<Rect> r = CanvasRect(object)) {
    entry["rect"] = {Inspector::ShortFloat(r->x), Inspector::ShortFloat(r->y),
                     Inspector::ShortFloat(r->width), Inspector::ShortFloat(r->height)};
  }
}

}  // namespace engine
