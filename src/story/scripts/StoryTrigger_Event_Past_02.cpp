/*
 * Opens the talk and walks Daisy and Franky in at scene start, then moves them on and switches a
 * particle effect by trigger code. The effect is optional, and both of its handlers pass over a
 * missing one.
 */
#include "story/scripts/StoryTrigger_Event_Past_02.h"

#include <utility>

#include "engine/scene/Object.h"

ENGINE_COMPONENT(StoryTrigger_Event_Past_02);

namespace {
using C = CharacterType;
constexpr int kOpening = 200201;
}  // namespace

void StoryTrigger_Event_Past_02::Describe(engine::Fields& f) { f("effectSeed", &StoryTrigger_Event_Past_02::effectSeed); }

void StoryTrigger_Event_Past_02::OnStart() {
    StoryTrigger_Base::OnStart();
    OnShowStroy_ID(kOpening, 1);
    WalkActors({{C::Daisy, "Pos_01", 1.2f, 0}, {C::Franky, "Pos_02", 1.2f, 1}});
}

void StoryTrigger_Event_Past_02::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Event_Past_02::Codes() const {
    using S = StoryTrigger_Event_Past_02;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"MoveDaisyFranky_01",
         [](S& s) { s.WalkActors({{C::Daisy, "Pos_03", 1.2f, 0}, {C::Franky, "Pos_04", 1.5f, 1.5f, 1.2f}}); }},
        {"ShowEffect", &S::OnShowEffect},
        {"StopEffect", &S::OnStopEffect},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Event_Past_02::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 4);
        n.characters = {C::Daisy, C::Franky};
        return n;
    }();
    return needs;
}

void StoryTrigger_Event_Past_02::OnShowEffect() {
    if (effectSeed) effectSeed->object()->SetActive(true);
}

void StoryTrigger_Event_Past_02::OnStopEffect() {
    // Stops the particle system only; its object stays active, as OnShowEffect left it.
    if (effectSeed) effectSeed->Stop();
}
