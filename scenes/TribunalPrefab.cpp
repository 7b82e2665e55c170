#include "scenes/TribunalPrefab.h"

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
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

constexpr const char* kCourtLayer = "Court";
constexpr int kDialogueCanvasOrder = 40;
constexpr int kGameCanvasOrder = 41;
constexpr int kResultCanvasOrder = 42;
constexpr float kCanvasPerUnit = 100.0f;  // 1080 canvas units over the camera's 10.8 world units

// UI colours of the court.
constexpr Color kInk{0x4A / 255.0f, 0x2C / 255.0f, 0x1A / 255.0f, 1.0f};
constexpr Color kCream{0xFF / 255.0f, 0xF4 / 255.0f, 0xDC / 255.0f, 1.0f};
constexpr Color kGold{0xE0 / 255.0f, 0xB0 / 255.0f, 0x4A / 255.0f, 1.0f};

// A sprite of the court's atlases: "QTE/dial" is "dial" of "Court/QTE".
std::shared_ptr<engine::Sprite> Art(const std::string& name) {
  const std::size_t slash = name.find('/');
  std::shared_ptr<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load("Court/" + name.substr(0, slash));
  return atlas ? atlas->Get(name.substr(slash + 1)) : nullptr;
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

// A UI child centred at a point of its parent's rectangle (canvas units from its top-left, y down).
GameObject& Box(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
  GameObject& child = parent.CreateChild(name);
  engine::RectTransform& rt = child.AddRectTransform();
  rt.anchorMin = {0.0f, 1.0f};
  rt.anchorMax = {0.0f, 1.0f};
  rt.anchoredPosition = {centre.x, -centre.y};
  rt.sizeDelta = size;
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

engine::Text& Label(GameObject& object, int fontSize, Color color) {
  auto& text = object.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.color = color;
  text.alignment = engine::TextAnchor::MiddleCenter;
  text.raycastTarget = false;
  return text;
}

GameObject& CanvasRoot(GameObject& parent, const std::string& name, int order) {
  GameObject& object = parent.CreateChild(name);
  object.AddRectTransform();
  object.AddComponent<engine::Canvas>().sortingOrder = order;
  return object;
}

// A world point as a canvas point (1920 × 1080, y down) under the main camera at the origin.
Vector2 CanvasPoint(Vector2 world) {
  return {960.0f + world.x * kCanvasPerUnit, 540.0f - world.y * kCanvasPerUnit};
}

// A gesture hint that repeats its keys on its own object.
void Hint(GameObject& object,
          std::initializer_list<std::pair<AnimatedProperty, std::initializer_list<engine::ClipKey>>> curves) {
  auto clip = std::make_shared<engine::AnimationClip>("Hint", true);
  for (const auto& [property, keys] : curves) {
    for (const engine::ClipKey& key : keys) clip->Key("", property, key.time, key.value);
  }
  object.AddComponent<engine::Animator>().AddState("Hint", clip);
}

void TapHint(GameObject& parent, Vector3 at) {
  engine::SpriteRenderer& hand = Piece(parent, "Hint", "QTE/hint_tap", at, 16);
  Hint(hand.gameObject(),
       {{AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.15f, 0.85f}, {0.3f, 1.0f}, {0.6f, 1.0f}}},
        {AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.15f, 0.85f}, {0.3f, 1.0f}, {0.6f, 1.0f}}}});
}

// The board card behind every game with its name plate, name and time labels, and the progress
// ring "BK/F" (none on the cursor game): small beside the header, or large around a point. The
// plate sits at the top in the middle, or at `nameX` (world units) where a game's pieces run
// through the middle of the top edge.
constexpr Vector3 kBoardAt{0.0f, 0.0f, 1.0f};
constexpr Vector3 kSmallRingAt{5.7f, 2.0f, 0.0f};

