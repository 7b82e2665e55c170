#include "scenes/MenuScenes.h"

#include <array>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Api.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/DataManagerPrefab.h"
#include "scenes/UiKit.h"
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

constexpr const char* kLoadArt = "UI/Load";
constexpr const char* kMenuArt = "UI/Menu";
constexpr const char* kCommonArt = "UI/Common";

void AddCamera(engine::Scene& scene) {
  GameObject& camera = scene.CreateRoot("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  camera.AddComponent<engine::Camera>().backgroundColor = {0.98f, 0.90f, 0.78f, 1.0f};
}

// A menu text that the scene fills at build time from the table (texts that the menu manager
// does not fill: the JP counterparts of the CN-only captions, the quit question).
void FillFromTable(engine::Text& label, const GameTables& tables, const char* key, bool japanese) {
  if (const UILanguageData* row = tables.uiLanguage.Find("主界面", key))
    label.text = japanese ? row->JP : row->CN;
}

// A close mark in the top-right corner of a panel of `width`.
engine::Button& CloseButton(GameObject& panel, float width) {
  return ui::PictureButton(panel, "Button_Close", {width - 120.0f, 20.0f, 96.0f, 96.0f},
                           Sprite(kCommonArt, "close"));
}

// A titled panel centred on the canvas, hidden until opened.
GameObject& Panel(GameObject& canvas, const std::string& name, Rect rect) {
  GameObject& shade = ui::Fill(canvas, name);
  engine::Image& dim = shade.AddComponent<engine::Image>();  // catches presses outside the panel
  dim.color = {0.16f, 0.10f, 0.06f, 0.55f};
  ui::Picture(shade, "BK", rect, Sprite(kCommonArt, "panel"));
  shade.SetActive(false);
  return shade;
}

struct VolumeRow {
  engine::Slider* slider = nullptr;
  engine::Button* mute = nullptr;
  engine::Image* offMark = nullptr;
};

// A row of the settings panel: the kind's icon as its mute switch, the mark shown while muted,
// and the volume slider (0..1).
VolumeRow Volume(GameObject& panel, const std::string& name, float y, const char* icon) {
  VolumeRow row;
  GameObject& box = ui::Box(panel, name, {100.0f, y, 800.0f, 110.0f});
  row.mute = &ui::PictureButton(box, "Button_Mute", {0.0f, 0.0f, 110.0f, 110.0f}, Sprite(kMenuArt, icon));
  row.offMark = &ui::Picture(row.mute->gameObject(), "Off", {0.0f, 0.0f, 110.0f, 110.0f},
                             Sprite(kMenuArt, "mute_mark"));
  row.offMark->raycastTarget = false;
  GameObject& sliderObject = ui::Box(box, "Slider", {160.0f, 30.0f, 620.0f, 50.0f});
  ui::Picture(sliderObject, "Background", {0.0f, 0.0f, 620.0f, 50.0f}, Sprite(kMenuArt, "slider_track"));
  GameObject& fillArea = ui::Box(sliderObject, "Fill Area", {0.0f, 0.0f, 620.0f, 50.0f});
  GameObject& fill = fillArea.CreateChild("Fill");
  fill.AddRectTransform() = {.anchorMin = {0.0f, 0.0f}, .anchorMax = {0.0f, 1.0f}, .sizeDelta = {0.0f, 0.0f}};
  engine::Image& fillImage = fill.AddComponent<engine::Image>();
  fillImage.sprite = Sprite(kMenuArt, "slider_fill");
  fillImage.raycastTarget = false;
  GameObject& handleArea = ui::Box(sliderObject, "Handle Slide Area", {0.0f, 0.0f, 620.0f, 50.0f});
  GameObject& handle = handleArea.CreateChild("Handle");
  handle.AddRectTransform() = {
      .anchorMin = {0.0f, 0.0f}, .anchorMax = {0.0f, 1.0f}, .sizeDelta = {70.0f, 20.0f}};
  handle.AddComponent<engine::Image>().sprite = Sprite(kMenuArt, "slider_handle");
  row.slider = &sliderObject.AddComponent<engine::Slider>();
  row.slider->fillRect = fill;
  row.slider->handleRect = handle;
  return row;
}

// The triple-action animation: the three icons swell one after another over the long press.
std::shared_ptr<engine::AnimationClip> TripleActionClip() {
  auto clip = std::make_shared<engine::AnimationClip>("三连动画", false);
  const std::array<const char*, 3> icons{"Icon_1", "Icon_2", "Icon_3"};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    std::string path = std::string("Button_SL/") + icons[i];
    float start = 0.3f * static_cast<float>(i);
    for (auto property : {engine::AnimatedProperty::ScaleX, engine::AnimatedProperty::ScaleY}) {
      clip->Key(path, property, 0.0f, 1.0f);
      clip->Key(path, property, start, 1.0f);
      clip->Key(path, property, start + 0.2f, 1.35f);
      clip->Key(path, property, start + 0.4f, 1.15f);
    }
  }
  return clip;
}

}  // namespace

