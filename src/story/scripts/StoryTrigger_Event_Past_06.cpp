/*
 * Leaves both the start and the trigger codes to the base class and opens no talk of its own.
 */
#include "story/scripts/StoryTrigger_Event_Past_06.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_Event_Past_06);

void StoryTrigger_Event_Past_06::OnStart() {
    StoryTrigger_Base::OnStart();
}

void StoryTrigger_Event_Past_06::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}
