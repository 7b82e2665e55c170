/*
 * Varies the end screen at start and moves between levels by build index. The static curShow
 * carries the alternation from one instance to the next.
 */
#include "publisher/UIEND.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "publisher/PlacementScenes.h"

bool UIEND::curShow = false;

void UIEND::Awake() {
  RegisterMethod("RestartLevel", [this] { RestartLevel(); });
  RegisterMethod("NextLevel", [this] { NextLevel(); });
  RegisterMethod("继续游戏", [this] { 继续游戏(); });
}

void UIEND::Start() {
  if (!sps.empty() && img) {
    shownSprite_ = engine::Random::Range(0, static_cast<int>(sps.size()));
    img->sprite = sps[static_cast<std::size_t>(shownSprite_)];
  }
  // Successive screens show child 1, then 2, then 1 again; child 0 is left as it is.
  shownChild_ = curShow ? 2 : 1;
  curShow = !curShow;
  const auto& children = gameObject().children();
  // With too few children nothing is activated, yet curShow has already flipped.
  if (static_cast<std::size_t>(shownChild_) < children.size()) {
    children[static_cast<std::size_t>(shownChild_)]->SetActive(true);
  }
}

void UIEND::RestartLevel() { PlacementScenes::Load(PlacementScenes::ActiveBuildIndex()); }

void UIEND::NextLevel() {
  int next = PlacementScenes::ActiveBuildIndex() + 1;
  if (next < PlacementScenes::SceneCount()) {
    PlacementScenes::Load(next);
    return;
  }
  // Past the last scene, "Level" goes back to 1 and a level is drawn at random.
  engine::PlayerPrefs::SetInt("Level", 1);
  // Level scenes start at build index 3; the last one is left out.
  int last = PlacementScenes::SceneCount() - 2;
  // With 10 scenes last is 8, so the draw is from 3 up to 8 and index 9 is left out; with 5 or
  // fewer it is always 3.
  PlacementScenes::Load(last > 3 ? engine::Random::Range(3, last + 1) : 3);
}

void UIEND::继续游戏() {}

void UIEND::Inspect(engine::Inspector& inspector) const {
  inspector("curShow", curShow);
  inspector("shownSprite", shownSprite_);
  inspector("shownChild", shownChild_);
}
