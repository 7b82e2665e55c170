/*
 * Lists the UnInput flag in the inspector; the event is not listed.
 */
#include "screens/Mouse_Down_Trigger.h"

#include "engine/core/Inspector.h"

void Mouse_Down_Trigger::Inspect(engine::Inspector& inspector) const { inspector("UnInput", UnInput); }
