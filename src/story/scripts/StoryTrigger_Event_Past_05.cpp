/*
 * Walks Daisy in and opens the talk at scene start, then lets trigger codes play Fuchsia's crying,
 * bring Daisy and Franky closer and leave for the garden.
 */
#include "story/scripts/StoryTrigger_Event_Past_05.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_Event_Past_05);

namespace {
using C = CharacterType;
}  // namespace

void StoryTrigger_Event_Past_05::OnStart() {
    StoryTrigger_Base::OnStart();
    WalkActors({{C::Daisy, "Pos_01", 1.7f, 0, 1.5f}});
    OnShowStroy_ID(200410, 0);
}

void StoryTrigger_Event_Past_05::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Event_Past_05::Codes() const {
    using S = StoryTrigger_Event_Past_05;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"BabyCry", [](S& s) { s.ActorPlayAnimation(C::Fuchsia, "Cry", 0); }},
        {"DaisyMove", [](S& s) { s.WalkActors({{C::Daisy, "Pos_02", 1.2f}}); }},
        {"FrankyMove", [](S& s) { s.WalkActors({{C::Franky, "Pos_03", 1, 0.5f}}); }},
        {"MoveNextScene", [](S& s) { s.ChangeScene(SceneType::Garden, 4, 2); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Event_Past_05::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 3);
        n.characters = {C::Daisy, C::Franky, C::Fuchsia};
        // BabyCry plays this state by name, so the two entries must change together.
        n.states = {{C::Fuchsia, "Cry", ""}};
        return n;
    }();
    return needs;
}
