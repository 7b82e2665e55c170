#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace testing_support {

// A canvas root ("Canvas") in the scene.
engine::GameObject& MakeCanvas(engine::Scene& scene, int sortingOrder = 0,
                               const std::string& name = "Canvas");
// A UI child placed by its top-left corner and size in its parent's rectangle (canvas units, y
// down), the way a designer drags a box: anchors and pivot at the parent's top-left.
engine::GameObject& UiChild(engine::GameObject& parent, const std::string& name, engine::Rect rect);

}  // namespace testing_support
