#include "scenes/PublisherPlacements.h"

#include <string>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/AudioSystemManager.h"
#include "publisher/AdMore.h"
#include "publisher/EmailManager.h"
#include "publisher/GameName.h"
#include "publisher/HWZhuXiao.h"
#include "publisher/HostGate.h"
#include "publisher/MoreGameManager.h"
#include "publisher/OrvoEventByAnd.h"
#include "publisher/PolicyManager.h"
#include "publisher/RewardGate.h"
#include "publisher/Splansh2024.h"
#include "publisher/VideoBtn.h"
#include "scenes/UiKit.h"
#include "screens/LanguageTexts.h"
#include "screens/WhileActive.h"
#include "session/DataManager.h"
#include "session/GamePlayManager.h"
#include "session/GameTables.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Rect;

constexpr const char* kCommon = "UI/Common";
constexpr const char* kPanels = "UI/Panels";
constexpr const char* kArt = "UI/Publisher";

// Labels that follow the language, collected per screen.
struct Texts {
  LanguageTexts* component = nullptr;
  void Add(engine::Text& label, const std::string& key) { component->labels.push_back({label, key}); }
};

Texts TextsOn(GameObject& object, const GameTables& tables) {
  auto& texts = object.AddComponent<LanguageTexts>();
  texts.sodata = &tables.uiLanguage;
  return {&texts};
}

// A wide button's label spans it between these, in the button's box.
constexpr float kLabelLeft = 25.0f;
constexpr float kLabelRight = 275.0f;
// Where the video cover's sprite draws its padlock (tools/publisher_art.py, video_lock), and the
// room kept between it and the label.
constexpr Rect kPadlock{19.0f, 19.0f, 54.0f, 70.0f};
constexpr float kPadlockGap = 10.0f;

// Spreads a label across its parent's box from `left` to `right` (its height and top kept).
void PlaceAcross(const engine::Ref<GameObject>& label, float left, float right) {
  if (!label) return;
  engine::RectTransform* rt = label->rectTransform();
  if (rt == nullptr) return;
  rt->anchoredPosition.x = left;
  rt->sizeDelta.x = right - left;
}

// The buttons of these screens click as the menu's own do.
engine::Button& Clicking(engine::Button& button) {
  button.onClick.AddListener([] {
    DataManager* data = DataManager::Instance();
    if (data != nullptr && data->AudioSystemManager != nullptr)
      data->AudioSystemManager->PlaySFX("SFX_UI", "SFX_按钮通用");
  });
  return button;
}

engine::Button& Wide(GameObject& parent, const std::string& name, engine::Vector2 at, const char* colour,
                     Texts& texts, const char* key, bool light = false) {
  engine::Button& button =
      Clicking(ui::PictureButton(parent, name, {at.x, at.y, 300.0f, 116.0f},
                                 ui::Sprite(kCommon, std::string("btn_") + colour + "_small_normal")));
  engine::Text& label =
      ui::Label(button.gameObject(), "Text", {kLabelLeft, 17.0f, kLabelRight - kLabelLeft, 70.0f}, 36);
  if (light) label.color = ui::kCream;
  texts.Add(label, key);
  return button;
}

engine::Button& Round(GameObject& parent, const std::string& name, engine::Vector2 at, const char* icon) {
  return Clicking(ui::PictureButton(parent, name, {at.x, at.y, 140.0f, 140.0f},
                                    ui::Sprite(kCommon, std::string("btn_round_") + icon + "_normal")));
}

// A dimmed screen with a card; returns the card.
GameObject& Card(GameObject& screen, const char* card, Rect rect) {
  screen.AddComponent<engine::Image>().color = {0.16f, 0.10f, 0.06f, 0.55f};
  return ui::Picture(screen, "BK", rect, ui::Sprite(kPanels, card)).gameObject();
}

