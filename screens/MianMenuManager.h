#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
class UILanguageSOData;
struct UILanguageData;

// The main menu "Main": start page, level list, settings, teaching and triple-action panels. It
// lifts the masks of playable levels, fills every text in the current language, switches the
// language and starts the chosen level. Moving between pages is wired by the scene.
class MianMenuManager : public engine::Component {
 public:
  // The six levels in menu order.
  static constexpr std::array<const char*, 6> kLevelNames{"简单", "常规", "猎奇", "疯狂", "炼狱", "登仙"};

  engine::Ref<engine::Button> _exitGameButton;  // bound from "Canvas/Button/2/Exit/Button_Exit"
  const UILanguageSOData* sodata = nullptr;
  engine::Ref<engine::Text> _gamePlay;
  engine::Ref<engine::Text> _setting;   // shown in CN only
  engine::Ref<engine::Text> _teaching;  // shown in CN only
  engine::Ref<engine::Text> _sl;        // shown in CN only
  engine::Ref<engine::Text> _exit;
  engine::Ref<engine::GameObject> _flagIconCN;
  engine::Ref<engine::Button> _buttonLanguageL;
  engine::Ref<engine::Button> _buttonLanguageR;
  engine::Ref<engine::Text> _settingTetil;
  engine::Ref<engine::Text> _settingLanuge;
  engine::Ref<engine::Slider> _sliderSFX;
  engine::Ref<engine::Button> _buttonSFX;
  engine::Ref<engine::Image> _buttonSFXOffImage;
  engine::Ref<engine::Slider> _sliderBGM;
  engine::Ref<engine::Button> _buttonBGM;
  engine::Ref<engine::Image> _buttonBGMOffImage;
  engine::Ref<engine::Text> _teachDD;
  engine::Ref<engine::GameObject> _tPanel;
  engine::Ref<engine::GameObject> _tCN;
  engine::Ref<engine::GameObject> _tJP;
  engine::Ref<engine::Text> _slTitel;
  engine::Ref<engine::Text> _slText;
  engine::Ref<engine::Text> _levelSeceltTetil;
  engine::Ref<engine::Text> _levelSeceltEixt;
  // Level buttons and their captions, bound by path, in kLevelNames order.
  engine::Ref<engine::Button> _button简单, _button常规, _button猎奇, _button疯狂, _button炼狱, _button登仙;
  engine::Ref<engine::Text> _buttonText简单, _buttonText常规, _buttonText猎奇, _buttonText疯狂,
      _buttonText炼狱, _buttonText登仙;
  engine::Ref<engine::GameObject> lastLevelEntry;  // the whole "登仙" entry; hidden until open
  engine::Ref<engine::GameObject> buttonSJP;       // JP counterparts of the CN-only captions
  engine::Ref<engine::GameObject> buttonGJP;
  engine::Ref<engine::GameObject> buttonBJP;

  void Awake() override;
  void Start() override;

  void SetLevelMap();
  void ChangeLanguage();
  const UILanguageData* GetLanguageData(const std::string& uiCom) const;
  void SetTPanel();

  void Inspect(engine::Inspector& inspector) const override;

 private:
  std::array<engine::Ref<engine::Button>*, 6> LevelButtons();
  std::array<engine::Ref<engine::Text>*, 6> LevelTexts();
  void SetText(const engine::Ref<engine::Text>& label, const std::string& uiCom) const;
  void OnLevelButton(const std::string& levelName);
  void OnLanguageButton();
  void ShowMuteMarks();
};
