#include "story/StoryTrigger_Base.h"

#include "engine/Registry.h"

ENGINE_COMPONENT(StoryTrigger_Base);

StoryTrigger_Base* StoryTrigger_Base::instance = nullptr;

void StoryTrigger_Base::Awake() { instance = this; }

void StoryTrigger_Base::OnDestroy() {
    if (instance == this) instance = nullptr;
}
