#pragma once
// Flashback 6: staged by the common codes alone.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_Event_Past_06 : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
};