void GameFrame(GameObject& qte, bool ring, bool largeRingAround = false, Vector3 largeRingAt = {},
               float nameX = 0.0f) {
  Piece(qte, "Board", "QTEBoard/qte_board", kBoardAt, 10);
  if (ring) {
    const bool large = largeRingAround;
    engine::SpriteRenderer& back = Piece(qte, "BK", large ? "QTEBoard/ring_bg" : "QTE/ring_bg_small",
                                         large ? largeRingAt : kSmallRingAt, 11);
    engine::SpriteRenderer& fill =
        Piece(back.gameObject(), "F", large ? "QTEBoard/ring_fill" : "QTE/ring_fill_small", {}, 12);
    fill.sharedMaterial = engine::Material::Create(engine::Shader::RadialFill, "QTE ring");
    fill.gameObject().AddComponent<RadialFillController>();
  }
  // Label places on the board, from its picture: name plate centre (720, 83) unless moved, time
  // centre (1200, 88).
  const Vector2 boardTopLeft{kBoardAt.x - 7.2f, kBoardAt.y + 4.5f};
  const Vector2 nameAt{kBoardAt.x + nameX, boardTopLeft.y - 0.83f};
  Piece(qte, "NamePlate", "QTEBoard/name_plate", {nameAt.x, nameAt.y, 0.0f}, 11);
  GameObject& canvas = CanvasRoot(qte, "Canvas_QTE", kGameCanvasOrder);
  Label(Box(canvas, "GameName", CanvasPoint(nameAt), {600.0f, 97.0f}), 56, kCream);
  // The time pill holds an hourglass at its left: the figures sit right of it.
  const Vector2 timeAt = CanvasPoint({boardTopLeft.x + 12.0f, boardTopLeft.y - 0.88f}) + Vector2{95.0f, 0.0f};
  Label(Box(canvas, "Time", timeAt, {150.0f, 86.0f}), 48, kInk);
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

// QTE 1 and 2: the rail, its slider and the two prompt points (point 1 left or up). The rail up and
// down runs through the middle of the board's top edge, so its name plate stands at the left.
void RailGame(GameObject& holder, GameTables& tables, const std::string& name, bool across) {
  GameObject& qte = Game(holder, name);
  GameFrame(qte, true, false, {}, across ? 0.0f : -4.0f);
  Piece(qte, "Rail", across ? "QTE/rail_h" : "QTE/rail_v", {0.0f, 0.0f, 0.0f}, 13);
  GameObject& points = qte.CreateChild("PromptPoint");
  Piece(points, "1", "QTE/prompt_point", across ? Vector3{-2.5f, 0.0f, 0.0f} : Vector3{0.0f, 2.5f, 0.0f}, 14);
  Piece(points, "2", "QTE/prompt_point", across ? Vector3{2.5f, 0.0f, 0.0f} : Vector3{0.0f, -2.5f, 0.0f}, 14);
  engine::SpriteRenderer& slider =
      Piece(qte, "SliderRail", across ? "QTE/knob_h" : "QTE/knob_v", {0.0f, 0.0f, -1.0f}, 15);
  slider.gameObject().AddComponent<QTESliderRailController>().IsQTE_1 = across;
  if (across) {
    engine::SpriteRenderer& hint = Piece(qte, "Hint", "QTE/hint_drag_h", {0.0f, -2.0f, 0.0f}, 16);
    Hint(hint.gameObject(),
         {{AnimatedProperty::PositionX, {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.5f, -1.0f}, {2.0f, 0.0f}}}});
  } else {
    engine::SpriteRenderer& hint = Piece(qte, "Hint", "QTE/hint_drag_v", {2.6f, 0.0f, 0.0f}, 16);
    Hint(hint.gameObject(),
         {{AnimatedProperty::PositionY, {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.5f, -1.0f}, {2.0f, 0.0f}}}});
  }
  Controls<QTEController_1_2>(qte, tables, name);
}

// QTE 3: the press button with its pictures per language.
void PressGame(GameObject& holder, GameTables& tables, const std::string& name) {
  GameObject& qte = Game(holder, name);
  GameFrame(qte, true);
  GameObject& button = qte.CreateChild("Button");
  button.transform().SetLocalPosition({0.0f, -0.4f, 0.0f});
  auto& press = button.AddComponent<QTESButtonController>();
  GameObject& cn = button.CreateChild("CN");
  press.cn = cn;
  press._upImageCN = Piece(cn, "Up", "QTE/press_up_cn", {}, 13).gameObject();
  press._downImageCN = Piece(cn, "Down", "QTE/press_down_cn", {}, 13).gameObject();
  GameObject& jp = button.CreateChild("JP");
  press.jp = jp;
  press._upImageJP = Piece(jp, "Up", "QTE/press_up_jp", {}, 13).gameObject();
  press._downImageJP = Piece(jp, "Down", "QTE/press_down_jp", {}, 13).gameObject();
  jp.SetActive(false);
  TapHint(qte, {2.3f, -2.2f, 0.0f});
  Controls<QTEController_3>(qte, tables, name);
}

