/*
 * Starts a fixed meeting as soon as the scene begins: four actors walk in and one story plays,
 * with no quest check and no codes of its own.
 */
#include "story/scripts/StoryTrigger_ForestMeeting_01.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_ForestMeeting_01);

namespace {
using C = CharacterType;
constexpr int kMeetingStory = 106010;
}  // namespace

void StoryTrigger_ForestMeeting_01::OnStart() {
    StoryTrigger_Base::OnStart();
    WalkActors({{C::Ruby, "Pos_01", 1.2f, 0},
                {C::Jose, "Pos_02", 1.2f, 0.5f},
                {C::Voza, "Pos_03", 1.2f, 0.75f},
                {C::Vezez, "Pos_04", 1.2f, 1}});
    OnShowStroy_ID(kMeetingStory, 0.5f);
}

void StoryTrigger_ForestMeeting_01::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryNeeds& StoryTrigger_ForestMeeting_01::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Covers "Pos_01" to "Pos_04", one for each walker in OnStart; a fifth walker needs a
        // wider range and a character entry.
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 4);
        n.characters = {C::Ruby, C::Jose, C::Voza, C::Vezez};
        return n;
    }();
    return needs;
}
