#include "scenes/TribunalPrefab.h"

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "session/GameTables.h"
#include "tribunal/QTEController_1_2.h"
#include "tribunal/QTEController_3.h"
#include "tribunal/QTEController_4.h"
#include "tribunal/QTEController_5.h"
#include "tribunal/QTESButtonController.h"
#include "tribunal/QTESComController.h"
#include "tribunal/QTESliderRailController.h"
#include "tribunal/RadialFillController.h"
#include "tribunal/TribunalButtonController.h"
#include "tribunal/TribunalController.h"
#include "tribunal/TribunalUIController.h"

namespace scenes {
namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

constexpr float kPixelsPerUnit = 108.0f;  // 1080 canvas pixels over the camera's 10 world units
constexpr const char* kCourtLayer = "Court";
constexpr int kDialogueCanvasOrder = 40;
constexpr int kGameCanvasOrder = 41;
constexpr int kResultCanvasOrder = 42;

// UI colours of the court.
constexpr Color kInk{0x4A / 255.0f, 0x2C / 255.0f, 0x1A / 255.0f, 1.0f};
constexpr Color kCream{0xFF / 255.0f, 0xF4 / 255.0f, 0xDC / 255.0f, 1.0f};
constexpr Color kGold{0xE0 / 255.0f, 0xB0 / 255.0f, 0x4A / 255.0f, 1.0f};

std::shared_ptr<engine::Sprite> Art(const std::string& name, Vector2 pivot = {0.5f, 0.5f}) {
  return engine::Sprite::Load("Court/" + name, kPixelsPerUnit, pivot);
}

// A world picture at a local position, drawn on the court layer.
engine::SpriteRenderer& Piece(GameObject& parent, const std::string& name, const std::string& art, Vector3 at,
                              int order) {
  GameObject& object = parent.CreateChild(name);
  object.transform().SetLocalPosition(at);
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = Art(art);
  renderer.sortingLayerName = kCourtLayer;
  renderer.sortingOrder = order;
  return renderer;
}

// A UI child placed by its top-left corner and size in its parent's rectangle (canvas units, y
// down).
GameObject& Box(GameObject& parent, const std::string& name, Rect rect) {
  GameObject& child = parent.CreateChild(name);
  engine::RectTransform& rt = child.AddRectTransform();
  rt.anchorMin = {0.0f, 1.0f};
  rt.anchorMax = {0.0f, 1.0f};
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = {rect.x + rect.width * 0.5f, -(rect.y + rect.height * 0.5f)};
  rt.sizeDelta = {rect.width, rect.height};
  return child;
}

// A box that fills its parent.
GameObject& Fill(GameObject& parent, const std::string& name) {
  GameObject& child = parent.CreateChild(name);
  engine::RectTransform& rt = child.AddRectTransform();
  rt.anchorMin = {0.0f, 0.0f};
  rt.anchorMax = {1.0f, 1.0f};
  rt.sizeDelta = {0.0f, 0.0f};
  return child;
}

engine::Image& Picture(GameObject& object, const std::string& art) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = Art(art);
  image.raycastTarget = false;
  return image;
}

engine::Text& Label(GameObject& object, int fontSize, Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  auto& text = object.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.color = color;
  text.alignment = alignment;
  text.raycastTarget = false;
  return text;
}

GameObject& CanvasRoot(GameObject& parent, const std::string& name, int order) {
  GameObject& object = parent.CreateChild(name);
  object.AddRectTransform();
  object.AddComponent<engine::Canvas>().sortingOrder = order;
  return object;
}

// A world point as a canvas position (1920 × 1080, y down) under the main camera at the origin.
Vector2 CanvasPoint(Vector2 world) {
  return {(world.x + 960.0f / kPixelsPerUnit) * kPixelsPerUnit, (5.0f - world.y) * kPixelsPerUnit};
}

// A gesture hint that repeats: `keys` are (time, value) pairs per property.
void Hint(GameObject& object,
          std::initializer_list<std::pair<AnimatedProperty, std::initializer_list<engine::ClipKey>>> curves) {
  auto clip = std::make_shared<engine::AnimationClip>("Hint", true);
  for (const auto& [property, keys] : curves) {
    for (const engine::ClipKey& key : keys) clip->Key("", property, key.time, key.value);
  }
  object.AddComponent<engine::Animator>().AddState("Hint", clip);
}

