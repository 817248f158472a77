/*
 * Stages two quest visits to the kitchen and answers the scene's story codes. OnStart lets the
 * base script start first, then tries the quest 1 and quest 6 stagings, each held to a single run
 * by its own marker, and finally hides Jose if he is away. Later events go through OnTriggerEvent
 * to the base, while the script's own reactions sit in the table that Codes returns.
 */
#include "story/scripts/StoryTrigger_CafeKitchen.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_CafeKitchen);

namespace {
using C = CharacterType;
}  // namespace

void StoryTrigger_CafeKitchen::OnStart() {
    StoryTrigger_Base::OnStart();
    // Quest 1: Jose asleep by the stove.
    if (OnceByQuestMarker(1, "@CafeKitchen")) {
        PlaceActors({{C::Jose, "Pos_01", "Sleep", true}, {C::Vezez, "Pos_02", "Idle_Stop", true}, {C::Voza, "Pos_03", "Idle_Stop", true}});
        WalkActors({{C::Voza, "Pos_04", 1.7f, 0, 1}});
        ChangeCharacterAnimationSpeed(C::Voza, 1.4f, 0);
        // The hall's script looks for the "@CafeKitchen" marker of quest 1 to know that this visit
        // took place, so the string must stay the same in both.
        OnShowStroy_ID(100601, 0.5f);
        UnlockShortcut(ShortcutType::CafeKitchenLeave, true, false);
    }
    // Quest 6: the cooking lesson; each quest carries its own marker.
    if (OnceByQuestMarker(6, "@CafeKitchen")) {
        PlaceActors({{C::Jose, "Pos_05", "Idle_Stop", true}});
        WalkActors({{C::Voza, "Pos_06", 1.8f, 0, 1}, {C::Vezez, "Pos_07", 2, 0, 1}});
        ChangeCharacterAnimationSpeed(C::Voza, 1.4f, 0);
        ChangeCharacterAnimationSpeed(C::Vezez, 1.8f, 0);
        OnShowStroy_ID(102101, 1);
    }
    // Comes after the stagings, which place Jose, so that his absence has the last word.
    if (IsJoseAway()) ShowActors({C::Jose}, false);
}

void StoryTrigger_CafeKitchen::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_CafeKitchen::Codes() const {
    using S = StoryTrigger_CafeKitchen;
    // Built on the first call and shared by every instance, so the handlers get the script as a
    // parameter and capture nothing.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"ButtonKitchenOut", [](S& s) { s.UnlockShortcut(ShortcutType::CafeKitchenLeave, true, true); }},
        {"ButtonCook", [](S& s) { s.UnlockShortcut(ShortcutType::CafeCooking, true, true); }},
        {"JoseStandUp", [](S& s) { s.ActorPlayAnimation(C::Jose, "Sit_Down", 0); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_CafeKitchen::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Pos_01 to Pos_07 are the anchors OnStart uses; staging at a new number means widening
        // this range.
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 7);
        n.characters = {C::Vezez, C::Voza, C::Jose};
        n.states = {{C::Jose, "Sleep", ""}, {C::Jose, "Idle_Stop", ""}, {C::Jose, "Sit_Down", ""},
                    {C::Vezez, "Idle_Stop", ""}, {C::Voza, "Idle_Stop", ""}};
        return n;
    }();
    return needs;
}
