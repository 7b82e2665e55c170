/*
 * Hooks the object's button so that a click calls CleanPackageData on the ADSS instance.
 */
#include "publisher/HWZhuXiao.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Button.h"
#include "publisher/ADSS.h"

void HWZhuXiao::AfterRegister() {
  // AfterRegister runs on every enable; without this guard each one would add a listener and one
  // click would call repeatedly.
  if (FirstEnable) return;
  FirstEnable = true;
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    engine::Ref<HWZhuXiao> self(this);
    button->onClick.AddListener([self] {
      if (self) ADSS::Ins()->CleanPackageData();
    });
  }
}

void HWZhuXiao::Inspect(engine::Inspector& inspector) const {
  HostRegistration::Inspect(inspector);
  inspector("FirstEnable", FirstEnable);
}
