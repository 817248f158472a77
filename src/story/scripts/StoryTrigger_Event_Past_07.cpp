/*
 * Opens the talk at scene start; one trigger code walks Daisy away, and another returns to the
 * garden through a timed white fade.
 */
#include "story/scripts/StoryTrigger_Event_Past_07.h"

#include <utility>

#include "core/GameLoader.h"
#include "engine/scene/Registry.h"
#include "screens/UIGameHUD.h"

ENGINE_COMPONENT(StoryTrigger_Event_Past_07);

namespace {
using C = CharacterType;
}  // namespace

void StoryTrigger_Event_Past_07::OnStart() {
    StoryTrigger_Base::OnStart();
    OnShowStroy_ID(201401, 0);
}

void StoryTrigger_Event_Past_07::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Event_Past_07::Codes() const {
    using S = StoryTrigger_Event_Past_07;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"SeperateWay", [](S& s) { s.WalkActors({{C::Daisy, "Pos_02", 1.2f, 2}}); }},
        // White from 6 s to 9 s, when the change begins with its fade to white.
        {"RetrunToGarden",
         [](S& s) {
             // These calls all run at once and only their delays spread them out. The fade time
             // and type are set before ChangeScene is called, so they are in place when the change
             // begins at 9 s. The special event is likewise cleared at the trigger, not after the
             // fade.
             s.FadeScreenWhite(true, 3, 6);
             UIGameHUD::ChangeSceneFadeTime(2, 1);
             GameLoader::SetSceneChangeFadeType(true);
             s.ChangeScene(SceneType::Garden, 9, 3);
             s.ClearSpecialEvent(SpecialEventType::Quest67_Past07);
         }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Event_Past_07::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 2);
        n.characters = {C::Daisy};
        return n;
    }();
    return needs;
}
