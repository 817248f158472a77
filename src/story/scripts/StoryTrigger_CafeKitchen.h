#pragma once
// The cafe kitchen's story script: the first-quest and the cooking-quest
// visits, Jose's absences and the kitchen's buttons.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_CafeKitchen : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;

    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;
};
