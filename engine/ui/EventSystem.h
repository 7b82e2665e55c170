#pragma once

#include <optional>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class GameObject;

// Turns the primary pointer into UI events, once per frame after every input source has fed
// the input state. The pointer hits the top-most raycast target (the graphic drawn last under
// it), so an image lying over a button takes the press and the button never hears of it. The
// events go to that target's handler object (see PointerHandler). A press belongs to the
// object it started on until release; the pointer leaving it meanwhile sends it an exit.
class EventSystem final : public EngineModule {
 public:
  void OnEvents(Engine& engine) override;
  // UI objects show their rectangle in dumps: "rect", [x, y, width, height] in canvas units
  // (1920 × 1080, y down), the box around it as drawn.
  void ContributeObjectDump(Engine& engine, const GameObject& object, nlohmann::ordered_json& entry) override;
  // The box around a UI object as drawn, in canvas units; none for an object outside any canvas.
  static std::optional<Rect> CanvasRect(const GameObject& object);

  // The top-most raycast target under a canvas point, or null.
  static GameObject* Raycast(Engine& engine, Vector2 canvasPoint);
  // The object that handles a hit's events: the hit object or its nearest ancestor carrying
  // an enabled PointerHandler; null when there is none.
  static GameObject* HandlerObject(GameObject* hit);

  GameObject* pressed() const { return press_.get(); }
  GameObject* hovered() const { return hover_.get(); }

 private:
  enum class Kind { Enter, Exit, Down, Up, Click, Drag };
  static void Send(GameObject& target, Kind kind, const PointerEventData& data);

  Ref<GameObject> press_;
  Ref<GameObject> hover_;
  Vector2 pressPosition_{};
  Vector2 lastPosition_{};
};

}  // namespace engine
