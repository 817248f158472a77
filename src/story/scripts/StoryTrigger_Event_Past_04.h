#pragma once
// Flashback 4: Franky runs and hurries, Daisy follows; on to flashback 5.
// Anchors "Pos_01" to "Pos_05".
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_Event_Past_04 : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;
};
