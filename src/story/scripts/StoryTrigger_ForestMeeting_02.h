#pragma once
// The second meeting, on the way east while the festival is planned: Jose,
// Voza and Vezez walk in, and the talk opens the festival picture.
// Anchors "Pos_01" to "Pos_03".
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_ForestMeeting_02 : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;
};