engine::Text& Title(GameObject& card, const char* colour, float x, Texts& texts, const char* key,
                    float y = -80.0f) {
  engine::Image& ribbon = ui::Picture(card, "Ribbon", {x, y, 770.0f, 160.0f},
                                      ui::Sprite(kCommon, std::string("ribbon_") + colour));
  ribbon.raycastTarget = false;
  engine::Text& title = ui::Label(ribbon.gameObject(), "Title", {135.0f, 18.0f, 500.0f, 96.0f}, 56);
  title.color = ui::kCream;
  texts.Add(title, key);
  return title;
}

void HideOnClick(engine::Button& button, GameObject& target) {
  engine::Ref<GameObject> ref(&target);
  button.onClick.AddListener([ref] {
    if (ref) ref->SetActive(false);
  });
}

// A small card in the middle that a tap anywhere closes.
GameObject& Toast(GameObject& parent, const std::string& name, Texts& texts, const char* key) {
  GameObject& screen = ui::Fill(parent, name);
  engine::Image& shade = screen.AddComponent<engine::Image>();
  shade.color = {0.0f, 0.0f, 0.0f, 0.3f};
  engine::Button& close = screen.AddComponent<engine::Button>();
  GameObject& card =
      ui::Picture(screen, "BK", {610.0f, 390.0f, 700.0f, 300.0f}, ui::Sprite(kPanels, "panel_small"))
          .gameObject();
  card.GetComponent<engine::Image>()->raycastTarget = false;
  texts.Add(ui::Label(card, "Text", {40.0f, 60.0f, 620.0f, 160.0f}, 56), key);
  HideOnClick(close, screen);
  screen.SetActive(false);
  return screen;
}

// A claim dialog with its double and single buttons.
GameObject& Claim(GameObject& parent, Texts& texts, const char* key) {
  GameObject& screen = ui::Fill(parent, "领取");
  GameObject& card = Card(screen, "panel_small", {510.0f, 260.0f, 900.0f, 560.0f});
  texts.Add(ui::Label(card, "Text", {60.0f, 90.0f, 780.0f, 160.0f}, 60), key);
  Wide(card, "双倍领取", {110.0f, 330.0f}, "orange", texts, "领取_双倍", true);
  Wide(card, "单倍领取", {490.0f, 330.0f}, "green", texts, "领取_单倍", true);
  screen.SetActive(false);
  return screen;
}

engine::Text& Counter(GameObject& parent, const std::string& name, Rect rect, const char* badge) {
  engine::Image& image = ui::Picture(parent, name, rect, ui::Sprite(kArt, badge));
  image.raycastTarget = false;
  return ui::Label(image.gameObject(), "Value", {110.0f, 17.0f, 180.0f, 70.0f}, 40);
}

// The home screen's card and its close button's place on it; the screens it opens lie over it.
constexpr Rect kHomeCard{440.0f, 220.0f, 1040.0f, 720.0f};
constexpr engine::Vector2 kHomeClose{930.0f, -30.0f};

void BuildHome(GameObject& root, AdMore& more, Texts& texts) {
  GameObject& home = ui::Fill(root, "主页");
  GameObject& card = Card(home, "panel_medium", kHomeCard);
  Title(card, "gold", 135.0f, texts, "福利_标题");
  GameObject& coins = ui::Box(card, "金币", {110.0f, 110.0f, 380.0f, 260.0f});
  more.金币Txt = Counter(coins, "Badge", {30.0f, 0.0f, 320.0f, 110.0f}, "coin_badge");
  Wide(coins, "金币激励", {40.0f, 130.0f}, "green", texts, "福利_金币激励", true);
  GameObject& stamina = ui::Box(card, "体力", {550.0f, 110.0f, 380.0f, 260.0f});
  more.体力Txt = Counter(stamina, "Badge", {30.0f, 0.0f, 320.0f, 110.0f}, "stamina_badge");
  Wide(stamina, "体力激励", {40.0f, 130.0f}, "green", texts, "福利_体力激励", true);
  struct Open {
    const char* name;
    const char* key;
    float x;
  };
  for (const Open& open : {Open{"签到", "福利_签到", 55.0f}, Open{"抽奖", "福利_抽奖", 370.0f},
                           Open{"体力", "福利_体力", 685.0f}}) {
    engine::Button& b =
        Wide(card, std::string("Button_") + open.name, {open.x, 450.0f}, "orange", texts, open.key, true);
    engine::Ref<GameObject> rootRef(&root);
    std::string target = open.name;
    b.onClick.AddListener([rootRef, target] {
      if (!rootRef) return;
      for (const auto& child : rootRef->children()) {
        if (child->name == target) child->SetActive(true);
      }
    });
  }
  HideOnClick(Round(card, "Button_Close", kHomeClose, "close"), home);
  home.SetActive(false);
}

