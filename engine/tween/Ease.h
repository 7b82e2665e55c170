#pragma once

namespace engine {

// How a tween's progress (0 at the start, 1 at the end) maps to the share of the change applied.
// Every ease maps 0 to 0 and 1 to 1.
enum class Ease {
  Linear,     // constant speed
  InQuad,     // starts slow, speeds up
  OutQuad,    // starts fast, slows into the end (the default of a new tween)
  InOutQuad,  // slow at both ends
  InSine,
  OutSine,
  InOutSine,  // gentle at both ends: drifting UI, breathing motions
};

// The eased value of progress `t`; `t` outside [0, 1] counts as the nearer end.
float EaseValue(Ease ease, float t);

// Name as written in code ("OutQuad"), for messages and dumps.
const char* EaseName(Ease ease);

}  // namespace engine
