/*
 * Brings three actors in at the start of the scene and then waits for its single code, which hands
 * over to the event picture.
 */
#include "story/scripts/StoryTrigger_ForestMeeting_02.h"

#include <utility>

#include "engine/scene/Registry.h"
#include "story/UICharacter.h"
#include "story/UIEventScene.h"

ENGINE_COMPONENT(StoryTrigger_ForestMeeting_02);

namespace {
using C = CharacterType;
}  // namespace

void StoryTrigger_ForestMeeting_02::OnStart() {
    StoryTrigger_Base::OnStart();
    // The marks are shut down before the walk begins; without the character screen this step is
    // skipped and the actors still walk.
    if (UICharacter::instance) UICharacter::instance->ShutDownNpcMark(true);
    WalkActors({{C::Jose, "Pos_01", 1.4f, 0.5f}, {C::Voza, "Pos_02", 1.4f, 0.8f}, {C::Vezez, "Pos_03", 1.4f, 1.7f}});
}

void StoryTrigger_ForestMeeting_02::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_ForestMeeting_02::Codes() const {
    using S = StoryTrigger_ForestMeeting_02;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        // The picture's own tap moves the game on to the cafe.
        {"EventPage",
         [](S&) {
             // If the event screen doesn't exist, the code does nothing.
             if (UIEventScene::instance) UIEventScene::instance->OnShowFestival();
         }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_ForestMeeting_02::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Covers "Pos_01" to "Pos_03", the targets of the walks in OnStart.
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 3);
        n.characters = {C::Jose, C::Voza, C::Vezez};
        return n;
    }();
    return needs;
}
