#pragma once
// The village square (scene VillageTown): the tour's arrival, the start of
// the walk to grandma's house, Jack hanging from his balloons and the
// festival gathering. Its codes walk the heroes, bring Jack down, and walk
// Coco, Vivi and Alain off. Anchors "Pos01" to "Pos17".
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_VillageTown : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    // After 1 s the character slides straight to the anchor over `duration`.
    engine::Routine IE_JackClimbDown(CharacterType type, std::string targetPosition, float duration);

private:
    void CheckQuest23();
    void CheckQuest32();
    void CheckQuest_146();
    void CheckQuest_150();

    // The start's dialogues, asked for in rule order once every rule ran;
    // the change to grandma's house waits for the last of them to close.
    struct StartStory {
        int storyId;
        float delay;
    };
    void ShowStartStories();
    engine::Routine IE_HeldChange();
    std::vector<StartStory> startStories;
    bool bToGranmaHome = false;
};
