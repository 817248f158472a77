#pragma once
// Flashback 3: one talk; only the common codes act here.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_Event_Past_03 : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
};
