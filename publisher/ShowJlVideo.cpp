/*
 * Keeps a group of buttons in step with their saved unlocks. Start collects the buttons, saves the
 * initial unlocks, then adds badges, tints and listeners. A click goes through OnClick either
 * straight to OnLoad or by way of the bridge's reward callback.
 */
#include "publisher/ShowJlVideo.h"

#include <functional>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "publisher/ADSS.h"
#include "publisher/PlacementScenes.h"

using engine::PlayerPrefs;

// Matched exactly against object names, which also serve as preference keys: renaming a button
// loses both its scene and its saved unlock.
const std::array<std::pair<const char*, const char*>, 6> ShowJlVideo::kScenes{{
    {"按钮_挑战1", "场景_挑战1"},
    {"按钮_挑战2", "场景_挑战2"},
    {"按钮_挑战3", "场景_挑战3"},
    {"按钮_挑战4", "场景_挑战4"},
    {"按钮_挑战5", "场景_挑战5"},
    {"按钮_挑战6", "场景_挑战6"},
}};

namespace {

// Depth-first, each button before those beneath it; this order decides which ones unClockNum
// unlocks.
void CollectButtons(engine::GameObject& object, std::vector<engine::Ref<engine::Button>>& out) {
  for (const auto& child : object.children()) {
    if (auto* button = child->GetComponent<engine::Button>()) out.emplace_back(button);
    CollectButtons(*child, out);
  }
}

}  // namespace

void ShowJlVideo::Tint(engine::Button& button, bool unlocked) {
  button.colors.normalColor =
      unlocked ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
}

void ShowJlVideo::Awake() {
  // Covers only buttons already assigned to objs; Start rebuilds the list and tints again.
  for (const auto& button : objs) {
    if (button) Tint(*button, PlayerPrefs::GetInt(button->gameObject().name) != 0);
  }
}

void ShowJlVideo::Start() {
  objs.clear();
  CollectButtons(gameObject(), objs);
  // Must precede the loop below, which reads these preferences to place badges. With unClockNum 3
  // and two buttons, both are unlocked and the loop ends.
  for (int i = 0; i < unClockNum && i < static_cast<int>(objs.size()); ++i) {
    PlayerPrefs::SetInt(objs[static_cast<std::size_t>(i)]->gameObject().name, 1);
  }
  engine::Ref<ShowJlVideo> self(this);
  for (const auto& ref : objs) {
    engine::Button& button = *ref;
    bool unlocked = PlayerPrefs::GetInt(button.gameObject().name) != 0;
    if (!unlocked && VideoImg.build) {
      engine::GameObject& badge = engine::Instantiate(VideoImg, &button.gameObject());
      badge.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
      badge.SetActive(true);
    }
    Tint(button, unlocked);
    engine::Ref<engine::Button> pressed(&button);
    button.onClick.AddListener([self, pressed] {
      if (self && pressed) self->OnClick(*pressed);
    });
  }
}

void ShowJlVideo::OnClick(engine::Button& button) {
  // Copied so that the reward callback can use the name later without needing the button.
  const std::string name = button.gameObject().name;
  if (PlayerPrefs::GetInt(name) != 0) {
    OnLoad(name);
    return;
  }
  ADSS* bridge = ADSS::Ins();
  engine::Ref<ShowJlVideo> self(this);
  // Set before the video is requested. The unlock is stored before the scene load, so it does not
  // depend on what the load does to this object.
  bridge->rewardCallback = ADSS::Guarded(*this, [self, name] {
    PlayerPrefs::SetInt(name, 1);
    self->OnLoad(name);
  });
  bridge->ShowAD_JL();
}

void ShowJlVideo::OnLoad(const std::string& name) {
  for (const auto& [buttonName, scene] : kScenes) {
    // The names in the table are unique, so at most one scene is loaded.
    if (name == buttonName) PlacementScenes::Load(scene);
  }
  engine::Log(name);
}

void ShowJlVideo::Inspect(engine::Inspector& inspector) const {
  std::vector<std::string> names;
  for (const auto& button : objs) {
    if (button) names.push_back(button->gameObject().name);
  }
  inspector("objs", names);
  inspector("unClockNum", unClockNum);
}
