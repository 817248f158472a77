/*
 * Opens one talk at scene start and passes trigger codes to the base class, adding no codes or
 * needs of its own.
 */
#include "story/scripts/StoryTrigger_Event_Past_03.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_Event_Past_03);

void StoryTrigger_Event_Past_03::OnStart() {
    StoryTrigger_Base::OnStart();
    OnShowStroy_ID(200301, 0);
}

void StoryTrigger_Event_Past_03::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}
