#pragma once

#include "engine/core/Event.h"

namespace engine {

// The callbacks of a UI control (a button's onClick, a slider's onValueChanged): an Event, with
// listeners tied to their owners.
template <class... Args>
using UIEvent = Event<Args...>;

}  // namespace engine
