/*
 * Opens the talk at scene start and runs Franky and Daisy along five anchors by trigger code,
 * until a last code moves on to the next flashback. Where a walk is paired with a change of
 * animation speed, the change is ordered second with the same delay, so that it has the last word.
 */
#include "story/scripts/StoryTrigger_Event_Past_04.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_Event_Past_04);

namespace {
using C = CharacterType;
}  // namespace

void StoryTrigger_Event_Past_04::OnStart() {
    StoryTrigger_Base::OnStart();
    OnShowStroy_ID(200401, 0);
}

void StoryTrigger_Event_Past_04::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Event_Past_04::Codes() const {
    using S = StoryTrigger_Event_Past_04;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"FrankyRun",
         [](S& s) {
             s.WalkActors({{C::Franky, "Pos_01", 2}});
             s.ChangeCharacterAnimationSpeed(C::Franky, 1.8f, 0);
         }},
        // Both speed changes fall due at 0.5 s, the walk's 1.5 first: Franky walks on at 1.6.
        {"FrankyDaisyMove",
         [](S& s) {
             s.WalkActors({{C::Franky, "Pos_02", 1.7f, 0.5f, 1.5f}});
             s.ChangeCharacterAnimationSpeed(C::Franky, 1.6f, 0.5f);
             // Daisy starts at 3 s, which is 2.5 s after Franky.
             s.WalkActors({{C::Daisy, "Pos_03", 1.5f, 3, 1.4f}});
         }},
        {"FrankyHurry",
         [](S& s) {
             // Two legs from one code: to Pos_04 at once and on to Pos_05 at 0.7 s, by time and
             // not by arrival. Each leg needs its own speed change, since a walk sets the
             // animation speed when it starts.
             s.WalkActors({{C::Franky, "Pos_04", 1.7f}});
             s.ChangeCharacterAnimationSpeed(C::Franky, 1.6f, 0);
             s.WalkActors({{C::Franky, "Pos_05", 1.7f, 0.7f}});
             s.ChangeCharacterAnimationSpeed(C::Franky, 1.6f, 0.7f);
         }},
        {"MoveNextScene", [](S& s) { s.ChangeScene(SceneType::Event_Past_05, 2, 1.5f); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Event_Past_04::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 5);
        n.characters = {C::Daisy, C::Franky};
        return n;
    }();
    return needs;
}
