#include "scenes/GamePlayUIPrefab.h"

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/ArtSprites.h"
#include "scenes/UiKit.h"
#include "screens/GamePlayUIController.h"
#include "screens/TextBacking.h"
#include "session/TestInformation.h"

namespace scenes {
namespace {

using engine::Rect;
using engine::TextAnchor;

// The table's colours for its screens.
constexpr engine::Color kEdge{0.914f, 0.788f, 0.604f, 1.0f};    // #E9C99A
constexpr engine::Color kAccent{1.0f, 0.541f, 0.239f, 1.0f};    // #FF8A3D
constexpr engine::Color kDanger{0.898f, 0.282f, 0.302f, 1.0f};  // #E5484D
constexpr engine::Color kOk{0.239f, 0.745f, 0.420f, 1.0f};      // #3DBE6B
constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.45f};

// A picture, or a plain colour where its art has not been drawn yet.
engine::Image& Tinted(engine::GameObject& parent, const std::string& name, Rect rect, engine::Color color,
                      std::shared_ptr<engine::Sprite> sprite = nullptr) {
  engine::Image& image = ui::Picture(parent, name, rect, std::move(sprite));
  image.color = image.sprite ? engine::Color::White() : color;
  return image;
}

// Pop-in parts scale about their middle.
void CentrePivot(engine::GameObject& box) {
  engine::RectTransform& rt = *box.rectTransform();
  rt.anchoredPosition = {rt.anchoredPosition.x + rt.sizeDelta.x * 0.5f,
                         rt.anchoredPosition.y - rt.sizeDelta.y * 0.5f};
  rt.pivot = {0.5f, 0.5f};
}

// A horizontal 0..1 slider with its "Fill Area/Fill" and "Handle Slide Area/Handle".
engine::Slider& SliderBox(engine::GameObject& parent, const std::string& name, Rect rect) {
  engine::Image& track = Tinted(parent, name, rect, kEdge, ArtSprite("UI/Common", "slider_track"));
  engine::GameObject& root = track.gameObject();
  engine::GameObject& area = ui::Fill(root, "Fill Area");
  engine::Image& fill = ui::Fill(area, "Fill").AddComponent<engine::Image>();
  fill.sprite = ArtSprite("UI/Common", "slider_fill");
  fill.color = fill.sprite ? engine::Color::White() : kAccent;
  fill.raycastTarget = false;
  engine::GameObject& slide = ui::Fill(root, "Handle Slide Area");
  engine::GameObject& handle = slide.CreateChild("Handle");
  engine::RectTransform& hr = handle.AddRectTransform();
  hr.sizeDelta = {rect.height * 1.6f, rect.height * 1.6f};
  engine::Image& knob = handle.AddComponent<engine::Image>();
  knob.sprite = ArtSprite("UI/Common", "slider_handle");
  knob.color = knob.sprite ? engine::Color::White() : ui::kInk;
  engine::Slider& slider = root.AddComponent<engine::Slider>();
  slider.fillRect = &fill.gameObject();
  slider.handleRect = &handle;
  return slider;
}

// A button with its picture from the common atlas and a caption label named "Text".
engine::Button& CaptionButton(engine::GameObject& parent, const std::string& name, Rect rect,
                              const char* style, engine::Color color, engine::Text** caption,
                              int fontSize = 52) {
  engine::Image& image =
      Tinted(parent, name, rect, color, ArtSprite("UI/Common", std::string(style) + "_normal"));
  engine::Button& button = image.gameObject().AddComponent<engine::Button>();
  engine::Text& text =
      ui::Label(button.gameObject(), "Text", {0.0f, 0.0f, rect.width, rect.height}, fontSize);
  if (caption != nullptr) *caption = &text;
  return button;
}

// A round icon button; the eating panel's take their faces from UI/Game, where the rest of that
// panel's pictures are, so the panel draws in one batch.
engine::Button& RoundButton(engine::GameObject& parent, const std::string& name, Rect rect, const char* icon,
                            const char* atlas = "UI/Common") {
  engine::Image& image =
      Tinted(parent, name, rect, kAccent, ArtSprite(atlas, std::string("btn_round_") + icon + "_normal"));
  return image.gameObject().AddComponent<engine::Button>();
}

engine::Image& Panel(engine::GameObject& parent, const std::string& name, Rect rect, const char* sprite) {
  return Tinted(parent, name, rect, ui::kCream, ArtSprite("UI/GamePanels", sprite));
}

// A full-screen shade that also swallows taps meant for the meal under a frozen panel.
engine::GameObject& Screen(engine::GameObject& root, const std::string& name) {
  engine::GameObject& screen = ui::Fill(root, name);
  screen.AddComponent<engine::Image>().color = kShade;
  screen.SetActive(false);
  return screen;
}

void BuildReady(engine::GameObject& root, GamePlayUIController& c) {
  engine::GameObject& ready = ui::Fill(root, "ReadyPanel");
  engine::Image& ribbon = Tinted(ready, "Ribbon", {410.0f, 110.0f, 1100.0f, 380.0f}, kAccent,
                                 ArtSprite("UI/Game", "ready_banner"));
  CentrePivot(ribbon.gameObject());
  ribbon.raycastTarget = false;
  c._readyPanelText = &ui::Label(ribbon.gameObject(), "Text", {150.0f, 120.0f, 800.0f, 180.0f}, 80);
  ready.SetActive(false);

  // The ready animation: the ribbon drops in, holds, and the panel goes when the meal starts.
  auto clip = std::make_shared<engine::AnimationClip>("ReadyPanel");
  clip->Key("ReadyPanel/Ribbon", engine::AnimatedProperty::ScaleX, 0.0f, 0.2f)
      .Key("ReadyPanel/Ribbon", engine::AnimatedProperty::ScaleX, 0.35f, 1.0f)
      .Key("ReadyPanel/Ribbon", engine::AnimatedProperty::ScaleY, 0.0f, 0.2f)
      .Key("ReadyPanel/Ribbon", engine::AnimatedProperty::ScaleY, 0.35f, 1.0f)
      .Key("ReadyPanel/Ribbon", engine::AnimatedProperty::Alpha, 1.9f, 1.0f)
      .Key("ReadyPanel/Ribbon", engine::AnimatedProperty::Alpha, 2.25f, 0.0f)
      .Key("ReadyPanel", engine::AnimatedProperty::Active, 2.25f, 1.0f)
      .Key("ReadyPanel", engine::AnimatedProperty::Active, 2.3f, 0.0f);
  engine::Animator& animator = root.AddComponent<engine::Animator>();
  animator.AddState("Idle", nullptr);
  animator.AddState("ReadyPanel", clip);
}

void BuildEat(engine::GameObject& root, GamePlayUIController& c) {
  engine::GameObject& eat = ui::Fill(root, "EatPanel");
  engine::Image& clock =
      Tinted(eat, "Clock", {240.0f, 40.0f, 300.0f, 124.0f}, ui::kCream, ArtSprite("UI/Game", "clock_badge"));
  clock.raycastTarget = false;
  c._djs = &ui::Label(clock.gameObject(), "Text", {100.0f, 0.0f, 180.0f, 124.0f}, 56);
  engine::Image& trials = Tinted(eat, "Trials", {240.0f, 180.0f, 480.0f, 124.0f}, ui::kCream,
                                 ArtSprite("UI/Game", "trials_badge"));
  trials.raycastTarget = false;
  c._sytscs = &ui::Label(trials.gameObject(), "Text", {90.0f, 0.0f, 370.0f, 124.0f}, 34);

  // The side-dish button with its faces: the current language's, and its used-up one.
  engine::Button& dish = ui::PictureButton(eat, "Button_XiaoCai", {1620.0f, 800.0f, 240.0f, 240.0f}, nullptr);
  c._eatXiaoCai = &dish;
  struct Face {
    const char* name;
    const char* sprite;
    const char* caption;
    engine::Ref<engine::GameObject>* field;
  };
  const Face faces[] = {
      {"JH_CN", "dish_button_cn", "吃小菜", &c.buttonJHCN},
      {"JH_JP", "dish_button_jp", "おかず", &c.buttonJHJP},
      {"W_CN", "dish_button_done_cn", "吃完了", &c.buttonWCN},
      {"W_JP", "dish_button_done_jp", "完食", &c.buttonWJP},
  };
  for (const Face& face : faces) {
    engine::Image& picture = Tinted(dish.gameObject(), face.name, {0.0f, 0.0f, 240.0f, 240.0f}, kAccent,
                                    ArtSprite("UI/Game", face.sprite));
    picture.raycastTarget = false;
    if (picture.sprite) {
      picture.color = engine::Color::White();
    } else {
      ui::Label(picture.gameObject(), "Text", {0.0f, 0.0f, 240.0f, 240.0f}, 52);
      picture.gameObject().FindChild("Text")->GetComponent<engine::Text>()->text = face.caption;
    }
    picture.gameObject().SetActive(false);
    *face.field = &picture.gameObject();
  }
  // The used-up faces lie over the fresh ones.
  c._buttonTeach = &RoundButton(eat, "Button_Teach", {1690.0f, 40.0f, 130.0f, 130.0f}, "teach", "UI/Game");
  eat.SetActive(false);
}

// The pause card's picture carries its ribbon, the two sound rows' bands and room for the
// buttons; the controls go where it draws them (centres in the card: title (500, 96), resume
// (900, 90), rows at y 360 and 510 with the mute switch at x 170 and the slider at x 560,
// buttons at y 690, x 280 and 720).
void BuildPause(engine::GameObject& root, GamePlayUIController& c) {
  engine::GameObject& pause = Screen(root, "PausePanel");
  engine::Image& bk = Panel(pause, "BKImage", {460.0f, 200.0f, 1000.0f, 800.0f}, "pause_panel");
  engine::GameObject& body = bk.gameObject();
  // Over the card's ribbon, so drawn after the card.
  engine::GameObject& title = ui::Box(pause, "Title", {710.0f, 248.0f, 500.0f, 96.0f});
  c._pauseTitel = &ui::Label(title, "Text", {0.0f, 0.0f, 500.0f, 96.0f}, 60);
  RoundButton(title, "Button_ReturnGame", {580.0f, -28.0f, 140.0f, 140.0f}, "play");

  const struct {
    const char* label;
    const char* icon;
    float y;
    engine::Ref<engine::Slider>* slider;
    engine::Ref<engine::Button>* mute;
    engine::Ref<engine::Image>* off;
  } rows[] = {
      {"SFX", "sfx", 360.0f, &c._sliderSFX, &c._buttonSFX, &c._buttonSFXOffImage},
      {"BGM", "bgm", 510.0f, &c._sliderBGM, &c._buttonBGM, &c._buttonBGMOffImage},
  };
  for (const auto& row : rows) {
    engine::Button& mute = RoundButton(body, std::string("Button_") + row.label,
                                       {100.0f, row.y - 70.0f, 140.0f, 140.0f}, row.icon);
    *row.mute = &mute;
    engine::Image& off = Tinted(mute.gameObject(), "Off", {15.0f, 15.0f, 110.0f, 110.0f}, kDanger,
                                ArtSprite("UI/Common", "mute_mark"));
    if (off.sprite) off.color = engine::Color::White();
    off.raycastTarget = false;
    off.gameObject().SetActive(false);
    *row.off = &off;
    engine::Slider& slider =
        SliderBox(body, std::string("Slider_") + row.label, {280.0f, row.y - 26.0f, 560.0f, 52.0f});
    *row.slider = &slider;
  }
  engine::GameObject& buttons = ui::Box(body, "Button", {0.0f, 632.0f, 1000.0f, 116.0f});
  engine::Text* caption = nullptr;
  CaptionButton(buttons, "Button_RestartGame", {130.0f, 0.0f, 300.0f, 116.0f}, "btn_green_small", kOk,
                &caption, 40);
  c._pauseRestartGame = caption;
  CaptionButton(buttons, "Button_ExitLevel", {570.0f, 0.0f, 300.0f, 116.0f}, "btn_red_small", kDanger,
                &caption, 40);
  c._pauseExitLevel = caption;
}

// The win and failed panels: a title ribbon with the level's name, a heading, the message and two
// buttons under "BK/NR/Button". The card's picture (panel art) draws its bowl at y 250-500: the
// texts sit on the ribbon and under the bowl, the buttons at the foot of the card. Returns
// "BK/NR", with the title in it.
engine::GameObject& BuildResult(engine::GameObject& root, const char* name, const char* sprite,
                                engine::Ref<engine::Text>& title) {
  engine::GameObject& screen = Screen(root, name);
  engine::Image& bk = Panel(screen, "BK", {460.0f, 120.0f, 1000.0f, 840.0f}, sprite);
  CentrePivot(bk.gameObject());
  bk.gameObject().transform().SetLocalScale({0.3f, 0.3f, 1.0f});  // pops in to full size
  engine::GameObject& nr = ui::Box(bk.gameObject(), "NR", {0.0f, 0.0f, 1000.0f, 840.0f});
  title = &ui::Label(nr, "Title", {240.0f, 110.0f, 520.0f, 100.0f}, 60);
  return nr;
}

// The way on from a result card, beside its level-list button.
struct WayOn {
  const char* name = nullptr;
  const char* style = nullptr;
  engine::Color color;
  engine::Ref<engine::Text>& caption;
};

// A result card's two buttons: the level list at the left, the way on at the right.
void ResultButtons(engine::GameObject& nr, engine::Ref<engine::Text>& levelList, const WayOn& wayOn) {
  engine::GameObject& buttons = ui::Box(nr, "Button", {0.0f, 625.0f, 1000.0f, 200.0f});
  engine::Text* caption = nullptr;
  CaptionButton(buttons, "Button_SelectLevel", {90.0f, 30.0f, 380.0f, 140.0f}, "btn_cream", ui::kCream,
                &caption);
  levelList = caption;
  CaptionButton(buttons, wayOn.name, {530.0f, 30.0f, 380.0f, 140.0f}, wayOn.style, wayOn.color, &caption);
  wayOn.caption = caption;
}

void BuildWin(engine::GameObject& root, GamePlayUIController& c) {
  engine::GameObject& nr = BuildResult(root, "WinPanel", "win_panel", c._winTitel);
  engine::GameObject& win = *root.FindChild("WinPanel");
  engine::Image& glow =
      Tinted(win, "GG", {860.0f, 100.0f, 200.0f, 200.0f}, engine::Color{1.0f, 0.9f, 0.5f, 0.35f},
             ArtSprite("UI/GamePanels", "win_rays"));
  glow.raycastTarget = false;
  CentrePivot(glow.gameObject());
  glow.gameObject().SetSiblingIndex(0);  // behind the panel
  c._winNR = &ui::Label(nr, "Text", {70.0f, 545.0f, 860.0f, 80.0f}, 48);
  ResultButtons(nr, c._winSelectLevel, {"Button_NextLevel", "btn_orange", kAccent, c._winNextLevel});
}

void BuildFailed(engine::GameObject& root, GamePlayUIController& c) {
  engine::GameObject& nr = BuildResult(root, "FailedPanel", "failed_panel", c._failedTitel);
  // The heading and the reason under the picture, with room left above the buttons (from 655).
  c._failedBT = &ui::Label(nr, "Heading", {70.0f, 495.0f, 860.0f, 80.0f}, 64);
  c._failedBT->color = kDanger;
  c._failedYY = &ui::Label(nr, "Reason", {70.0f, 575.0f, 860.0f, 60.0f}, 40);
  ResultButtons(nr, c._failedSelectLevel, {"Button_RestartGame", "btn_green", kOk, c._failedRestartGame});
}

// One teaching page per language: a picture of the table with its rules, the rule line on the
// picture's caption strip (filled from the texts by the scene) and a close button.
void BuildTeach(engine::GameObject& root, GamePlayUIController& c) {
  struct Page {
    const char* name;
    const char* sprite;
    engine::Ref<engine::GameObject>* panel;
    engine::Ref<engine::Button>* close;
  };
  const Page pages[] = {
      {"TeachPanel_CN", "teach_cn", &c._teachPanelCN, &c._closeTeachButtonCN},
      {"TeachPanel_JP", "teach_jp", &c._teachPanelJP, &c._closeTeachButtonJP},
  };
  for (const Page& page : pages) {
    engine::GameObject& screen = Screen(root, page.name);
    engine::Image& picture = Tinted(screen, "Page", {310.0f, 160.0f, 1300.0f, 760.0f}, ui::kCream,
                                    ArtSprite("UI/Teach", page.sprite));
    if (picture.sprite) picture.color = engine::Color::White();
    ui::Label(picture.gameObject(), "Text", {50.0f, 550.0f, 1200.0f, 150.0f}, 40);
    *page.close =
        &RoundButton(picture.gameObject(), "Button_Close", {1180.0f, -20.0f, 140.0f, 140.0f}, "close");
    *page.panel = &screen;
  }
}

// The first level's tutorial line, on a pill that keeps to the text's length in either language,
// at the foot of the table, where it hides neither the diner's face nor the rice. It floats up
// and fades at the first bite.
void BuildTutorial(engine::GameObject& root) {
  engine::GameObject& line = ui::Box(root, "TutorialText", {360.0f, 960.0f, 1200.0f, 72.0f});
  CentrePivot(line);  // the pill grows and shrinks about the line's middle
  engine::Image& pill = line.AddComponent<engine::Image>();  // first, so it is drawn under the text
  pill.sprite = ArtSprite("UI/Game", "text_pill");
  pill.color = pill.sprite ? engine::Color::White() : ui::kCream;
  pill.raycastTarget = false;
  engine::Text& text = line.AddComponent<engine::Text>();
  text.fontSize = 32;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = ui::kInk;
  text.raycastTarget = false;
  TextBacking& backing = line.AddComponent<TextBacking>();
  backing.label = &text;
  backing.backing = &pill;
  line.SetActive(false);

  const float y = line.rectTransform()->anchoredPosition.y;
  auto up = std::make_shared<engine::AnimationClip>("TTT_UP");
  up->Key("", engine::AnimatedProperty::AnchoredY, 0.0f, y)
      .Key("", engine::AnimatedProperty::AnchoredY, 0.6f, y + 140.0f)
      .Key("", engine::AnimatedProperty::Alpha, 0.0f, 1.0f)
      .Key("", engine::AnimatedProperty::Alpha, 0.6f, 0.0f);
  engine::Animator& animator = line.AddComponent<engine::Animator>();
  animator.AddState("Idle", nullptr);
  animator.AddState("TTT_UP", up);
}

void BuildReadout(engine::GameObject& root) {
  engine::GameObject& holder = ui::Box(root, "TestInformation", {1340.0f, 250.0f, 560.0f, 230.0f});
  TestInformation& readout = holder.AddComponent<TestInformation>();
  engine::Image& panel =
      Tinted(holder, "Panel", {0.0f, 0.0f, 560.0f, 230.0f}, engine::Color{0.1f, 0.08f, 0.06f, 0.7f});
  panel.raycastTarget = false;
  const engine::Color light{1.0f, 0.96f, 0.86f, 1.0f};
  const struct {
    const char* name;
    engine::Ref<engine::Text>* field;
  } lines[] = {{"PlayerState", &readout._playerState},
               {"YunTanValue", &readout._yunTanValue},
               {"CurrentComplateGameValue", &readout._currentComplateGameValue},
               {"MaxComplateGameValue", &readout._maxComplateGameValue}};
  float y = 10.0f;
  for (const auto& line : lines) {
    engine::Text& name = ui::Label(panel.gameObject(), std::string(line.name) + "_Name",
                                   {16.0f, y, 340.0f, 50.0f}, 24, TextAnchor::MiddleLeft);
    name.text = line.name;
    name.color = light;
    engine::Text& value =
        ui::Label(panel.gameObject(), line.name, {360.0f, y, 184.0f, 50.0f}, 24, TextAnchor::MiddleRight);
    value.color = light;
    *line.field = &value;
    y += 52.0f;
  }
  readout.panel = &panel.gameObject();
  panel.gameObject().SetActive(false);
}

}  // namespace