void BuildSignIn(GameObject& root, Texts& texts) {
  GameObject& panel = ui::Fill(root, "签到");
  GameObject& card = Card(panel, "panel_large", {280.0f, 150.0f, 1360.0f, 840.0f});
  Title(card, "orange", 295.0f, texts, "签到_标题");
  GameObject& days = ui::Box(card, "主签到", {0.0f, 0.0f, 1360.0f, 840.0f});
  for (int i = 0; i < 7; ++i) {
    bool last = i == 6;
    float w = last ? 360.0f : 170.0f;
    float x = i < 4 ? 220.0f + 240.0f * static_cast<float>(i) : 280.0f + 240.0f * static_cast<float>(i - 4);
    float y = i < 4 ? 110.0f : 400.0f;
    GameObject& cell = ui::Box(days, "Day" + std::to_string(i + 1), {x, y, w, 220.0f});
    ui::PictureButton(cell, "guang", {-30.0f, -30.0f, w + 60.0f, 280.0f},
                      ui::Sprite(kArt, last ? "signin_glow_7" : "signin_glow"))
        .gameObject()
        .SetActive(false);
    engine::Image& face = ui::Picture(cell, "Card", {0.0f, 0.0f, w, 220.0f},
                                      ui::Sprite(kArt, last ? "signin_cell_7" : "signin_cell"));
    face.raycastTarget = false;
    engine::Text& day = ui::Label(face.gameObject(), "Day", {0.0f, 6.0f, w, 46.0f}, 28);
    day.color = ui::kCream;
    texts.Add(day, "签到_第" + std::to_string(i + 1) + "天");
    ui::Picture(face.gameObject(), "Coin", {w * 0.5f - 45.0f, 70.0f, 90.0f, 90.0f},
                ui::Sprite(kArt, "icon_coin"))
        .raycastTarget = false;
    ui::Label(face.gameObject(), "Prize", {0.0f, 160.0f, w, 50.0f}, 34).text =
        "+" + std::to_string(AdMore::k签到金币[static_cast<std::size_t>(i)]);
    engine::Image& stamp = ui::Picture(cell, "ylq", {w * 0.5f - 75.0f, 40.0f, 150.0f, 150.0f},
                                       ui::Sprite(kArt, "signin_claimed"));
    stamp.raycastTarget = false;
    stamp.gameObject().SetActive(false);
  }
  HideOnClick(Round(card, "Button_Close", {1250.0f, -40.0f}, "close"), panel);
  Claim(panel, texts, "签到_领取提示");
  Toast(panel, "签到成功", texts, "签到_成功");
  panel.SetActive(false);
}

