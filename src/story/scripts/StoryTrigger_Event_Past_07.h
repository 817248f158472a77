#pragma once
// Flashback 7: the two part ways, and the past fades to white into the
// garden. Anchors "Pos_01" and "Pos_02".
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_Event_Past_07 : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;
};
