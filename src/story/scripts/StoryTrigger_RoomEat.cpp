/*
 * Runs the base start, then opens the food list in its RoomEat mode if that screen exists; codes
 * pass to the base class.
 */
#include "story/scripts/StoryTrigger_RoomEat.h"

#include <utility>

#include "engine/scene/Registry.h"
#include "screens/UIFoodSelect.h"

ENGINE_COMPONENT(StoryTrigger_RoomEat);

void StoryTrigger_RoomEat::OnStart() {
    StoryTrigger_Base::OnStart();
    if (UIFoodSelect::instance) UIFoodSelect::instance->OnShowUI(FoodSelectMode::RoomEat);
}

void StoryTrigger_RoomEat::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}
