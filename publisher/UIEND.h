#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// The end-of-level panel: a random picture, one of two layouts in turn, and the restart and
// next-level buttons that go by build index.
class UIEND : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> sps;
  engine::Ref<engine::Image> img;
  // Which layout the next panel shows: child 2 when set, else child 1; flips every time.
  static bool curShow;

  void Awake() override;
  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;

  void RestartLevel();
  // The next scene of the build; past the last one, "Level" 1 and a random level scene.
  void NextLevel();
  void 继续游戏();

 private:
  int shownSprite_ = -1;
  int shownChild_ = -1;
};
