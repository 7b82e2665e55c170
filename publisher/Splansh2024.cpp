/*
 * Lets the first instance to start schedule the pop-up and deactivates later ones, using a static
 * flag they share.
 */
#include "publisher/Splansh2024.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "publisher/MyHelper.h"

bool Splansh2024::isNoFirst = false;

void Splansh2024::Awake() {
  RegisterMethod("ShowPolicy", [this] { ShowPolicy(); });
}

void Splansh2024::Start() {
  if (isNoFirst) {
    gameObject().SetActive(false);
    return;
  }
  // Set at once, not when the pop-up appears, so another instance starting during the two seconds
  // also hides.
  isNoFirst = true;
  engine::Log("!isNoFirst");
  Invoke("ShowPolicy", 2.0f);
}

void Splansh2024::ShowPolicy() {
  engine::Log("policyShow");
  if (engine::GameObject* pop = MyHelper::FindChild(gameObject(), "poPre")) pop->SetActive(true);
}

void Splansh2024::Inspect(engine::Inspector& inspector) const { inspector("isNoFirst", isNoFirst); }
