#pragma once
// The picnic: its talk opens at once, on every visit.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_ForestPicnic : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
};
