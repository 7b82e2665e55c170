#pragma once

#include "engine/core/Prefab.h"

class GameTables;

namespace scenes {

// The court as the play scene holds it, built hidden: the plea dialogue "Canvas", the five games
// under "QTE" in the order of the QTE table, the result panel "Result/Canvas_Result/ResultText"
// and the plea count-down label. World pieces draw on the sorting layer "Court" (above the
// meal); the canvases sort above the in-game panels.
engine::Prefab TribunalPrefab(GameTables& tables);

}  // namespace scenes
