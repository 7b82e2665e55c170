#include "scenes/PublisherPlacements.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "publisher/RewardGate.h"
#include "scenes/UiKit.h"
#include "screens/LanguageTexts.h"
#include "session/GamePlayManager.h"
#include "session/GameTables.h"

namespace scenes {

void AddTimeExtension(engine::GameObject& eatPanel, GamePlayManager& manager, const GameTables& tables) {
  engine::Button& button = ui::PictureButton(eatPanel, "Button_AddTime", {560.0f, 44.0f, 300.0f, 116.0f},
                                             ui::Sprite("UI/Common", "btn_green_small_normal"));
  engine::Image& badge = ui::Picture(button.gameObject(), "Video", {14.0f, 18.0f, 100.0f, 69.0f},
                                     ui::Sprite("UI/Publisher", "video_badge"));
  badge.raycastTarget = false;
  engine::Text& caption = ui::Label(button.gameObject(), "Text", {110.0f, 17.0f, 180.0f, 70.0f}, 40);
  caption.color = ui::kCream;
  caption.text = "+10";
  engine::Text& unavailable =
      ui::Label(button.gameObject(), "Unavailable", {0.0f, 116.0f, 300.0f, 40.0f}, 26);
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
