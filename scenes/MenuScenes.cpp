#include "scenes/MenuScenes.h"

#include <array>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Api.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/DataManagerPrefab.h"
#include "scenes/PublisherPlacements.h"
#include "scenes/UiKit.h"
#include "screens/DissolveEffect.h"
#include "screens/LanguageSprite.h"
#include "screens/LanguageTexts.h"
#include "screens/LoadManager.h"
#include "screens/MenuNavigator.h"
#include "screens/MianMenuManager.h"
#include "screens/SLPanel.h"
#include "screens/UIDrift.h"
#include "screens/UITimeScaleIndependentRotator.h"
#include "session/GameTables.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::TextAnchor;
using ui::Sprite;

constexpr const char* kMenuArt = "UI/Menu";
constexpr const char* kMenuBackground = "UI/MenuBackground";
constexpr const char* kTeachArt = "UI/Teach";
// The loading screen's own pages: the background alone (an opaque JPEG, quick to read) and the
// emblem, spinner and titles; it needs no other to show its first frame.
constexpr const char* kLoadArt = "UI/Load";
constexpr const char* kLoadBackground = "UI/LoadBackground";
constexpr const char* kLoadBackgroundSmall = "UI/LoadBackgroundSmall";
constexpr const char* kLoadSpinner = "UI/LoadSpinner";
// The rows of the texts table the menu shows, and the font sizes of the menu's labels: what the
// loading screen renders glyphs for ahead of the menu's first frame. The start page's sizes come
// last: when the glyph pages can't hold them all, the first cleared are the panels' (opened later).
constexpr const char* kCommonArt = "UI/Common";
constexpr const char* kPanelArt = "UI/Panels";

