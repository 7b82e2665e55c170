/*
 * Turns the object tree into places on the canvas. Root gives the reference area, and Child
 * carries an element one level down; Resolve repeats that along a single parent chain, while Walk
 * does it for a whole subtree and hands graphics to a visitor. Canvases supplies the starting
 * points, taken from the draw pass when there is one and from a scene search otherwise.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawPass.h"

namespace engine {
namespace {

bool EnabledCanvas(const GameObject& o) {
  for (const auto& c : o.components()) {
    // Tests the component's own enabled flag; whether the object is active plays no part, so
    // Resolve also places objects that are switched off.
    if (c->enabled() && dynamic_cast<const Canvas*>(c.get()) != nullptr) return true;
  }
  return false;
}

void CollectCanvases(GameObject& o, std::vector<Canvas*>& out) {
  // An inactive object hides its whole subtree, so the search stops here.
  if (!o.activeSelf()) return;
  for (const auto& c : o.components()) {
    if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas != nullptr && canvas->enabled()) {
      out.push_back(canvas);
      return;  // what lies below belongs to this canvas
    }
  }
  for (const auto& child : o.children()) CollectCanvases(*child, out);
}

// `graphics`: the enabled graphics, when known; else each component's type is tested.
void Walk(const GameObject& o, const UIElement& element, const std::unordered_set<const Component*>* graphics,
          const std::function<void(Graphic&, const UIElement&)>& visit) {
  for (const auto& c : o.components()) {
    if (graphics != nullptr) {
      // The cast needs no type test because the set holds nothing but graphics. A component
      // missing from it is either disabled or of another type.
      if (graphics->contains(c.get())) visit(static_cast<Graphic&>(*c), element);
    } else if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && g->enabled()) {
      visit(*g, element);
    }
  }
  // Children come after the object's own graphics and so land on top of them. The walk does not
  // stop at a nested canvas, whose graphics are drawn as part of the outer one.
  for (const auto& child : o.children()) {
    if (!child->activeSelf()) continue;
    Walk(*child, UILayout::Child(element, *child), graphics, visit);
  }
}

}  // namespace

UIElement UILayout::Root() {
  return {{0.0f, 0.0f, Screen::kReferenceWidth, Screen::kReferenceHeight}, Affine2D{}};
}

UIElement UILayout::Child(const UIElement& parent, const GameObject& child) {
  const RectTransform* rt = child.rectTransform();
  if (rt == nullptr) return parent;
  Rect r = rt->Resolve(parent.rect);
  // The pivot's y counts from the bottom while the rectangle's y runs down, hence 1 - pivot.y. A
  // rectangle at (100, 200) sized 80 × 40 with pivot (0.5, 0.25) puts the pivot at (140, 230), and
  // the returned rectangle starts at (-40, -30).
  Vector2 pivot{r.x + rt->pivot.x * r.width, r.y + (1.0f - rt->pivot.y) * r.height};
  const Transform& t = child.transform();
  // The canvas is y-down: a positive (counter-clockwise) z rotation is a negative angle here.
  Affine2D local = Affine2D::TRS(pivot, -t.localRotation(), {t.localScale().x, t.localScale().y});
  return {{r.x - pivot.x, r.y - pivot.y, r.width, r.height}, parent.toCanvas * local};
}

std::optional<UIElement> UILayout::Resolve(const GameObject& object) {
  std::vector<const GameObject*> chain;
  const GameObject* top = nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    // The loop climbs towards the root, so a later match overwrites an inner one.
    if (EnabledCanvas(*o)) top = o;  // the outermost canvas counts
    chain.push_back(o);
  }
  if (top == nullptr) return std::nullopt;
  UIElement e = Root();
  bool below = false;
  // Read backwards, the chain runs from the root down. Objects above the canvas are skipped, and
  // the canvas object itself keeps the Root element instead of being resolved by its own
  // RectTransform.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (*it == top) {
      below = true;
      continue;
    }
    if (below) e = Child(e, **it);
  }
  return e;
}

std::vector<Canvas*> UILayout::Canvases(Engine& engine) {
  if (auto* render = engine.GetModule<RenderSystem>()) {
    if (auto* pass = dynamic_cast<UIDrawPass*>(render->canvasPass())) return pass->canvases();
  }
  std::vector<Canvas*> out;
  for (Scene* scene : engine.scenes().loadedScenes()) {
    for (const auto& root : scene->roots()) CollectCanvases(*root, out);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UILayout::ForEachGraphic(const Canvas& canvas,
                              const std::function<void(Graphic&, const UIElement&)>& visit) {
  // Walk checks the active state of children but not of the object it starts on, so that is
  // settled here.
  if (!canvas.isActiveAndEnabled()) return;
  Walk(canvas.gameObject(), Root(), nullptr, visit);
}

void UILayout::ForEachGraphic(const Canvas& canvas, const std::unordered_set<const Component*>& graphics,
                              const std::function<void(Graphic&, const UIElement&)>& visit) {
  if (!canvas.isActiveAndEnabled()) return;
  Walk(canvas.gameObject(), Root(), &graphics, visit);
}

}  // namespace engine