// What every game has: the progress ring "BK/F" (not on the cursor game), the time and name labels.
void GameFrame(GameObject& qte, bool ring) {
  if (ring) {
    engine::SpriteRenderer& back = Piece(qte, "BK", "QTE/ring_back", {6.6f, 2.4f, 0.0f}, 10);
    engine::SpriteRenderer& fill = Piece(back.gameObject(), "F", "QTE/ring_fill", {0.0f, 0.0f, 0.0f}, 11);
    fill.sharedMaterial = engine::Material::Create(engine::Shader::RadialFill, "QTE ring");
    fill.gameObject().AddComponent<RadialFillController>();
  }
  GameObject& canvas = CanvasRoot(qte, "Canvas_QTE", kGameCanvasOrder);
  GameObject& banner = Box(canvas, "Banner", {460.0f, 24.0f, 1000.0f, 120.0f});
  Picture(banner, "QTE/name_banner");
  Label(Box(canvas, "GameName", {470.0f, 34.0f, 980.0f, 100.0f}), 60, kCream);
  const Vector2 ringAt = CanvasPoint({6.6f, 2.4f});
  Label(Box(canvas, "Time", {ringAt.x - 110.0f, ringAt.y - 50.0f, 220.0f, 100.0f}), 60, kCream);
}

GameObject& Game(GameObject& holder, const std::string& name) {
  GameObject& qte = holder.CreateChild(name);
  qte.SetActive(false);
  return qte;
}

template <class Controller>
Controller& Controls(GameObject& qte, GameTables& tables, const std::string& name) {
  auto& controller = qte.AddComponent<Controller>();
  controller._soData = &tables.qte;
  controller.QTEName = name;
  controller.fadeCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  return controller;
}

// QTE 1 and 2: the rail, its slider and the two prompt points.
void RailGame(GameObject& holder, GameTables& tables, const std::string& name, bool across) {
  GameObject& qte = Game(holder, name);
  GameFrame(qte, true);
  Piece(qte, "Rail", across ? "QTE/rail_across" : "QTE/rail_updown", {0.0f, 0.0f, 0.0f}, 12);
  GameObject& points = qte.CreateChild("PromptPoint");
  const Vector3 p1 = across ? Vector3{-2.5f, 0.0f, 0.0f} : Vector3{0.0f, 2.5f, 0.0f};
  const Vector3 p2 = across ? Vector3{2.5f, 0.0f, 0.0f} : Vector3{0.0f, -2.5f, 0.0f};
  Piece(points, "1", "QTE/prompt_point", p1, 13);
  Piece(points, "2", "QTE/prompt_point", p2, 13);
  engine::SpriteRenderer& slider = Piece(qte, "SliderRail", "QTE/slider", {0.0f, 0.0f, -1.0f}, 14);
  slider.gameObject().AddComponent<QTESliderRailController>().IsQTE_1 = across;
  engine::SpriteRenderer& hand = Piece(slider.gameObject(), "Hint", "QTE/hand", {0.35f, -0.55f, 0.0f}, 15);
  if (across) {
    Hint(hand.gameObject(),
         {{AnimatedProperty::PositionX, {{0.0f, 0.35f}, {0.6f, 1.35f}, {1.2f, -0.65f}, {1.8f, 0.35f}}}});
  } else {
    Hint(hand.gameObject(),
         {{AnimatedProperty::PositionY, {{0.0f, -0.55f}, {0.6f, 0.45f}, {1.2f, -1.55f}, {1.8f, -0.55f}}}});
  }
  Controls<QTEController_1_2>(qte, tables, name);
}