void AddCamera(engine::Scene& scene) {
  GameObject& camera = scene.CreateRoot("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  camera.AddComponent<engine::Camera>().backgroundColor = {0.98f, 0.90f, 0.78f, 1.0f};
}

// A menu text that the scene fills at build time from the table (the JP counterparts of the
// CN-only captions).
void FillFromTable(engine::Text& label, const GameTables& tables, const char* key, bool japanese) {
  if (const UILanguageData* row = tables.uiLanguage.Find("主界面", key))
    label.text = japanese ? row->JP : row->CN;
}

// A wide button of the common set ("orange", "green", "cream", "red"; small or not) with its
// label on the face.
engine::Button& WideButton(GameObject& parent, const std::string& name, engine::Vector2 topLeft,
                           const char* colour, bool small, engine::Text** label) {
  Rect rect = small ? Rect{topLeft.x, topLeft.y, 300.0f, 116.0f} : Rect{topLeft.x, topLeft.y, 400.0f, 140.0f};
  std::string sprite = std::string("btn_") + colour + (small ? "_small" : "") + "_normal";
  engine::Button& button = ui::PictureButton(parent, name, rect, Sprite(kCommonArt, sprite));
  engine::Text& text = small ? ui::Label(button.gameObject(), "Text", {25.0f, 17.0f, 250.0f, 70.0f}, 40)
                             : ui::Label(button.gameObject(), "Text", {30.0f, 19.0f, 340.0f, 90.0f}, 48);
  if (label != nullptr) *label = &text;
  return button;
}

engine::Button& MenuRoundButton(GameObject& parent, const std::string& name, engine::Vector2 topLeft,
                                const char* icon) {
  return ui::PictureButton(parent, name, {topLeft.x, topLeft.y, 140.0f, 140.0f},
                           Sprite(kCommonArt, std::string("btn_round_") + icon + "_normal"));
}

// A card centred over a dimmed screen, hidden until opened; the dim catches presses outside it.
GameObject& Panel(GameObject& canvas, const std::string& name, const char* card, Rect rect) {
  GameObject& shade = ui::Fill(canvas, name);
  shade.AddComponent<engine::Image>().color = {0.16f, 0.10f, 0.06f, 0.55f};
  ui::Picture(shade, "BK", rect, Sprite(kPanelArt, card));
  shade.SetActive(false);
  return shade;
}

// A title banner across the top edge of a card; returns its label.
engine::Text& Ribbon(GameObject& parent, const char* colour, engine::Vector2 topLeft) {
  engine::Image& ribbon = ui::Picture(parent, "Ribbon", {topLeft.x, topLeft.y, 770.0f, 160.0f},
                                      Sprite(kCommonArt, std::string("ribbon_") + colour));
  ribbon.raycastTarget = false;
  engine::Text& title = ui::Label(ribbon.gameObject(), "Title", {135.0f, 18.0f, 500.0f, 96.0f}, 60);
  title.color = ui::kCream;
  return title;
}

struct VolumeRow {
  engine::Slider* slider = nullptr;
  engine::Button* mute = nullptr;
  engine::Image* offMark = nullptr;
};

// A row of the settings card: the kind's round button as its mute switch with the mark shown
// while muted, and the volume slider (0..1).
VolumeRow Volume(GameObject& card, const std::string& name, float y, const char* icon) {
  VolumeRow row;
  GameObject& box = ui::Box(card, name, {120.0f, y, 800.0f, 140.0f});
  row.mute = &MenuRoundButton(box, "Button_Mute", {0.0f, 0.0f}, icon);
  row.offMark = &ui::Picture(row.mute->gameObject(), "Off", {15.0f, 15.0f, 110.0f, 110.0f},
                             Sprite(kCommonArt, "mute_mark"));
  row.offMark->raycastTarget = false;
  GameObject& sliderObject = ui::Box(box, "Slider", {200.0f, 44.0f, 560.0f, 52.0f});
  ui::Picture(sliderObject, "Background", {0.0f, 0.0f, 560.0f, 52.0f}, Sprite(kCommonArt, "slider_track"));
  GameObject& fillArea = ui::Box(sliderObject, "Fill Area", {0.0f, 0.0f, 560.0f, 52.0f});
  GameObject& fill = fillArea.CreateChild("Fill");
  fill.AddRectTransform() = {.anchorMin = {0.0f, 0.0f}, .anchorMax = {0.0f, 1.0f}, .sizeDelta = {0.0f, 0.0f}};
  engine::Image& fillImage = fill.AddComponent<engine::Image>();
  fillImage.sprite = Sprite(kCommonArt, "slider_fill");
  fillImage.raycastTarget = false;
  GameObject& handleArea = ui::Box(sliderObject, "Handle Slide Area", {0.0f, 0.0f, 560.0f, 52.0f});
  GameObject& handle = handleArea.CreateChild("Handle");
  handle.AddRectTransform() = {
      .anchorMin = {0.0f, 0.0f}, .anchorMax = {0.0f, 1.0f}, .sizeDelta = {96.0f, 44.0f}};
  handle.AddComponent<engine::Image>().sprite = Sprite(kCommonArt, "slider_handle");
  row.slider = &sliderObject.AddComponent<engine::Slider>();
  row.slider->fillRect = fill;
  row.slider->handleRect = handle;
  return row;
}

constexpr std::array<const char*, 3> kCheers{"like", "coin", "fav"};

// The triple-action animation: like, coin and favourite light up one after another over the
// long press; its rest state puts them out again.
std::shared_ptr<engine::AnimationClip> TripleActionClip(bool rest) {
  auto clip = std::make_shared<engine::AnimationClip>(rest ? "New State" : "三连动画", false);
  for (std::size_t i = 0; i < kCheers.size(); ++i) {
    std::string path = std::string("Cheer_") + kCheers[i] + "/On";
    if (rest) {
      clip->Key(path, engine::AnimatedProperty::Alpha, 0.0f, 0.0f);
      continue;
    }
    float start = 0.3f * static_cast<float>(i);
    clip->Key(path, engine::AnimatedProperty::Alpha, 0.0f, 0.0f);
    clip->Key(path, engine::AnimatedProperty::Alpha, start, 0.0f);
    clip->Key(path, engine::AnimatedProperty::Alpha, start + 0.3f, 1.0f);
  }
  return clip;
}

}  // namespace

// The loading screen's background drawn at the screen's own scale: on a screen up to 720 pixels
// high (the window a launch opens) the picture made at 1280 × 720, else the full one. Its first
// frame must read, upload and draw that picture, and the small one costs less than half of the
// full one's pixels to do so; drawn at the scale it was made for, it looks the same.
const char* LoadBackgroundFor(int screenHeight) {
  constexpr int kSmallScreen = 720;
  return screenHeight > 0 && screenHeight <= kSmallScreen ? kLoadBackgroundSmall : kLoadBackground;
}

std::vector<std::string> LoadScenePictures(int screenHeight) {
  return {LoadBackgroundFor(screenHeight), kLoadSpinner, kLoadArt};
}