void BuildWheel(GameObject& root, AdMore& more, Texts& texts) {
  GameObject& panel = ui::Fill(root, "抽奖");
  panel.AddComponent<engine::Image>().color = {0.16f, 0.10f, 0.06f, 0.7f};
  constexpr Rect kWheel{610.0f, 150.0f, 700.0f, 700.0f};
  GameObject& wheel = ui::Box(panel, "主抽奖", kWheel);
  ui::Picture(wheel, "Rim", {0.0f, 0.0f, 700.0f, 700.0f}, ui::Sprite("UI/PublisherWheel", "wheel_rim"))
      .raycastTarget = false;
  engine::Image& face = ui::Picture(wheel, "wheelVideo", {40.0f, 40.0f, 620.0f, 620.0f},
                                    ui::Sprite("UI/PublisherWheel", "wheel"));
  face.raycastTarget = false;
  engine::RectTransform& turn = *face.gameObject().rectTransform();
  turn.pivot = {0.5f, 0.5f};
  turn.anchoredPosition = {350.0f, -350.0f};
  ui::Picture(wheel, "Pointer", {290.0f, -40.0f, 120.0f, 170.0f}, ui::Sprite(kArt, "wheel_pointer"))
      .raycastTarget = false;
  ui::PictureButton(wheel, "领取", {255.0f, 255.0f, 190.0f, 190.0f}, ui::Sprite(kArt, "wheel_hub"));
  // The wheel leaves the home screen's card in view under its shade: its close button stands on
  // the home's, so only one shows.
  engine::Button& close = Round(
      wheel, "关闭", {kHomeCard.x + kHomeClose.x - kWheel.x, kHomeCard.y + kHomeClose.y - kWheel.y}, "close");
  HideOnClick(close, panel);
  engine::Text& prize = ui::Label(panel, "Text金币", {660.0f, 880.0f, 600.0f, 90.0f}, 56);
  prize.color = ui::kCream;
  // The coin word the prize is written with, in the player's language; never shown itself.
  engine::Text& unit = ui::Label(prize.gameObject(), "单位", {0.0f, 0.0f, 600.0f, 90.0f}, 56);
  texts.Add(unit, "抽奖_金币");
  unit.gameObject().SetActive(false);
  more.抽奖 = &panel;
  Claim(panel, texts, "抽奖_领取提示");
  Toast(panel, "领取成功", texts, "抽奖_成功");
  panel.SetActive(false);
}

void BuildStamina(GameObject& root, Texts& texts) {
  GameObject& panel = ui::Fill(root, "体力");
  GameObject& card = Card(panel, "panel_medium", kHomeCard);
  // First child of the card: the heading row, led by the stamina icon.
  GameObject& top = ui::Box(card, "Top", {120.0f, 110.0f, 800.0f, 140.0f});
  ui::Picture(top, "Icon", {0.0f, 10.0f, 120.0f, 120.0f}, ui::Sprite(kArt, "icon_stamina")).raycastTarget =
      false;
  texts.Add(ui::Label(top, "Text", {140.0f, 0.0f, 660.0f, 140.0f}, 36), "体力_说明");
  Title(card, "green", 135.0f, texts, "体力_标题");
  Wide(card, "视频体力", {170.0f, 400.0f}, "green", texts, "体力_免费", true);
  Wide(card, "金币体力", {570.0f, 400.0f}, "orange", texts, "体力_兑换", true);
  HideOnClick(Round(card, "Button_Close", kHomeClose, "close"), panel);
  Toast(panel, "获得体力", texts, "体力_获得");
  GameObject& broke = Toast(panel, "金币不足", texts, "体力_金币不足");
  Wide(*broke.FindChild("BK"), "金币激励", {200.0f, 170.0f}, "green", texts, "福利_金币激励", true);
  broke.FindChild("BK/Text")->rectTransform()->anchoredPosition.y += 40.0f;
  panel.SetActive(false);
}

}  // namespace

