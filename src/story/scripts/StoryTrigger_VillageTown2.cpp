/*
 * Handles two arrivals on the second street and one code that leads on to the bakery. The first
 * arrival continues the run from the mansion, recognised by a quest value written there; the
 * second is a one-time scene after quest 150 is cleared. Both rules are checked at every start,
 * and each does nothing when its condition fails.
 */
#include "story/scripts/StoryTrigger_VillageTown2.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_VillageTown2);

namespace {

using C = CharacterType;

constexpr int kRunArrivalStory = 300601;
constexpr int kAfterEndingStory = 121216;

}  // namespace

void StoryTrigger_VillageTown2::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest44();
    CheckQuest_150_AfterEnding();
}

void StoryTrigger_VillageTown2::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_VillageTown2::Codes() const {
    using S = StoryTrigger_VillageTown2;
    // A single code, which the story fires to leave this scene; everything else here happens at
    // start.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"ChangeSceneToBakery", [](S& s) { s.ChangeScene(SceneType::VillageBakery, 2, 1.5f); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_VillageTown2::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Both anchors serve the walk in CheckQuest_150_AfterEnding.
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 2);
        n.characters = {C::Voza, C::Vezez};
        return n;
    }();
    return needs;
}

void StoryTrigger_VillageTown2::CheckQuest44() {
    // The value is added by the mansion's VozaVezezRun code just before it changes to this scene.
    // Quest number and string must match on both sides.
    if (!HasQuestEventValue(44, "@MansionWindow")) return;
    OnShowStroy_ID(kRunArrivalStory, 0);
    // Both heroes get 2 here, whereas the mansion sets Voza to 1.8, so the pace evens out on
    // arrival.
    ChangeCharacterAnimationSpeed(C::Voza, 2, 0);
    ChangeCharacterAnimationSpeed(C::Vezez, 2, 0);
}

void StoryTrigger_VillageTown2::CheckQuest_150_AfterEnding() {
    // The clear test guards the one-time event: before quest 150 is done, the event is not
    // consulted and so stays unused.
    if (!IsQuestClear(150) || !OnceBySpecialEvent(SpecialEventType::Ending_After03)) return;
    WalkActors({{C::Voza, "Pos_01", 1.5f, 0, 1.5f}, {C::Vezez, "Pos_02", 1.6f, 1, 1.7f}});
    OnShowStroy_ID(kAfterEndingStory, 0);
}