void BuildLoadScene(engine::Scene& scene, GameTables& tables) {
  AddCamera(scene);
  scene.AdoptRoot(engine::BuildPrefab(DataManagerPrefab(tables)));
  GameObject& canvas = ui::CanvasRoot(scene, "Canvas");
  ui::Picture(canvas, "Background", {0.0f, 0.0f, 1920.0f, 1080.0f}, Sprite(kLoadArt, "background"));
  engine::Image& image1 =
      ui::Picture(canvas, "Image1", {360.0f, 140.0f, 1200.0f, 620.0f}, Sprite(kLoadArt, "splash"));
  engine::Image& image2 = ui::Picture(canvas, "Image2", {560.0f, 760.0f, 800.0f, 200.0f}, nullptr);
  auto& title = image2.gameObject().AddComponent<LanguageSprite>();
  title.spriteCN = Sprite(kMenuArt, "title_cn");
  title.spriteJP = Sprite(kMenuArt, "title_jp");
  image2.preserveAspect = true;
  for (engine::Image* image : {&image1, &image2}) image->color.a = 0.0f;  // they fade in
  engine::Image& spinner =
      ui::Picture(canvas, "Spinner", {1740.0f, 900.0f, 120.0f, 120.0f}, Sprite(kLoadArt, "spinner"));
  // Spins about its centre.
  spinner.gameObject().rectTransform()->pivot = {0.5f, 0.5f};
  spinner.gameObject().rectTransform()->anchoredPosition = {1800.0f, -960.0f};
  spinner.gameObject().AddComponent<UITimeScaleIndependentRotator>().rotationSpeed = 240.0f;
  auto& load = canvas.AddComponent<LoadManager>();
  load.image1 = image1;
  load.image2 = image2;
}

