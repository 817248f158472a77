/*
 * Poses Fuchsia and Chichi by quest progress when the potato field starts, then brings up the
 * potato counter if the item display exists. The two quest checks both set Fuchsia, so the later
 * one decides.
 */
#include "story/scripts/StoryTrigger_FarmPotato.h"

#include <utility>

#include "screens/UIItemCount.h"

ENGINE_COMPONENT(StoryTrigger_FarmPotato);

namespace {

using C = CharacterType;

}  // namespace

void StoryTrigger_FarmPotato::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest_126();
    CheckQuest_142();
    if (UIItemCount::instance) UIItemCount::instance->ShowItemCountUI(static_cast<int>(IngredientItemId::Potato));
}

void StoryTrigger_FarmPotato::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_FarmPotato::Codes() const {
    static const StoryCodeTable table;
    return table;
}

const StoryNeeds& StoryTrigger_FarmPotato::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = {"Pos_06"};
        n.characters = {C::Fuchsia, C::Chichi};
        n.states = {{C::Fuchsia, "Farming", ""}, {C::Chichi, "Farming", ""}};
        return n;
    }();
    return needs;
}

// Chichi is moved to Pos_06 only once quest 125 is cleared; the other branch hides Fuchsia and
// leaves Chichi as the scene has her.
void StoryTrigger_FarmPotato::CheckQuest_126() {
    if (IsQuestClear(125)) {
        ActiveActor(C::Fuchsia, true, false, "");
        ActorPlayAnimation(C::Fuchsia, "Farming", 0);
        SetActorPosition(C::Chichi, "Pos_06", "Farming", true);
    } else {
        ActiveActor(C::Fuchsia, false, false, "");
    }
}

// Must run after CheckQuest_126, which would otherwise show Fuchsia again once quest 142 has
// begun.
void StoryTrigger_FarmPotato::CheckQuest_142() {
    if (IsQuestClearOrProgress(142)) ActiveActor(C::Fuchsia, false, false, "");
}
