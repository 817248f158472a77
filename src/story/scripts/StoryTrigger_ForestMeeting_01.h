#pragma once
// A meeting in the forest: Ruby, Jose, Voza and Vezez walk in and talk.
// Anchors "Pos_01" to "Pos_04".
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_ForestMeeting_01 : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryNeeds& Needs() const override;
};