std::vector<MenuNavigator::Extra> AddExtras(engine::Scene& scene, engine::GameObject& startPage,
                                            const GameTables& tables) {
  GameObject& root = ui::CanvasRoot(scene, "AdMore", 40);
  AdMore& more = root.AddComponent<AdMore>();
  // The calendar does not pop up over the start page by itself: the menu is never blocked; the
  // extras button opens it.
  AdMore::onceGame = false;
  more.curve = engine::AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.5f);
  Texts texts = TextsOn(root, tables);
  BuildHome(root, more, texts);
  BuildSignIn(root, texts);
  BuildWheel(root, more, texts);
  BuildStamina(root, texts);

  Texts pageTexts = TextsOn(startPage, tables);
  engine::Button& open =
      Wide(startPage, "Button_Extras", {100.0f, 820.0f}, "orange", pageTexts, "福利按钮", true);
  ui::Picture(open.gameObject(), "Coin", {-30.0f, -20.0f, 90.0f, 90.0f}, ui::Sprite(kArt, "icon_coin"))
      .raycastTarget = false;
  open.onClick.AddListener([] {
    if (AdMore* extras = engine::FindObjectOfType<AdMore>()) extras->isShow(true);
  });
  // Top-most first: a screen's notes (a tap anywhere closes them) and claims (the plain prize),
  // then the screen with its close button; the home screen last.
  return {{"体力/金币不足", ""},      {"体力/获得体力", ""},        {"体力", "BK/Button_Close"},
          {"抽奖/领取成功", ""},      {"抽奖/领取", "BK/单倍领取"}, {"抽奖", "主抽奖/关闭"},
          {"签到/签到成功", ""},      {"签到/领取", "BK/单倍领取"}, {"签到", "BK/Button_Close"},
          {"主页", "BK/Button_Close"}};
}

void AddHostRegistrations(engine::GameObject& settingsPanel, const GameTables& tables) {
  Texts texts = TextsOn(settingsPanel, tables);
  // The game's name and the service mail: a footer at the bottom left, beside the row of buttons.
  engine::Text& name = ui::Label(settingsPanel, "GameName", {40.0f, 958.0f, 400.0f, 44.0f}, 28,
                                 engine::TextAnchor::MiddleLeft);
  name.color = ui::kCream;
  texts.Add(name, "设置_游戏名");
  name.gameObject().AddComponent<GameName>();
  GameObject& mailLine = ui::Box(settingsPanel, "Email", {40.0f, 1004.0f, 410.0f, 40.0f});
  engine::Text& mail =
      ui::Label(mailLine, "Text", {0.0f, 0.0f, 410.0f, 40.0f}, 24, engine::TextAnchor::MiddleLeft);
  mail.color = ui::kCream;
  texts.Add(mail, "设置_客服邮箱");
  mailLine.AddComponent<EmailManager>();
  GameObject& row = ui::Box(settingsPanel, "Publisher", {460.0f, 950.0f, 1000.0f, 116.0f});
  Wide(row, "MoreGame", {0.0f, 0.0f}, "cream", texts, "设置_更多游戏")
      .gameObject()
      .AddComponent<MoreGameManager>();
  Wide(row, "Policy", {340.0f, 0.0f}, "cream", texts, "设置_隐私政策")
      .gameObject()
      .AddComponent<PolicyManager>();
  engine::Button& erase = Wide(row, "ZhuXiao", {680.0f, 0.0f}, "red", texts, "设置_删除数据", true);
  erase.gameObject().AddComponent<HWZhuXiao>();
  // The host's event switch: its "-1" turns off data deletion where the store asks for that.
  // Only the host has the pages and the data they open: without one, the row is greyed and says so
  // at its right end.
  engine::Text& unavailable =
      ui::Label(row, "Unavailable", {1020.0f, 38.0f, 420.0f, 40.0f}, 28, engine::TextAnchor::MiddleLeft);
  unavailable.color = ui::kCream;
  texts.Add(unavailable, "仅手机版");
  unavailable.gameObject().SetActive(false);
  row.AddComponent<HostGate>();
  OrvoEventByAnd& relay = row.AddComponent<OrvoEventByAnd>();
  engine::Ref<GameObject> eraseRef(&erase.gameObject());
  relay.ue.AddListener([eraseRef] {
    if (eraseRef) eraseRef->SetActive(false);
  });
}

