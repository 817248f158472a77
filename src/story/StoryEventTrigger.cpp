/*
 * Hands the object's configured code to the current story script, marked as story-sent.
 */
#include "story/StoryEventTrigger.h"

#include "story/StoryTrigger_Base.h"

ENGINE_COMPONENT(StoryEventTrigger);

void StoryEventTrigger::ShowStroyEvent() {
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnTriggerEvent(storyTrigger, TriggerSource::Story);
}
