/*
 * Runs a tapping panel in which BtnClick raises the bar, Update lowers it, and a tap counter
 * decides when to ask ADSS for a video. The reward callback closes the panel directly, while
 * AddCount closes it after a one-second delay; both end in CloseThis.
 */
#include "publisher/VivoXiaZaiDianJi.h"

#include <string>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "publisher/ADSS.h"
#include "publisher/MyHelper.h"

void VivoXiaZaiDianJi::Awake() {
  RegisterMethod("BtnClick", [this] { BtnClick(); });
  RegisterMethod("CloseThis", [this] { CloseThis(); });
  RegisterMethod("AddCount", [this] { AddCount(); });
}

void VivoXiaZaiDianJi::Start() { gameObject().SetActive(false); }

void VivoXiaZaiDianJi::Update() {
  // Taps add 0.16 and a second drains 0.5, so it takes just over three taps a second to hold the
  // bar level.
  if (m_slider) m_slider->SetValue(m_slider->value() - engine::Time::deltaTime() * valueReduceRate);
}

void VivoXiaZaiDianJi::BtnClick() {
  autoClose = true;
  noClickTime = 0.0f;
  if (m_slider) m_slider->SetValue(m_slider->value() + 0.16f);
  engine::Ref<VivoXiaZaiDianJi> self(this);
  点击判断2([self] {
    if (self) self->CloseThis();
  });
}

void VivoXiaZaiDianJi::点击判断2(const std::function<void()>& act) {
  ++clickCount;
  if (clickCount < 5) return;
  // Starting again from zero makes the next request come after five more taps.
  clickCount = 0;
  canAddCount = true;
  ADSS* bridge = ADSS::Ins();
  bridge->rewardCallback = ADSS::Guarded(*this, act);
  bridge->ShowAD_JL();
  noClickTime = 0.0f;
}

void VivoXiaZaiDianJi::CloseThis() {
  // Both closing paths can arrive here; the flag keeps the ad call and the destruction from
  // happening twice.
  if (enterClose) return;
  enterClose = true;
  ADSS::Ins()->InvokeYS();
  engine::Destroy(gameObject(), 2.0f);
}

void VivoXiaZaiDianJi::AddCount() {
  // One request allows one count: the flag set on the fifth tap is used up here, so a repeated
  // call changes nothing.
  if (!canAddCount) return;
  ++videoCount;
  engine::Log("Count: " + std::to_string(videoCount));
  canAddCount = false;
  closeVideoEv.Invoke();
  if (ac) ac();
  if (m_slider) m_slider->SetValue(0.0f);
  if (videoCount > 0) {
    if (auto* tap = MyHelper::FindChild<engine::Button>(gameObject(), "点击"))
      tap->onClick.RemoveAllListeners();
    Invoke("CloseThis", 1.0f);
  }
}

void VivoXiaZaiDianJi::Inspect(engine::Inspector& inspector) const {
  inspector("valueReduceRate", valueReduceRate);
  inspector("canAddCount", canAddCount);
  inspector("videoCount", videoCount);
  inspector("noClickTime", noClickTime);
  inspector("autoClose", autoClose);
  inspector("enterClose", enterClose);
  inspector("clickCount", clickCount);
  inspector("m_slider", m_slider ? m_slider->value() : 0.0f);
}