engine::Prefab GamePlayUIPrefab() {
  return {"GamePlayUI", [](engine::GameObject& root) {
            engine::RectTransform& rt = root.AddRectTransform();
            rt.anchorMin = {0.0f, 0.0f};
            rt.anchorMax = {1.0f, 1.0f};
            rt.sizeDelta = {0.0f, 0.0f};
            root.AddComponent<engine::Canvas>().sortingOrder = 10;
            GamePlayUIController& c = root.AddComponent<GamePlayUIController>();
            BuildReady(root, c);
            BuildEat(root, c);
            engine::GameObject& corner =
                ui::Box(root, "Button", {1840.0f - 130.0f - 160.0f, 40.0f, 130.0f, 130.0f});
            RoundButton(corner, "Button_Pause", {0.0f, 0.0f, 130.0f, 130.0f}, "pause", "UI/Game");
            // In court the top of the screen is the plea card's (to x 1740, y 326) with its
            // count-down badge in the corner (to y 250), and the games' board (x 240 to 1680):
            // the pause button steps to the right edge, under the badge and beside the board.
            c.pauseCorner = corner;
            c.pausePlaceInCourt = {1765.0f, -280.0f};
            BuildTutorial(root);
            BuildPause(root, c);
            BuildWin(root, c);
            BuildFailed(root, c);
            BuildTeach(root, c);
            BuildReadout(root);
          }};
}

}  // namespace scenes
