#pragma once

#include "engine/core/Prefab.h"

namespace scenes {

// The play scene's screens under one canvas, with the in-game screen controller on the root:
// "ReadyPanel", "EatPanel" (clock, trials, side-dish button, teaching button), the pause button
// "Button/Button_Pause", "PausePanel" (resume, restart, leave, sound sliders and mute switches),
// "WinPanel" and "FailedPanel" (with "BK/NR/Button/..."), the two teaching panels, the first
// level's tutorial line on its pill at the foot of the table ("TutorialText", hidden) and the debug readout
// in the top-right corner (shown with F1).
engine::Prefab GamePlayUIPrefab();

}  // namespace scenes