// QTE 4: the dial inside the large ring, with clockwise arrows around it.
void DialGame(GameObject& holder, GameTables& tables, const std::string& name) {
  constexpr Vector3 kDialAt{0.0f, -0.4f, 0.0f};
  GameObject& qte = Game(holder, name);
  GameFrame(qte, true, true, kDialAt);
  engine::SpriteRenderer& arrows = Piece(qte, "Arrows", "QTE/dial_hint", kDialAt, 13);
  Hint(arrows.gameObject(), {{AnimatedProperty::Rotation, {{0.0f, 0.0f}, {3.0f, -360.0f}}}});
  Piece(qte, "Dial", "QTE/dial", kDialAt, 14).gameObject().AddComponent<QTESComController>();
  engine::SpriteRenderer& hint = Piece(qte, "Hint", "QTE/hint_circle", {4.6f, -2.4f, 0.0f}, 16);
  Hint(hint.gameObject(), {{AnimatedProperty::Rotation, {{0.0f, 10.0f}, {0.6f, -10.0f}, {1.2f, 10.0f}}}});
  Controls<QTEController_4>(qte, tables, name);
}

// QTE 5: the track with the hit area's range "Background/1".."Background/2", the cursor and its
// turning points inside the track's ends.
void CursorGame(GameObject& holder, GameTables& tables, const std::string& name) {
  GameObject& qte = Game(holder, name);
  GameFrame(qte, false);
  GameObject& game = qte.CreateChild(QTEController_5::kGameContainer);
  engine::SpriteRenderer& track = Piece(game, "Background", "QTE/cursor_track", {0.0f, 1.0f, 0.0f}, 13);
  track.gameObject().CreateChild("1").transform().SetLocalPosition({-4.6f, 0.0f, 0.0f});
  track.gameObject().CreateChild("2").transform().SetLocalPosition({4.6f, 0.0f, 0.0f});
  Piece(game, "HitArea", "QTE/hit_area", {0.0f, 1.0f, 0.0f}, 14);
  Piece(game, "Cursor", "QTE/cursor", {0.0f, 1.0f, 0.0f}, 15);
  GameObject& left = game.CreateChild("TurnLeft");
  left.transform().SetLocalPosition({-5.6f, 1.0f, 0.0f});
  GameObject& right = game.CreateChild("TurnRight");
  right.transform().SetLocalPosition({5.6f, 1.0f, 0.0f});
  TapHint(qte, {0.0f, -1.6f, 0.0f});
  auto& controller = Controls<QTEController_5>(qte, tables, name);
  controller.Is5 = true;
  controller._promptPoint_11 = left;
  controller._promptPoint_22 = right;
}

