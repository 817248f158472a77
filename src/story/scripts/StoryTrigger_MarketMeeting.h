#pragma once
// The market meeting's script: it keeps the director's behaviour only,
// staging nothing and having no codes of its own. No scene holds it yet.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_MarketMeeting : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
};