void BuildMainScene(engine::Scene& scene, GameTables& tables) {
  AddCamera(scene);
  scene.AdoptRoot(engine::BuildPrefab(DataManagerPrefab(tables)));

  GameObject& root = scene.CreateRoot("MainMenu");
  auto& menu = root.AddComponent<MianMenuManager>();
  auto& nav = root.AddComponent<MenuNavigator>();
  menu.sodata = &tables.uiLanguage;
  GameObject& canvas = ui::CanvasChild(root, "Canvas");
  ui::Picture(canvas, "Background", {0.0f, 0.0f, 1920.0f, 1080.0f}, Sprite(kMenuArt, "background"));

  // Start page.
  GameObject& startPage = ui::Fill(canvas, "Button");
  engine::Image& title = ui::Picture(startPage, "Title", {460.0f, 60.0f, 1000.0f, 330.0f}, nullptr);
  title.preserveAspect = true;
  auto& titleArt = title.gameObject().AddComponent<LanguageSprite>();
  titleArt.spriteCN = Sprite(kMenuArt, "title_cn");
  titleArt.spriteJP = Sprite(kMenuArt, "title_jp");
  GameObject& mainButtons = ui::Box(startPage, "1", {0.0f, 0.0f, 1920.0f, 1080.0f});
  engine::Button& start = ui::PictureButton(mainButtons, "Button_Start", {690.0f, 470.0f, 540.0f, 170.0f},
                                            Sprite(kMenuArt, "button_start"));
  start.gameObject().AddComponent<UIDrift>().driftDistance = 12.0f;
  start.gameObject().GetComponent<UIDrift>()->duration = 0.12f;
  menu._gamePlay = ui::Label(start.gameObject(), "Text", {0.0f, 0.0f, 540.0f, 160.0f}, 64);
  menu._gamePlay->color = ui::kCream;

  // Three smaller buttons; each caption is drawn from the table in CN and by its JP counterpart.
  struct SmallButton {
    const char* name;
    const char* key;
    const char* icon;
    engine::Ref<engine::Text>* cnCaption;
    engine::Ref<GameObject>* jpCaption;
    float x;
  };
  const std::array<SmallButton, 3> small{{
      {"Button_Setting", "设置按钮", "icon_setting", &menu._setting, &menu.buttonSJP, 450.0f},
      {"Button_Teach", "教学按钮", "icon_teach", &menu._teaching, &menu.buttonGJP, 780.0f},
      {"Button_SL", "三连按钮", "icon_sl", &menu._sl, &menu.buttonBJP, 1110.0f},
  }};
  std::array<engine::Button*, 3> smallButtons{};
  for (std::size_t i = 0; i < small.size(); ++i) {
    engine::Button& b = ui::PictureButton(mainButtons, small[i].name, {small[i].x, 700.0f, 360.0f, 130.0f},
                                          Sprite(kMenuArt, "button"));
    ui::Picture(b.gameObject(), "Icon", {18.0f, 17.0f, 96.0f, 96.0f}, Sprite(kMenuArt, small[i].icon))
        .raycastTarget = false;
    *small[i].cnCaption = ui::Label(b.gameObject(), "Text", {110.0f, 0.0f, 240.0f, 124.0f}, 44);
    engine::Text& jp = ui::Label(b.gameObject(), "Text_JP", {110.0f, 0.0f, 240.0f, 124.0f}, 44);
    jp.language = engine::TextLanguage::Japanese;
    FillFromTable(jp, tables, small[i].key, true);
    *small[i].jpCaption = jp.gameObject();
    smallButtons[i] = &b;
  }
  GameObject& exitGroup = ui::Box(startPage, "2", {0.0f, 0.0f, 1920.0f, 1080.0f});
  GameObject& exitBox = ui::Box(exitGroup, "Exit", {1540.0f, 890.0f, 320.0f, 120.0f});
  engine::Button& exitButton = ui::PictureButton(exitBox, "Button_Exit", {0.0f, 0.0f, 320.0f, 120.0f},
                                                 Sprite(kMenuArt, "button_exit"));
  menu._exit = ui::Label(exitButton.gameObject(), "Text", {0.0f, 0.0f, 320.0f, 114.0f}, 44);

  // Level list.
  GameObject& levelPanel = ui::Fill(canvas, "LevelPanel");
  ui::Picture(levelPanel, "BK", {160.0f, 60.0f, 1600.0f, 960.0f}, Sprite(kCommonArt, "panel"));
  menu._levelSeceltTetil = ui::Label(levelPanel, "Title", {560.0f, 90.0f, 800.0f, 110.0f}, 80);
  GameObject& levels = ui::Box(levelPanel, "Button_Level", {0.0f, 0.0f, 1920.0f, 1080.0f});
  for (std::size_t i = 0; i < MianMenuManager::kLevelNames.size(); ++i) {
    const std::string name = MianMenuManager::kLevelNames[i];
    float x = 300.0f + 460.0f * static_cast<float>(i % 3);
    float y = 260.0f + 330.0f * static_cast<float>(i / 3);
    GameObject& entry = ui::Box(levels, "Button_" + name, {x, y, 400.0f, 280.0f});
    engine::Button& button = ui::PictureButton(entry, "Button", {0.0f, 0.0f, 400.0f, 280.0f},
                                               Sprite(kMenuArt, "level_" + std::to_string(i + 1)));
    engine::Text& caption = ui::Label(button.gameObject(), "Text", {0.0f, 190.0f, 400.0f, 80.0f}, 52);
    caption.color = ui::kCream;
    // Over the button: it catches the pointer, so a locked level cannot be pressed.
    ui::Picture(entry, "Mask", {0.0f, 0.0f, 400.0f, 280.0f}, Sprite(kMenuArt, "level_lock"));
    if (name == "登仙") {
      menu.lastLevelEntry = entry;
      entry.SetActive(false);
    }
  }
  engine::Button& levelBack = ui::PictureButton(levelPanel, "Button_Back", {190.0f, 90.0f, 260.0f, 110.0f},
                                                Sprite(kMenuArt, "button_back"));
  menu._levelSeceltEixt = ui::Label(levelBack.gameObject(), "Text", {60.0f, 0.0f, 200.0f, 104.0f}, 44);
  levelPanel.SetActive(false);

  // Settings.
  GameObject& settings = Panel(canvas, "SettingPanel", {460.0f, 140.0f, 1000.0f, 800.0f});
  GameObject& settingsBK = *settings.FindChild("BK");
  menu._settingTetil = ui::Label(settingsBK, "Title", {200.0f, 30.0f, 600.0f, 110.0f}, 72);
  menu._settingLanuge = ui::Label(settingsBK, "Language", {200.0f, 190.0f, 600.0f, 90.0f}, 48);
  engine::Image& flagJP =
      ui::Picture(settingsBK, "Flag_JP", {420.0f, 290.0f, 160.0f, 107.0f}, Sprite(kMenuArt, "flag_jp"));
  menu._flagIconCN =
      ui::Picture(settingsBK, "Flag_CN", {420.0f, 290.0f, 160.0f, 107.0f}, Sprite(kMenuArt, "flag_cn"))
          .gameObject();
  (void)flagJP;
  menu._buttonLanguageL = ui::PictureButton(settingsBK, "Button_LanguageL", {250.0f, 290.0f, 110.0f, 110.0f},
                                            Sprite(kMenuArt, "arrow_left"));
  menu._buttonLanguageR = ui::PictureButton(settingsBK, "Button_LanguageR", {640.0f, 290.0f, 110.0f, 110.0f},
                                            Sprite(kMenuArt, "arrow_right"));
  VolumeRow sfx = Volume(settingsBK, "SFX", 450.0f, "icon_sfx");
  VolumeRow bgm = Volume(settingsBK, "BGM", 600.0f, "icon_bgm");
  menu._sliderSFX = *sfx.slider;
  menu._buttonSFX = *sfx.mute;
  menu._buttonSFXOffImage = *sfx.offMark;
  menu._sliderBGM = *bgm.slider;
  menu._buttonBGM = *bgm.mute;
  menu._buttonBGMOffImage = *bgm.offMark;
  engine::Button& settingsClose = CloseButton(settingsBK, 1000.0f);

  // Teaching.
  GameObject& teach = Panel(canvas, "TeachPanel", {160.0f, 60.0f, 1600.0f, 960.0f});
  GameObject& teachBK = *teach.FindChild("BK");
  menu._teachDD = ui::Label(teachBK, "Title", {500.0f, 20.0f, 600.0f, 110.0f}, 72);
  menu._tPanel = teach;
  engine::Image& teachCN =
      ui::Picture(teachBK, "Teach_CN", {80.0f, 140.0f, 1440.0f, 780.0f}, Sprite(kMenuArt, "teach_cn"));
  engine::Image& teachJP =
      ui::Picture(teachBK, "Teach_JP", {80.0f, 140.0f, 1440.0f, 780.0f}, Sprite(kMenuArt, "teach_jp"));
  menu._tCN = teachCN.gameObject();
  menu._tJP = teachJP.gameObject();
  menu._tCN->SetActive(false);
  menu._tJP->SetActive(false);
  engine::Button& teachClose = CloseButton(teachBK, 1600.0f);

  // Triple action.
  GameObject& triple = Panel(canvas, "SLPanel", {360.0f, 160.0f, 1200.0f, 760.0f});
  GameObject& tripleBK = *triple.FindChild("BK");
  menu._slTitel = ui::Label(tripleBK, "Title", {300.0f, 30.0f, 600.0f, 110.0f}, 72);
  menu._slText = ui::Label(tripleBK, "Text", {120.0f, 150.0f, 960.0f, 200.0f}, 40);
  GameObject& slHolder = ui::Box(tripleBK, "SL", {0.0f, 0.0f, 1200.0f, 760.0f});
  auto& animator = slHolder.AddComponent<engine::Animator>();
  animator.AddState("New State", nullptr);
  animator.AddState("三连动画", TripleActionClip());
  animator.useUnscaledTime = true;
  engine::Image& slFace =
      ui::Picture(slHolder, "Button_SL", {240.0f, 400.0f, 720.0f, 260.0f}, Sprite(kMenuArt, "sl_pad"));
  slFace.gameObject().AddComponent<SLPanel>();
  for (int i = 0; i < 3; ++i) {
    engine::Image& icon = ui::Picture(slFace.gameObject(), "Icon_" + std::to_string(i + 1),
                                      {40.0f + 230.0f * static_cast<float>(i), 40.0f, 180.0f, 180.0f},
                                      Sprite(kMenuArt, "sl_icon_" + std::to_string(i + 1)));
    icon.raycastTarget = false;
    icon.gameObject().rectTransform()->pivot = {0.5f, 0.5f};
    icon.gameObject().rectTransform()->anchoredPosition += {90.0f, -90.0f};
  }
  engine::Button& tripleClose = CloseButton(tripleBK, 1200.0f);

  // The quit question.
  GameObject& quit = Panel(canvas, "QuitPanel", {560.0f, 320.0f, 800.0f, 440.0f});
  GameObject& quitBK = *quit.FindChild("BK");
  engine::Text& question = ui::Label(quitBK, "Text", {60.0f, 50.0f, 680.0f, 160.0f}, 52);
  engine::Button& yes =
      ui::PictureButton(quitBK, "Button_Yes", {90.0f, 260.0f, 280.0f, 120.0f}, Sprite(kMenuArt, "button"));
  engine::Text& yesText = ui::Label(yes.gameObject(), "Text", {0.0f, 0.0f, 280.0f, 114.0f}, 44);
  engine::Button& no =
      ui::PictureButton(quitBK, "Button_No", {430.0f, 260.0f, 280.0f, 120.0f}, Sprite(kMenuArt, "button"));
  engine::Text& noText = ui::Label(no.gameObject(), "Text", {0.0f, 0.0f, 280.0f, 114.0f}, 44);
  auto& quitTexts = quit.AddComponent<LanguageTexts>();
  quitTexts.sodata = &tables.uiLanguage;
  quitTexts.labels = {{question, "退出确认"}, {yesText, "确认按钮"}, {noText, "取消按钮"}};

  // Page navigation.
  nav.startPage = startPage;
  nav.levelPanel = levelPanel;
  nav.quitQuestion = quit;
  nav.panels = {quit, triple, teach, settings};
  engine::Ref<MenuNavigator> navRef(nav);
  engine::Ref<MianMenuManager> menuRef(menu);
  start.onClick.AddListener([navRef] { navRef->OpenLevelList(); });
  levelBack.onClick.AddListener([navRef] { navRef->OpenStartPage(); });
  engine::Ref<GameObject> settingsRef(settings), teachRef(teach), tripleRef(triple), quitRef(quit);
  smallButtons[0]->onClick.AddListener([navRef, settingsRef] { navRef->Open(settingsRef); });
  smallButtons[1]->onClick.AddListener([menuRef] { menuRef->SetTPanel(); });
  smallButtons[2]->onClick.AddListener([navRef, tripleRef] { navRef->Open(tripleRef); });
  settingsClose.onClick.AddListener([navRef, settingsRef] { navRef->Close(settingsRef); });
  teachClose.onClick.AddListener([navRef, menuRef, teachRef] {
    navRef->Close(teachRef);
    menuRef->_tCN->SetActive(false);
    menuRef->_tJP->SetActive(false);
  });
  tripleClose.onClick.AddListener([navRef, tripleRef] { navRef->Close(tripleRef); });
  yes.onClick.AddListener([navRef] { navRef->Quit(); });
  no.onClick.AddListener([navRef, quitRef] { navRef->Close(quitRef); });
}

}  // namespace scenes