engine::GameObject& AddCourtGuide(engine::GameObject& teachPanel, engine::GameObject& teachCard,
                                  const GameTables& tables) {
  GameObject& guide = ui::Fill(teachPanel, "Guide");
  Texts texts = TextsOn(guide, tables);
  GameObject& card = Card(guide, "panel_large", {280.0f, 150.0f, 1360.0f, 840.0f});
  Title(card, "blue", 295.0f, texts, "攻略_标题", -90.0f);  // just over the teaching page's ribbon
  // One row per step of the court: the plea, then each mini-game with the hint the court shows.
  struct Row {
    const char* atlas;
    const char* icon;
    const char* key;
  };
  const Row rows[] = {{"Court/Cast", "gavel", "攻略_答辩"},      {"Court/QTE", "hint_drag_h", "攻略_左右"},
                      {"Court/QTE", "hint_drag_v", "攻略_上下"}, {"Court/QTE", "hint_tap", "攻略_连点"},
                      {"Court/QTE", "hint_circle", "攻略_转圈"}, {"Court/QTE", "cursor", "攻略_时机"}};
  float y = 110.0f;
  for (const Row& row : rows) {
    GameObject& line = ui::Box(card, row.key, {110.0f, y, 1140.0f, 100.0f});
    engine::Image& icon =
        ui::Picture(line, "Icon", {0.0f, 0.0f, 100.0f, 100.0f}, ui::Sprite(row.atlas, row.icon));
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    texts.Add(ui::Label(line, "Text", {120.0f, 0.0f, 1020.0f, 100.0f}, 36, engine::TextAnchor::MiddleLeft),
              row.key);
    y += 110.0f;
  }
  HideOnClick(Round(card, "Button_Close", {1250.0f, -40.0f}, "close"), guide);
  guide.SetActive(false);

  Texts buttonTexts = TextsOn(teachCard, tables);
  engine::Button& open =
      Wide(teachCard, "庭审攻略", {1010.0f, 770.0f}, "orange", buttonTexts, "攻略按钮", true);
  engine::Ref<GameObject> guideRef(&guide);
  engine::Ref<GameObject> openRef(&open.gameObject());
  open.onClick.AddListener([guideRef] {
    if (guideRef) guideRef->SetActive(true);
  });
  // The button hangs over the teaching card's foot, below the guide's card: it steps aside while
  // the guide is open, however the guide is closed.
  WhileActive& guideShows = guide.AddComponent<WhileActive>();
  guideShows.onEnable = [openRef] {
    if (openRef) openRef->SetActive(false);
  };
  guideShows.onDisable = [openRef] {
    if (openRef) openRef->SetActive(true);
  };
  // The watch-to-unlock badge: it covers the button (and catches its presses) until the video
  // was watched; the unlock is kept under the button's name.
  engine::Button& lock = ui::PictureButton(open.gameObject(), "VideoBtn", {0.0f, 0.0f, 300.0f, 116.0f},
                                           ui::Sprite(kArt, "video_lock"));
  ui::Picture(lock.gameObject(), "Video", {215.0f, -30.0f, 100.0f, 69.0f}, ui::Sprite(kArt, "video_badge"))
      .raycastTarget = false;
  // The cover's padlock, drawn at its left end; while the cover is on, the label takes the rest
  // of the button, centred there, so no language's first character sits under the padlock.
  ui::Box(lock.gameObject(), "Padlock", kPadlock);
  engine::Ref<GameObject> labelRef(open.gameObject().FindChild("Text"));
  WhileActive& locked = lock.gameObject().AddComponent<WhileActive>();
  locked.onEnable = [labelRef] {
    PlaceAcross(labelRef, kPadlock.x + kPadlock.width + kPadlockGap, kLabelRight);
  };
  locked.onDisable = [labelRef] { PlaceAcross(labelRef, kLabelLeft, kLabelRight); };
  engine::Text& unavailable = ui::Label(lock.gameObject(), "Unavailable", {0.0f, -44.0f, 300.0f, 40.0f}, 26);
  unavailable.color = ui::kInk;
  buttonTexts.component->labels.push_back({unavailable, "广告不可用", "游戏内"});
  unavailable.gameObject().SetActive(false);
  lock.gameObject().AddComponent<RewardGate>();
  lock.gameObject().AddComponent<VideoBtn>();
  return guide;
}

