/*
 * Creates plainly coloured UI pieces from rectangles and places each about its centre. ButtonBox
 * and SliderBox both start from Picture, which is a Box with an Image on it. SliderBox then nests
 * two stretched areas under that track and hands the fill and the handle to the Slider.
 */
#include "scenes/UiParts.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace scenes::ui {

// Turns the object passed in into a canvas and returns that same object; no child is created.
engine::GameObject& Canvas(engine::GameObject& root, int sortingOrder) {
  root.AddRectTransform();
  root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return root;
}

engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Rect rect) {
  engine::GameObject& child = parent.CreateChild(name);
  engine::RectTransform& rt = child.AddRectTransform();
  rt.anchorMin = {0.0f, 1.0f};
  rt.anchorMax = {0.0f, 1.0f};
  // Centred pivot: panels pop in and punch about their middle.
  rt.pivot = {0.5f, 0.5f};
  // The centre is the corner plus half the size, with y negated because anchored positions grow
  // upwards: {100, 200, 400, 100} gives (300, -250).
  rt.anchoredPosition = {rect.x + rect.width * 0.5f, -(rect.y + rect.height * 0.5f)};
  rt.sizeDelta = {rect.width, rect.height};
  return child;
}

engine::GameObject& Fill(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& child = parent.CreateChild(name);
  engine::RectTransform& rt = child.AddRectTransform();
  rt.anchorMin = {0.0f, 0.0f};
  rt.anchorMax = {1.0f, 1.0f};
  // Zero size difference between opposite-corner anchors keeps the box as large as its parent when
  // the parent changes size.
  rt.sizeDelta = {0.0f, 0.0f};
  return child;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Rect rect,
                       engine::Color color) {
  engine::Image& image = Box(parent, name, rect).AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Rect rect, int fontSize,
                    engine::TextAnchor alignment, engine::Color color) {
  engine::Text& text = Box(parent, name, rect).AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.alignment = alignment;
  text.color = color;
  text.raycastTarget = false;  // labels never block a tap meant for what is under them
  return text;
}

engine::Button& ButtonBox(engine::GameObject& parent, const std::string& name, engine::Rect rect,
                          engine::Color color) {
  engine::Image& image = Picture(parent, name, rect, color);
  return image.gameObject().AddComponent<engine::Button>();
}

engine::Slider& SliderBox(engine::GameObject& parent, const std::string& name, engine::Rect rect) {
  engine::Image& track = Picture(parent, name, rect, kEdge);
  // The track's own object becomes the slider's root, so the Image and the Slider sit on one
  // object and both areas are its children.
  engine::GameObject& root = track.gameObject();
  engine::GameObject& area = Fill(root, "Fill Area");
  engine::Image& fill = Fill(area, "Fill").AddComponent<engine::Image>();
  fill.color = kAccent;
  // The fill lets the pointer through, so a press on the filled part reaches the track beneath it.
  fill.raycastTarget = false;
  engine::GameObject& slide = Fill(root, "Handle Slide Area");
  engine::GameObject& handle = slide.CreateChild("Handle");
  engine::RectTransform& hr = handle.AddRectTransform();
  // The handle is a square 1.4 times the track's height: a track 20 high gets a handle of 28 x 28.
  hr.sizeDelta = {rect.height * 1.4f, rect.height * 1.4f};
  handle.AddComponent<engine::Image>().color = kInk;
  engine::Slider& slider = root.AddComponent<engine::Slider>();
  // The slider holds plain pointers to these two objects, so they have to exist before this point
  // and stay alive as long as the slider uses them.
  slider.fillRect = &fill.gameObject();
  slider.handleRect = &handle;
  return slider;
}

}  // namespace scenes::ui
