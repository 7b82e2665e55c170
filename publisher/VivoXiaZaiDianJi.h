#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Slider;
}

// A tap-to-download panel: taps push a bar up and time drains it; every fifth tap asks for a
// rewarded video whose reward closes the panel for good.
class VivoXiaZaiDianJi : public engine::Component {
 public:
  bool canAddCount = false;
  int videoCount = 0;
  engine::UIEvent<> closeVideoEv;  // raised when a counted video ends
  std::function<void()> ac;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

  void SetSlider(engine::Slider* slider) { m_slider = slider; }

  void BtnClick();
  // At most once: a custom ad a second later, and the panel goes two seconds later.
  void CloseThis();
  void AddCount();
  void 点击判断2(const std::function<void()>& act);

 private:
  engine::Ref<engine::Slider> m_slider;
  float valueReduceRate = 0.5f;
  float noClickTime = 0.0f;
  bool autoClose = false;
  bool enterClose = false;
  int clickCount = 0;
};
