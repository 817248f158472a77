/*
 * Both overrides hand straight over to StoryTrigger_Base, so start and trigger events run just as
 * the base defines them.
 */
#include "story/scripts/StoryTrigger_MarketMeeting.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_MarketMeeting);

void StoryTrigger_MarketMeeting::OnStart() { StoryTrigger_Base::OnStart(); }

void StoryTrigger_MarketMeeting::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}