// The plea dialogue: the panel with the title seals and the charge, the three answers (shuffled
// by their container), the portraits that shake and the count-down badge. Places come from the
// pictures: the panel's seals at (650, 96) and (910, 96), its line box centre (780, 214). The
// card is one line deep and the answers a narrow column at the foot, so the judge, the plaintiff
// and the dock stay in view between them; the portraits sit in the corners under the cast.
engine::Text& Dialogue(GameObject& root, GameTables& tables) {
  GameObject& canvas = CanvasRoot(root, "Canvas", kDialogueCanvasOrder);
  auto& dialogue = canvas.AddComponent<TribunalUIController>();
  dialogue._sodataCN = &tables.qteuiCN;
  dialogue._sodataJP = &tables.qteuiJP;

  constexpr Vector2 kPanelTopLeft{180.0f, 16.0f};
  GameObject& text = Fill(canvas, "Text");
  GameObject& title = Fill(text, "Titel");
  GameObject& panel = Box(text, "Background", kPanelTopLeft + Vector2{780.0f, 155.0f}, {1560.0f, 310.0f});
  // The card takes the taps that land on it: nothing under it answers them.
  Picture(panel, "Dialog/plea_panel").raycastTarget = true;
  Label(Box(panel, "Text", {780.0f, 214.0f}, {1340.0f, 84.0f}), 40, kInk);
  for (const auto& [seal, x] : {std::pair{"Text_KAI", 650.0f}, std::pair{"Text_TING", 910.0f}}) {
    const Vector2 at = kPanelTopLeft + Vector2{x, 96.0f};
    Picture(Box(title, std::string(seal) + "_Seal", at, {180.0f, 180.0f}), "Dialog/seal");
    Label(Box(title, seal, at + Vector2{-6.0f, -6.0f}, {160.0f, 160.0f}), 110, kCream);
  }
  // Title over the panel: the seals sit on its header band.
  title.SetSiblingIndex(1);

  GameObject& buttons = Fill(canvas, "Button");
  GameObject& column = Box(buttons, "Background", {960.0f, 862.0f}, {980.0f, 404.0f});
  struct Answer {
    const char* name;
    engine::Ref<engine::GameObject>* mask;
  };
  const Answer answers[] = {{"Button_完美", &dialogue._perfectMask},
                            {"Button_一般", &dialogue._generalMask},
                            {"Button_勉强", &dialogue._barelyMask}};
  float y = 62.0f;
  for (const Answer& answer : answers) {
    GameObject& button = Box(column, answer.name, {490.0f, y}, {980.0f, 124.0f});
    engine::Image& face = Picture(button, "Dialog/plea_button_normal");
    face.raycastTarget = true;
    button.AddComponent<engine::Button>().targetGraphic = face;
    GameObject& mask = Fill(button, "Mask");
    Picture(mask, "Dialog/plea_mask");
    mask.SetActive(false);
    *answer.mask = mask;
    Label(Box(button, "Text", {540.0f, 56.0f}, {840.0f, 80.0f}), 40, kInk);
    y += 140.0f;
  }
  column.AddComponent<TribunalButtonController>();

  GameObject& imageW = Box(canvas, "ImageW", {175.0f, 950.0f}, {220.0f, 220.0f});
  Picture(imageW, "Dialog/portrait_plaintiff");
  dialogue._imageW = imageW;
  GameObject& imageN = Box(canvas, "ImageN", {1745.0f, 950.0f}, {220.0f, 220.0f});
  Picture(imageN, "Dialog/portrait_diner");
  dialogue._imageN = imageN;

  GameObject& badge = Box(canvas, "CountDown", {1730.0f, 130.0f}, {240.0f, 240.0f});
  Picture(badge, "Dialog/countdown_badge");
  return Label(Box(badge, "Text", {120.0f, 120.0f}, {150.0f, 90.0f}), 64, kCream);
}

// The room behind the court: the wall, the judge at the bench, the stomach and the dock.
void Courtroom(GameObject& root) {
  GameObject& room = root.CreateChild("Courtroom");
  room.transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
  Piece(room, "Room", "Room/courtroom", {}, 0);
  Piece(room, "Judge", "Cast/judge", {0.0f, -0.2f, 0.0f}, 1);
  Piece(room, "Bench", "Room/judge_bench", {0.0f, -2.6f, 0.0f}, 2);
  Piece(room, "Plaintiff", "Cast/plaintiff", {-6.0f, -2.6f, 0.0f}, 3);
  Piece(room, "Dock", "Room/dock", {6.0f, -3.2f, 0.0f}, 3);
}

}  // namespace

engine::Prefab TribunalPrefab(GameTables& tables) {
  return {"Tribunal", [&tables](GameObject& root) {
            root.SetActive(false);
            auto& court = root.AddComponent<TribunalController>();
            Courtroom(root);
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
            GameObject& plate = Box(resultCanvas, "Plate", {960.0f, 540.0f}, {1100.0f, 360.0f});
            Picture(plate, "Dialog/result_panel");
            // The label sits on the plate's text box, centre (550, 156) of the picture.
            Label(Box(resultCanvas, "ResultText", {960.0f, 540.0f - 180.0f + 156.0f}, {900.0f, 160.0f}), 96,
                  kCream);
          }};
}

}  // namespace scenes