// QTE 3: the press button, pictures per language.
void PressGame(GameObject& holder, GameTables& tables, const std::string& name) {
  GameObject& qte = Game(holder, name);
  GameFrame(qte, true);
  GameObject& button = qte.CreateChild("Button");
  button.transform().SetLocalPosition({0.0f, -0.4f, 0.0f});
  auto& press = button.AddComponent<QTESButtonController>();
  for (const char* language : {"CN", "JP"}) {
    GameObject& group = button.CreateChild(language);
    const std::string suffix = std::string(language) == "CN" ? "_cn" : "_jp";
    engine::SpriteRenderer& up = Piece(group, "Up", "QTE/press_up" + suffix, {}, 12);
    engine::SpriteRenderer& down = Piece(group, "Down", "QTE/press_down" + suffix, {}, 12);
    if (std::string(language) == "CN") {
      press.cn = group;
      press._upImageCN = up.gameObject();
      press._downImageCN = down.gameObject();
    } else {
      press.jp = group;
      press._upImageJP = up.gameObject();
      press._downImageJP = down.gameObject();
      group.SetActive(false);
    }
  }
  engine::SpriteRenderer& hand = Piece(button, "Hint", "QTE/hand", {0.9f, -0.9f, 0.0f}, 15);
  Hint(hand.gameObject(),
       {{AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.15f, 0.8f}, {0.3f, 1.0f}, {0.5f, 1.0f}}},
        {AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.15f, 0.8f}, {0.3f, 1.0f}, {0.5f, 1.0f}}}});
  Controls<QTEController_3>(qte, tables, name);
}

// QTE 4: the dial with its clockwise hint.
void DialGame(GameObject& holder, GameTables& tables, const std::string& name) {
  GameObject& qte = Game(holder, name);
  GameFrame(qte, true);
  Piece(qte, "DialBase", "QTE/dial_base", {0.0f, -0.3f, 0.0f}, 12);
  engine::SpriteRenderer& dial = Piece(qte, "Dial", "QTE/dial", {0.0f, -0.3f, 0.0f}, 13);
  dial.gameObject().AddComponent<QTESComController>();
  engine::SpriteRenderer& hint = Piece(qte, "Hint", "QTE/arrow_clockwise", {0.0f, -0.3f, 0.0f}, 14);
  Hint(hint.gameObject(), {{AnimatedProperty::Rotation, {{0.0f, 0.0f}, {2.0f, -360.0f}}}});
  Controls<QTEController_4>(qte, tables, name);
}

// QTE 5: the track, the hit area placed within "Background/1".."Background/2", the cursor and its
// turning points.
void CursorGame(GameObject& holder, GameTables& tables, const std::string& name) {
  GameObject& qte = Game(holder, name);
  GameFrame(qte, false);
  GameObject& game = qte.CreateChild(QTEController_5::kGameContainer);
  engine::SpriteRenderer& track = Piece(game, "Background", "QTE/cursor_track", {0.0f, 1.0f, 0.0f}, 12);
  track.gameObject().CreateChild("1").transform().SetLocalPosition({-5.0f, 0.0f, 0.0f});
  track.gameObject().CreateChild("2").transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
  Piece(game, "HitArea", "QTE/hit_area", {0.0f, 1.0f, 0.0f}, 13);
  Piece(game, "Cursor", "QTE/cursor", {0.0f, 1.0f, 0.0f}, 14);
  GameObject& left = game.CreateChild("TurnLeft");
  left.transform().SetLocalPosition({-6.2f, 1.0f, 0.0f});
  GameObject& right = game.CreateChild("TurnRight");
  right.transform().SetLocalPosition({6.2f, 1.0f, 0.0f});
  engine::SpriteRenderer& hand = Piece(game, "Hint", "QTE/hand", {0.0f, -1.4f, 0.0f}, 15);
  Hint(hand.gameObject(),
       {{AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.15f, 0.8f}, {0.3f, 1.0f}, {0.8f, 1.0f}}},
        {AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.15f, 0.8f}, {0.3f, 1.0f}, {0.8f, 1.0f}}}});
  auto& controller = Controls<QTEController_5>(qte, tables, name);
  controller.Is5 = true;
  controller._promptPoint_11 = left;
  controller._promptPoint_22 = right;
}

