/*
 * Creates UI objects under a parent and places them through anchors, so callers can pass
 * rectangles measured from the parent's top-left corner. Box is the base for placed items: Picture
 * and Label each add a component to a new Box, and PictureButton adds a button to the object
 * Picture made. CanvasRoot, CanvasChild and Fill share Stretch, which ties an object to all four
 * edges of its parent. Sprite looks pictures up, and a null result can go straight into Picture.
 */
#include "scenes/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace scenes::ui {
namespace {

// With the anchors at opposite corners, sizeDelta is the difference from the parent's size, so
// zero means exactly as large, also after the parent is resized.
void Stretch(engine::GameObject& object) {
  engine::RectTransform& rt = object.AddRectTransform();
  rt.anchorMin = {0.0f, 0.0f};
  rt.anchorMax = {1.0f, 1.0f};
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = {0.0f, 0.0f};
  rt.sizeDelta = {0.0f, 0.0f};
}

}  // namespace

engine::GameObject& CanvasRoot(engine::Scene& scene, const std::string& name, int sortingOrder) {
  engine::GameObject& root = scene.CreateRoot(name);
  Stretch(root);
  root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return root;
}

engine::GameObject& CanvasChild(engine::GameObject& parent, const std::string& name, int sortingOrder) {
  engine::GameObject& canvas = parent.CreateChild(name);
  Stretch(canvas);
  canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return canvas;
}

engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Rect rect) {
  engine::GameObject& child = parent.CreateChild(name);
  engine::RectTransform& rt = child.AddRectTransform();
  rt.anchorMin = {0.0f, 1.0f};
  rt.anchorMax = {0.0f, 1.0f};
  rt.pivot = {0.0f, 1.0f};
  // anchoredPosition grows upwards while rect.y grows downwards, hence the minus: {40, 100, 300,
  // 80} puts the top-left pivot at (40, -100).
  rt.anchoredPosition = {rect.x, -rect.y};
  rt.sizeDelta = {rect.width, rect.height};
  return child;
}

engine::GameObject& Fill(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& child = parent.CreateChild(name);
  Stretch(child);
  return child;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Rect rect,
                       std::shared_ptr<engine::Sprite> sprite) {
  engine::Image& image = Box(parent, name, rect).AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  // Zero alpha hides the picture but keeps the component, so PictureButton still has an object to
  // build on. The test reads image.sprite because the parameter has been moved from.
  if (!image.sprite) image.color = {0.0f, 0.0f, 0.0f, 0.0f};
  return image;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Rect rect, int fontSize,
                    engine::TextAnchor alignment) {
  engine::Text& text = Box(parent, name, rect).AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.alignment = alignment;
  text.color = kInk;
  text.raycastTarget = false;
  return text;
}

engine::Button& PictureButton(engine::GameObject& parent, const std::string& name, engine::Rect rect,
                              std::shared_ptr<engine::Sprite> sprite) {
  engine::Image& face = Picture(parent, name, rect, std::move(sprite));
  return face.gameObject().AddComponent<engine::Button>();
}

std::shared_ptr<engine::Sprite> Sprite(const std::string& atlas, const std::string& name) {
  std::shared_ptr<engine::SpriteAtlas> pictures = engine::SpriteAtlas::Load(atlas);
  return pictures ? pictures->Get(name) : nullptr;
}

}  // namespace scenes::ui
