#pragma once
// The village's second street (scene VillageTown2): Voza and Vezez arriving
// at a run from the mansion window, a line after the ending, and the walk on
// to the bakery. Anchors "Pos_01" and "Pos_02".
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_VillageTown2 : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

private:
    void CheckQuest44();
    void CheckQuest_150_AfterEnding();
};