// The plea dialogue: title seals, the charge, the three answers (shuffled by their container), the
// two pictures that shake and the count-down.
engine::Text& Dialogue(GameObject& root, GameTables& tables) {
  GameObject& canvas = CanvasRoot(root, "Canvas", kDialogueCanvasOrder);
  auto& dialogue = canvas.AddComponent<TribunalUIController>();
  dialogue._sodataCN = &tables.qteuiCN;
  dialogue._sodataJP = &tables.qteuiJP;

  GameObject& imageW = Box(canvas, "ImageW", {1450.0f, 150.0f, 400.0f, 400.0f});
  Picture(imageW, "Plea/stomach").preserveAspect = true;
  dialogue._imageW = imageW;
  GameObject& imageN = Box(canvas, "ImageN", {70.0f, 150.0f, 400.0f, 400.0f});
  Picture(imageN, "Plea/diner").preserveAspect = true;
  dialogue._imageN = imageN;

  GameObject& text = Box(canvas, "Text", {0.0f, 0.0f, 1920.0f, 1080.0f});
  GameObject& title = Box(text, "Titel", {760.0f, 30.0f, 400.0f, 180.0f});
  for (const auto& [seal, x] : {std::pair{"Text_KAI", 20.0f}, std::pair{"Text_TING", 220.0f}}) {
    GameObject& stamp = Box(title, std::string(seal) + "_Seal", {x, 10.0f, 160.0f, 160.0f});
    Picture(stamp, "Plea/seal");
    Label(Box(title, seal, {x, 10.0f, 160.0f, 160.0f}), 104, kCream);
  }
  GameObject& speech = Box(text, "Background", {460.0f, 220.0f, 1000.0f, 330.0f});
  Picture(speech, "Plea/speech");
  engine::Text& line = Label(Box(speech, "Text", {70.0f, 40.0f, 860.0f, 250.0f}), 44, kInk);
  line.lineSpacing = 1.2f;

  GameObject& buttons = Box(canvas, "Button", {0.0f, 0.0f, 1920.0f, 1080.0f});
  GameObject& column = Box(buttons, "Background", {460.0f, 590.0f, 1000.0f, 450.0f});
  struct Answer {
    const char* name;
    engine::Ref<engine::GameObject>* mask;
  };
  const Answer answers[] = {{"Button_完美", &dialogue._perfectMask},
                            {"Button_一般", &dialogue._generalMask},
                            {"Button_勉强", &dialogue._barelyMask}};
  float y = 0.0f;
  for (const Answer& answer : answers) {
    GameObject& button = Box(column, answer.name, {0.0f, y, 1000.0f, 130.0f});
    auto& face = Picture(button, "Plea/answer");
    face.raycastTarget = true;
    button.AddComponent<engine::Button>().targetGraphic = face;
    GameObject& mask = Fill(button, "Mask");
    Picture(mask, "Plea/answer_taken");
    mask.SetActive(false);
    *answer.mask = mask;
    Label(Box(button, "Text", {40.0f, 10.0f, 920.0f, 110.0f}), 44, kInk);
    y += 150.0f;
  }
  column.AddComponent<TribunalButtonController>();

  GameObject& clock = Box(canvas, "CountDown", {1530.0f, 620.0f, 260.0f, 140.0f});
  Picture(clock, "Plea/clock");
  engine::Text& countDown = Label(Box(clock, "Text", {0.0f, 0.0f, 260.0f, 140.0f}), 72, kGold);
  return countDown;
}

}  // namespace

engine::Prefab TribunalPrefab(GameTables& tables) {
  return {"Tribunal", [&tables](GameObject& root) {
            root.SetActive(false);
            auto& court = root.AddComponent<TribunalController>();
            engine::SpriteRenderer& backdrop = Piece(root, "Courtroom", "Courtroom", {0.0f, 0.0f, 0.0f}, 0);
            backdrop.gameObject().transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
            court._textCountDown = Dialogue(root, tables);

            GameObject& games = root.CreateChild("QTE");
            RailGame(games, tables, "自我暗示_疑虑", true);
            RailGame(games, tables, "努力呼吸_喝水", false);
            PressGame(games, tables, "下咽_干瞪眼");
            DialGame(games, tables, "思考人生的意义_闭目养神");
            CursorGame(games, tables, "发呆_想象未来");

            GameObject& result = root.CreateChild("Result");
            result.SetActive(false);
            GameObject& resultCanvas = CanvasRoot(result, "Canvas_Result", kResultCanvasOrder);
            GameObject& plate = Box(resultCanvas, "Plate", {560.0f, 380.0f, 800.0f, 320.0f});
            Picture(plate, "Plea/verdict");
            Label(Box(resultCanvas, "ResultText", {560.0f, 380.0f, 800.0f, 320.0f}), 120, kCream);
          }};
}

}  // namespace scenes
