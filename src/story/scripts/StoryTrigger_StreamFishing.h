#pragma once
// The fishing spot (scene StreamFishing): the fishing lesson until quest 158
// is cleared, and the counter of the fish caught.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_StreamFishing : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
};
