/*
 * Uses one PlayerPrefs entry, keyed by the parent object's name, as the unlock state. InitCanvas
 * reads it at start and again after a reward, so the same check covers both hiding cases.
 */
#include "publisher/VideoBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "publisher/ADSS.h"

namespace {

// A badge without a parent uses its own name as the key.
std::string ParentName(const engine::GameObject& badge) {
  return badge.parent() != nullptr ? badge.parent()->name : badge.name;
}

}  // namespace

void VideoBtn::Start() { InitCanvas(); }

void VideoBtn::InitCanvas() {
  if (engine::PlayerPrefs::GetInt(ParentName(gameObject())) == 1) {
    gameObject().SetActive(false);
    return;
  }
  // A second listener would make one press run Click twice.
  if (hooked_) return;
  auto* button = gameObject().GetComponent<engine::Button>();
  if (button == nullptr) return;
  hooked_ = true;
  engine::Ref<VideoBtn> self(this);
  button->onClick.AddListener([self] {
    if (self) self->Click();
  });
}

void VideoBtn::Click() {
  ADSS* bridge = ADSS::Ins();
  engine::Ref<VideoBtn> self(this);
  // The callback is set before the video is requested, so the reward finds it in place.
  bridge->rewardCallback = ADSS::Guarded(*this, [self] {
    engine::PlayerPrefs::SetInt(ParentName(self->gameObject()), 1);
    self->InitCanvas();
  });
  bridge->ShowAD_JL();
}

void VideoBtn::Inspect(engine::Inspector& inspector) const {
  inspector("unlocked", engine::PlayerPrefs::GetInt(ParentName(gameObject())) == 1);
}
