#include "food/RiceDebugKeys.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "food/Rice_Spanw_Machine.h"

void RiceDebugKeys::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::F5)) return;
  Rice_Spanw_Machine* rice = gameObject().GetComponent<Rice_Spanw_Machine>();
  if (rice == nullptr) return;
  rice->StopAllCoroutines();  // a pour under way stops where it is and is cleared too
  rice->Clear_Rice();
  rice->Spawn_All_Rice();
}
