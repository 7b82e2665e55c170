#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class TextCache;

// What a UI graphic needs to put itself into the frame.
struct UIDrawContext {
  DrawList& list;
  TextCache& text;
  Affine2D canvasToScreen;   // canvas units to screen pixels
  float canvasScale = 1.0f;  // screen pixels per canvas unit
  Rect clip{};               // the view, in screen pixels
};

}  // namespace engine
