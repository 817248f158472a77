/*
 * Opens the flashback's talk at scene start and lets trigger codes walk Daisy and Franky from
 * anchor to anchor. The small actions are written as lambdas in Codes(), and the last of them
 * leaves the scene. Needs() lists the six anchors and two actors those lambdas name.
 */
#include "story/scripts/StoryTrigger_Event_Past_01.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_Event_Past_01);

namespace {
using C = CharacterType;
constexpr int kOpening = 200101;
}  // namespace

void StoryTrigger_Event_Past_01::OnStart() {
    StoryTrigger_Base::OnStart();
    OnShowStroy_ID(kOpening, 1);
}

void StoryTrigger_Event_Past_01::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Event_Past_01::Codes() const {
    using S = StoryTrigger_Event_Past_01;
    // The lambdas capture nothing and get the script as a parameter, so one static table serves
    // any instance.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"DaisyMove_01", [](S& s) { s.WalkActors({{C::Daisy, "Pos_01", 1.2f}}); }},
        {"DaisyMove_02", [](S& s) { s.WalkActors({{C::Daisy, "Pos_02", 1.2f}}); }},
        {"DaisyMove_03", [](S& s) { s.WalkActors({{C::Daisy, "Pos_05", 1.2f}}); }},
        {"FrankyMove_01", [](S& s) { s.WalkActors({{C::Franky, "Pos_03", 1.2f}}); }},
        {"FrankyMove_02", [](S& s) { s.WalkActors({{C::Franky, "Pos_04", 1.2f}}); }},
        {"FrankyMove_03", [](S& s) { s.WalkActors({{C::Franky, "Pos_06", 1.2f, 0.5f}}); }},
        {"End_Event01",
         [](S& s) {
             // The change begins only after 2 s, while the special event is cleared in the same
             // call, before the scene is left.
             s.ChangeScene(SceneType::RabbitHome, 2, 2);
             s.ClearSpecialEvent(SpecialEventType::Quest94_DaisyRemember);
         }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Event_Past_01::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 6);
        n.characters = {C::Daisy, C::Franky};
        return n;
    }();
    return needs;
}
