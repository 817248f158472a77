#pragma once
// The title scene's story script: the director's start and codes, nothing of
// its own. The start tap belongs to the HUD.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_Title : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
};
