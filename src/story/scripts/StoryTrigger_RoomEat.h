#pragma once
// The dining table at home (scene RoomEat): opens the food list to eat from
// at the start; no codes of its own.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_RoomEat : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
};