void AddPolicyPopUp(engine::GameObject& canvas, const GameTables& tables) {
  GameObject& holder = ui::Fill(canvas, "Splansh2024");
  holder.AddComponent<Splansh2024>();
  GameObject& pop = ui::Fill(holder, "poPre");
  Texts texts = TextsOn(pop, tables);
  GameObject& card = Card(pop, "panel_small", {510.0f, 260.0f, 900.0f, 560.0f});
  // Ten characters in Japanese: smaller than the other titles, so it stays on one line.
  Title(card, "blue", 65.0f, texts, "隐私_标题").fontSize = 48;
  texts.Add(ui::Label(card, "Text", {70.0f, 100.0f, 760.0f, 200.0f}, 36), "隐私_正文");
  engine::Button& policy = Wide(card, "Policy", {110.0f, 330.0f}, "cream", texts, "隐私_查看");
  policy.gameObject().AddComponent<PolicyManager>();
  // The full text is the host's page: without a host the button is greyed and says so under it.
  engine::Text& unavailable =
      ui::Label(policy.gameObject(), "Unavailable", {0.0f, 122.0f, 300.0f, 40.0f}, 26);
  unavailable.color = ui::kInk;
  texts.Add(unavailable, "仅手机版");
  unavailable.gameObject().SetActive(false);
  policy.gameObject().AddComponent<HostGate>();
  HideOnClick(Wide(card, "Agree", {490.0f, 330.0f}, "green", texts, "隐私_同意", true), pop);
  pop.SetActive(false);
}

// The extra-time button sits on the eating panel, so its pictures come from UI/Game with the rest
// of that panel's (one batch for all of them).
void AddTimeExtension(engine::GameObject& eatPanel, GamePlayManager& manager, const GameTables& tables) {
  engine::Button& button = ui::PictureButton(eatPanel, "Button_AddTime", {560.0f, 44.0f, 300.0f, 116.0f},
                                             ui::Sprite("UI/Game", "btn_green_small_normal"));
  engine::Image& badge = ui::Picture(button.gameObject(), "Video", {14.0f, 18.0f, 100.0f, 69.0f},
                                     ui::Sprite("UI/Game", "video_badge"));
  badge.raycastTarget = false;
  engine::Text& caption = ui::Label(button.gameObject(), "Text", {110.0f, 17.0f, 180.0f, 70.0f}, 40);
  caption.color = ui::kCream;
  caption.text = "+10";
  engine::Text& unavailable = ui::Label(button.gameObject(), "Unavailable", {310.0f, 30.0f, 200.0f, 40.0f},
                                        26, engine::TextAnchor::MiddleLeft);
  unavailable.color = ui::kInk;
  unavailable.gameObject().SetActive(false);
  auto& texts = button.gameObject().AddComponent<LanguageTexts>();
  texts.sodata = &tables.uiLanguage;
  texts.labels = {{caption, "加时按钮", "游戏内"}, {unavailable, "广告不可用", "游戏内"}};
  button.gameObject().AddComponent<RewardGate>();
  engine::Ref<GamePlayManager> target(&manager);
  button.onClick.AddListener([target] {
    if (target) target->ADDTime();
  });
}

}  // namespace scenes