std::vector<std::string> LoadSceneFirstFramePictures(int screenHeight) {
  return {LoadBackgroundFor(screenHeight), kLoadSpinner};
}

std::vector<std::string> MainScenePictures() {
  return {kMenuBackground, kMenuArt, kCommonArt, "UI/Publisher"};
}

void BuildLoadScene(engine::Scene& scene, GameTables& tables) {
  AddCamera(scene);
  scene.AdoptRoot(engine::BuildPrefab(DataManagerPrefab(tables)));
  GameObject& canvas = ui::CanvasRoot(scene, "Canvas");
  ui::Picture(canvas, "Background", {0.0f, 0.0f, 1920.0f, 1080.0f},
              Sprite(LoadBackgroundFor(engine::Engine::Get().screen().height()), "background"));
  engine::Image& image1 =
      ui::Picture(canvas, "Image1", {580.0f, 60.0f, 760.0f, 620.0f}, Sprite(kLoadArt, "splash"));
  engine::Image& image2 = ui::Picture(canvas, "Image2", {560.0f, 680.0f, 800.0f, 284.0f}, nullptr);
  image2.preserveAspect = true;
  image2.color = engine::Color::White();
  auto& title = image2.gameObject().AddComponent<LanguageSprite>();
  title.spriteCN = Sprite(kLoadArt, "title_cn");
  title.spriteJP = Sprite(kLoadArt, "title_jp");
  for (engine::Image* image : {&image1, &image2}) image->color.a = 0.0f;  // they fade in
  // The emblem's bowl is eaten away from the bottom while the game loads.
  image1.material = engine::Material::Create(engine::Shader::Dissolve);
  auto& eaten = image1.gameObject().AddComponent<DissolveEffect>();
  eaten.dissolveMaterial = image1.material;
  eaten.dissolveSpeed = 0.45f;
  engine::Image& spinner =
      ui::Picture(canvas, "Spinner", {1690.0f, 850.0f, 180.0f, 180.0f}, Sprite(kLoadSpinner, "spinner"));
  // Spins about its centre.
  spinner.gameObject().rectTransform()->pivot = {0.5f, 0.5f};
  spinner.gameObject().rectTransform()->anchoredPosition = {1780.0f, -940.0f};
  spinner.gameObject().AddComponent<UITimeScaleIndependentRotator>().rotationSpeed = 240.0f;
  auto& load = canvas.AddComponent<LoadManager>();
  load.image1 = image1;
  load.image2 = image2;
  load.warmUp = TextWarmUp::Read();
  load.menuPictures = MainScenePictures();
}

