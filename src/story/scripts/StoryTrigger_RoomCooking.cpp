/*
 * Registers the kitchen's story script and passes its start and its trigger codes straight to the
 * base class.
 */
#include "story/scripts/StoryTrigger_RoomCooking.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_RoomCooking);

void StoryTrigger_RoomCooking::OnStart() { StoryTrigger_Base::OnStart(); }

void StoryTrigger_RoomCooking::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}
