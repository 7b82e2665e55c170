#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class QTEController_3;

// The button of the repeated-press game. A press anywhere (pointer, or Space, Return or the pad's
// A button) is one goal step; holding counts nothing more, so each step needs a release first.
// Input counts only in the Tribunal phase while the game runs.
//
//   frame:        press    held    release   press
//   GoalCount:    +1       -       -         +1
//   picture:      Down     Down    Up        Down
//   isMouseDown:  true     true    false     true
// A tap pressed and released within one frame counts once and shows the released picture.
class QTESButtonController : public engine::Component {
 public:
  engine::Ref<QTEController_3> _controller_3;
  engine::Ref<engine::GameObject> _downImageCN;
  engine::Ref<engine::GameObject> _upImageCN;
  engine::Ref<engine::GameObject> _downImageJP;
  engine::Ref<engine::GameObject> _upImageJP;
  engine::Ref<engine::GameObject> cn;  // the CN and JP picture groups
  engine::Ref<engine::GameObject> jp;
  bool isMouseDown = false;  // a counted press is being held

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // "Down" shows the pressed pictures, "Up" the released ones.
  void ChangeImage(const std::string& action);

  void Inspect(engine::Inspector& inspector) const override;
};
