/*
 * Schedules the policy scene by method name and offers agreeing and refusing as named methods;
 * refusing does nothing.
 */
#include "publisher/VivoStart.h"

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "publisher/PlacementScenes.h"

void VivoStart::Awake() {
  // Start passes this name to Invoke as a string, so the two spellings must match.
  RegisterMethod("OpenPolicy", [this] { OpenPolicy(); });
  RegisterMethod("Agree", [this] { Agree(); });
  RegisterMethod("Refuse", [this] { Refuse(); });
}

void VivoStart::Start() {
  if (m_index == 0) Invoke("OpenPolicy", 2.0f);
}

void VivoStart::OpenPolicy() { PlacementScenes::Load("Policy"); }

void VivoStart::Agree() {
  engine::Log("Agree");
  PlacementScenes::Load(2);
}

void VivoStart::Refuse() {}

void VivoStart::Inspect(engine::Inspector& inspector) const { inspector("m_index", m_index); }
