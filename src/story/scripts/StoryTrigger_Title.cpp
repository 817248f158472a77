/*
 * Registers the title's story script; its start and its trigger codes pass unchanged to the base
 * class.
 */
#include "story/scripts/StoryTrigger_Title.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_Title);

void StoryTrigger_Title::OnStart() { StoryTrigger_Base::OnStart(); }

void StoryTrigger_Title::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}
