#pragma once
// The home kitchen (scene RoomCooking): the director's start and codes only.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_RoomCooking : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
};
