#pragma once
// Flashback 5: the baby Fuchsia cries, Daisy and Franky come to her; on to
// the garden. Anchors "Pos_01" to "Pos_03".
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_Event_Past_05 : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;
};
