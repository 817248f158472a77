/*
 * Shows or hides Fuchsia by quest progress when the carrot field starts, then brings up the carrot
 * counter if the item display exists. Its code table is empty, so it adds no handlers for trigger
 * events.
 */
#include "story/scripts/StoryTrigger_FarmCarrot.h"

#include <utility>

#include "screens/UIItemCount.h"

ENGINE_COMPONENT(StoryTrigger_FarmCarrot);

namespace {

using C = CharacterType;

}  // namespace

void StoryTrigger_FarmCarrot::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest_126();
    CheckQuest_142();
    if (UIItemCount::instance) UIItemCount::instance->ShowItemCountUI(static_cast<int>(IngredientItemId::Carrot));
}

void StoryTrigger_FarmCarrot::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_FarmCarrot::Codes() const {
    static const StoryCodeTable table;
    return table;
}

const StoryNeeds& StoryTrigger_FarmCarrot::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.characters = {C::Fuchsia};
        n.states = {{C::Fuchsia, "Farming", ""}};
        return n;
    }();
    return needs;
}

void StoryTrigger_FarmCarrot::CheckQuest_126() {
    if (IsQuestClear(125)) {
        ActiveActor(C::Fuchsia, true, false, "");
        ActorPlayAnimation(C::Fuchsia, "Farming", 0);
    } else {
        ActiveActor(C::Fuchsia, false, false, "");
    }
}

// Only hides, so it must come after CheckQuest_126. With 125 cleared and 142 in progress, Fuchsia
// is switched on and then off within the same start.
void StoryTrigger_FarmCarrot::CheckQuest_142() {
    if (IsQuestClearOrProgress(142)) ActiveActor(C::Fuchsia, false, false, "");
}
