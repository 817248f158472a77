#pragma once
// Flashback 1: Daisy and Franky walk between the anchors "Pos_01" to
// "Pos_06" as the talk goes; its end goes back to Daisy's house, remembering.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_Event_Past_01 : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;
};
