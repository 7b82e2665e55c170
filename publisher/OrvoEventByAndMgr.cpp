/*
 * Registers one callback with the host and spreads its "-1" answer to the listeners. Ins() finds
 * or creates the relay, Register sends the request, and orvoSetOrvoEvent receives the answer.
 */
#include "publisher/OrvoEventByAndMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "publisher/MyHelper.h"
#include "publisher/OrvoEventByAnd.h"

OrvoEventByAndMgr* OrvoEventByAndMgr::Ins() {
  return MyHelper::Create<OrvoEventByAndMgr>("OrvoEventByAndMgr");
}

void OrvoEventByAndMgr::Awake() {
  RegisterMethod("orvoSetOrvoEvent", [this](const std::string& value) { orvoSetOrvoEvent(value); });
}

void OrvoEventByAndMgr::OnEnable() { Register(); }

void OrvoEventByAndMgr::Register() {
  engine::Log("OrvoEventByAndMgr刷新");
  // The callback name must equal the one registered in Awake, or the answer would not reach
  // orvoSetOrvoEvent.
  ShowAD("SetOrvoEvent", gameObject().name, "orvoSetOrvoEvent", TestValue);
  // Records that a registration was sent; it does not hold back later ones.
  FirstEnable = true;
}

void OrvoEventByAndMgr::ShowAD(const std::string& ADName, const std::string& objName,
                               const std::string& callback, const std::string& value) {
  engine::HostBridge::Current().Call(ADName, objName, callback, value);
}

void OrvoEventByAndMgr::ShowAD(const std::string& ADName) { engine::HostBridge::Current().Call(ADName); }

void OrvoEventByAndMgr::orvoSetOrvoEvent(const std::string& value) {
  engine::Log(value);
  if (value != "-1") return;
  // Listeners are looked up at each answer instead of being kept in a list, so they need not sign
  // off when they go away.
  for (OrvoEventByAnd* listener : engine::FindObjectsOfType<OrvoEventByAnd>()) listener->UEInveke();
}

void OrvoEventByAndMgr::Inspect(engine::Inspector& inspector) const {
  inspector("TestValue", TestValue);
  inspector("FirstEnable", FirstEnable);
}