void BuildMainScene(engine::Scene& scene, GameTables& tables) {
  AddCamera(scene);
  scene.AdoptRoot(engine::BuildPrefab(DataManagerPrefab(tables)));

  GameObject& root = scene.CreateRoot("MainMenu");
  auto& menu = root.AddComponent<MianMenuManager>();
  auto& nav = root.AddComponent<MenuNavigator>();
  menu.sodata = &tables.uiLanguage;
  GameObject& canvas = ui::CanvasChild(root, "Canvas");
  ui::Picture(canvas, "Background", {0.0f, 0.0f, 1920.0f, 1080.0f}, Sprite(kMenuBackground, "menu_bg"));

  // Start page, on the left of the table: the title, the big start button, three small ones, exit.
  GameObject& startPage = ui::Fill(canvas, "Button");
  engine::Image& title = ui::Picture(startPage, "Title", {70.0f, 40.0f, 1000.0f, 355.0f}, nullptr);
  title.preserveAspect = true;
  title.raycastTarget = false;
  title.color = engine::Color::White();
  auto& titleArt = title.gameObject().AddComponent<LanguageSprite>();
  titleArt.spriteCN = Sprite(kMenuArt, "title_cn");
  titleArt.spriteJP = Sprite(kMenuArt, "title_jp");
  GameObject& mainButtons = ui::Box(startPage, "1", {0.0f, 0.0f, 1920.0f, 1080.0f});
  engine::Button& start = ui::PictureButton(mainButtons, "Button_Start", {290.0f, 420.0f, 560.0f, 190.0f},
                                            Sprite(kMenuArt, "btn_start_normal"));
  auto& sink = start.gameObject().AddComponent<UIDrift>();
  sink.driftDistance = 10.0f;
  sink.duration = 0.1f;
  menu._gamePlay = ui::Label(start.gameObject(), "Text", {120.0f, 30.0f, 410.0f, 110.0f}, 72);
  menu._gamePlay->color = ui::kCream;

  // Three smaller buttons; in CN each caption is the manager's label, in JP its counterpart.
  struct SmallButton {
    const char* name;
    const char* key;
    engine::Ref<engine::Text>* cnCaption;
    engine::Ref<GameObject>* jpCaption;
    float x;
  };
  const std::array<SmallButton, 3> small{{
      {"Button_Setting", "设置按钮", &menu._setting, &menu.buttonSJP, 100.0f},
      {"Button_Teach", "教学按钮", &menu._teaching, &menu.buttonGJP, 420.0f},
      {"Button_SL", "三连按钮", &menu._sl, &menu.buttonBJP, 740.0f},
  }};
  std::array<engine::Button*, 3> smallButtons{};
  for (std::size_t i = 0; i < small.size(); ++i) {
    engine::Text* cn = nullptr;
    engine::Button& b = WideButton(mainButtons, small[i].name, {small[i].x, 660.0f}, "cream", true, &cn);
    *small[i].cnCaption = *cn;
    engine::Text& jp = ui::Label(b.gameObject(), "Text_JP", {25.0f, 17.0f, 250.0f, 70.0f}, 40);
    jp.language = engine::TextLanguage::Japanese;
    FillFromTable(jp, tables, small[i].key, true);
    jp.gameObject().SetActive(false);
    *small[i].jpCaption = jp.gameObject();
    smallButtons[i] = &b;
  }
  GameObject& exitGroup = ui::Box(startPage, "2", {0.0f, 0.0f, 1920.0f, 1080.0f});
  GameObject& exitBox = ui::Box(exitGroup, "Exit", {420.0f, 820.0f, 300.0f, 116.0f});
  engine::Text* exitLabel = nullptr;
  WideButton(exitBox, "Button_Exit", {0.0f, 0.0f}, "red", true, &exitLabel);
  menu._exit = *exitLabel;
  menu._exit->color = ui::kCream;

  // Level list: six cards on a big card; the last one hidden until it opens.
  GameObject& levelPanel = ui::Fill(canvas, "LevelPanel");
  ui::Picture(levelPanel, "BK", {280.0f, 180.0f, 1360.0f, 840.0f}, Sprite(kPanelArt, "panel_large"));
  menu._levelSeceltTetil = Ribbon(levelPanel, "orange", {575.0f, 90.0f});
  GameObject& levels = ui::Box(levelPanel, "Button_Level", {0.0f, 0.0f, 1920.0f, 1080.0f});
  for (std::size_t i = 0; i < MianMenuManager::kLevelNames.size(); ++i) {
    const std::string name = MianMenuManager::kLevelNames[i];
    float x = 496.0f + 336.0f * static_cast<float>(i % 3);
    float y = 270.0f + 370.0f * static_cast<float>(i / 3);
    GameObject& entry = ui::Box(levels, "Button_" + name, {x, y, 256.0f, 336.0f});
    engine::Button& button = ui::PictureButton(entry, "Button", {0.0f, 0.0f, 256.0f, 336.0f},
                                               Sprite(kMenuArt, "level_" + std::to_string(i + 1)));
    // In the middle of the card's name band (rows 298 to 384 of its 420).
    engine::Text& caption = ui::Label(button.gameObject(), "Text", {10.0f, 247.0f, 236.0f, 52.0f}, 38);
    caption.color = ui::kCream;
    // Over the button: it catches the pointer, so a locked level cannot be pressed.
    ui::Picture(entry, "Mask", {0.0f, 0.0f, 256.0f, 336.0f}, Sprite(kMenuArt, "level_lock"));
    if (name == "登仙") {
      menu.lastLevelEntry = entry;
      entry.SetActive(false);
    }
  }
  engine::Text* backLabel = nullptr;
  engine::Button& levelBack =
      WideButton(levelPanel, "Button_Back", {60.0f, 60.0f}, "cream", true, &backLabel);
  menu._levelSeceltEixt = *backLabel;
  levelPanel.SetActive(false);

  // Settings: language with the two flags between the arrows, then the two sound rows.
  GameObject& settings = Panel(canvas, "SettingPanel", "panel_medium", {440.0f, 220.0f, 1040.0f, 720.0f});
  GameObject& settingsBK = *settings.FindChild("BK");
  menu._settingTetil = Ribbon(settingsBK, "gold", {135.0f, -80.0f});
  menu._settingLanuge = ui::Label(settingsBK, "Language", {120.0f, 100.0f, 800.0f, 70.0f}, 48);
  ui::Picture(settingsBK, "Flag_JP", {410.0f, 180.0f, 220.0f, 160.0f}, Sprite(kMenuArt, "flag_jp"))
      .raycastTarget = false;
  engine::Image& flagCN =
      ui::Picture(settingsBK, "Flag_CN", {410.0f, 180.0f, 220.0f, 160.0f}, Sprite(kMenuArt, "flag_cn"));
  flagCN.raycastTarget = false;
  menu._flagIconCN = flagCN.gameObject();
  menu._buttonLanguageL = ui::PictureButton(settingsBK, "Button_LanguageL", {250.0f, 190.0f, 120.0f, 140.0f},
                                            Sprite(kMenuArt, "arrow_left_normal"));
  menu._buttonLanguageR = ui::PictureButton(settingsBK, "Button_LanguageR", {670.0f, 190.0f, 120.0f, 140.0f},
                                            Sprite(kMenuArt, "arrow_right_normal"));
  VolumeRow sfx = Volume(settingsBK, "SFX", 370.0f, "sfx");
  VolumeRow bgm = Volume(settingsBK, "BGM", 520.0f, "bgm");
  menu._sliderSFX = *sfx.slider;
  menu._buttonSFX = *sfx.mute;
  menu._buttonSFXOffImage = *sfx.offMark;
  menu._sliderBGM = *bgm.slider;
  menu._buttonBGM = *bgm.mute;
  menu._buttonBGMOffImage = *bgm.offMark;
  engine::Button& settingsClose = MenuRoundButton(settingsBK, "Button_Close", {930.0f, -30.0f}, "close");
  AddHostRegistrations(settings, tables);

  // Teaching: the page of the current language on the big card.
  GameObject& teach = Panel(canvas, "TeachPanel", "panel_large", {280.0f, 150.0f, 1360.0f, 840.0f});
  GameObject& teachBK = *teach.FindChild("BK");
  menu._tPanel = teach;
  engine::Image& teachCN =
      ui::Picture(teachBK, "Teach_CN", {30.0f, 40.0f, 1300.0f, 760.0f}, Sprite(kTeachArt, "teach_cn"));
  engine::Image& teachJP =
      ui::Picture(teachBK, "Teach_JP", {30.0f, 40.0f, 1300.0f, 760.0f}, Sprite(kTeachArt, "teach_jp"));
  menu._tCN = teachCN.gameObject();
  menu._tJP = teachJP.gameObject();
  menu._tCN->SetActive(false);
  menu._tJP->SetActive(false);
  engine::Text& howTo = ui::Label(teachBK, "Text", {80.0f, 590.0f, 1200.0f, 150.0f}, 40);
  auto& howToText = teach.AddComponent<LanguageTexts>();
  howToText.sodata = &tables.uiLanguage;
  howToText.labels = {{howTo, "关卡_简单_教学", "游戏内"}};
  menu._teachDD = Ribbon(teachBK, "green", {295.0f, -90.0f});
  engine::Button& teachClose = MenuRoundButton(teachBK, "Button_Close", {1250.0f, -40.0f}, "close");
  engine::Ref<GameObject> guideRef(AddCourtGuide(teach, teachBK, tables));

  // Triple action: the caption, three cheers that light up, and the pad to hold.
  GameObject& triple = Panel(canvas, "SLPanel", "panel_medium", {440.0f, 220.0f, 1040.0f, 720.0f});
  GameObject& tripleBK = *triple.FindChild("BK");
  menu._slTitel = Ribbon(tripleBK, "red", {135.0f, -80.0f});
  menu._slText = ui::Label(tripleBK, "Text", {70.0f, 100.0f, 900.0f, 130.0f}, 34);
  GameObject& slHolder = ui::Box(tripleBK, "SL", {0.0f, 0.0f, 1040.0f, 720.0f});
  auto& animator = slHolder.AddComponent<engine::Animator>();
  animator.AddState("New State", TripleActionClip(true));
  animator.AddState("三连动画", TripleActionClip(false));
  animator.useUnscaledTime = true;
  for (std::size_t i = 0; i < kCheers.size(); ++i) {
    std::string cheer = kCheers[i];
    Rect at{160.0f + 270.0f * static_cast<float>(i), 240.0f, 180.0f, 180.0f};
    engine::Image& off =
        ui::Picture(slHolder, "Cheer_" + cheer, at, Sprite(kMenuArt, "sl_" + cheer + "_off"));
    off.raycastTarget = false;
    engine::Image& on = ui::Picture(off.gameObject(), "On", {0.0f, 0.0f, 180.0f, 180.0f},
                                    Sprite(kMenuArt, "sl_" + cheer + "_on"));
    on.raycastTarget = false;
    on.color.a = 0.0f;
  }
  engine::Image& slFace = ui::Picture(slHolder, "Button_SL", {400.0f, 440.0f, 240.0f, 240.0f},
                                      Sprite(kMenuArt, "sl_button_normal"));
  slFace.gameObject().AddComponent<SLPanel>();
  engine::Button& tripleClose = MenuRoundButton(tripleBK, "Button_Close", {930.0f, -30.0f}, "close");

  // The quit question.
  GameObject& quit = Panel(canvas, "QuitPanel", "panel_small", {510.0f, 260.0f, 900.0f, 560.0f});
  GameObject& quitBK = *quit.FindChild("BK");
  engine::Text& question = ui::Label(quitBK, "Text", {80.0f, 90.0f, 740.0f, 180.0f}, 56);
  engine::Text* yesText = nullptr;
  engine::Button& yes = WideButton(quitBK, "Button_Yes", {110.0f, 340.0f}, "red", true, &yesText);
  yesText->color = ui::kCream;
  engine::Text* noText = nullptr;
  engine::Button& no = WideButton(quitBK, "Button_No", {490.0f, 340.0f}, "green", true, &noText);
  noText->color = ui::kCream;
  auto& quitTexts = quit.AddComponent<LanguageTexts>();
  quitTexts.sodata = &tables.uiLanguage;
  quitTexts.labels = {{question, "退出确认"}, {*yesText, "确认按钮"}, {*noText, "取消按钮"}};

  AddPolicyPopUp(canvas, tables);
  nav.extras = AddExtras(scene, startPage, tables);

  // Page navigation. The back key closes each panel with its own close button.
  nav.startPage = startPage;
  nav.levelPanel = levelPanel;
  nav.quitQuestion = quit;
  GameObject& privacy = *canvas.FindChild("Splansh2024/poPre");
  nav.panels = {{privacy, privacy.FindChild("BK/Agree")->GetComponent<engine::Button>()},
                {quit, &no},
                {triple, &tripleClose},
                {guideRef, guideRef->FindChild("BK/Button_Close")->GetComponent<engine::Button>()},
                {teach, &teachClose},
                {settings, &settingsClose}};
  engine::Ref<MenuNavigator> navRef(nav);
  engine::Ref<MianMenuManager> menuRef(menu);
  start.onClick.AddListener([navRef] { navRef->OpenLevelList(); });
  levelBack.onClick.AddListener([navRef] { navRef->OpenStartPage(); });
  engine::Ref<GameObject> settingsRef(settings), teachRef(teach), tripleRef(triple), quitRef(quit);
  smallButtons[0]->onClick.AddListener([navRef, settingsRef] { navRef->Open(settingsRef); });
  smallButtons[1]->onClick.AddListener([menuRef] { menuRef->SetTPanel(); });
  smallButtons[2]->onClick.AddListener([navRef, tripleRef] { navRef->Open(tripleRef); });
  settingsClose.onClick.AddListener([navRef, settingsRef] { navRef->Close(settingsRef); });
  teachClose.onClick.AddListener([navRef, menuRef, teachRef, guideRef] {
    navRef->Close(teachRef);
    if (guideRef) guideRef->SetActive(false);
    menuRef->_tCN->SetActive(false);
    menuRef->_tJP->SetActive(false);
  });
  tripleClose.onClick.AddListener([navRef, tripleRef] { navRef->Close(tripleRef); });
  yes.onClick.AddListener([navRef] { navRef->Quit(); });
  no.onClick.AddListener([navRef, quitRef] { navRef->Close(quitRef); });
}

}  // namespace scenes
