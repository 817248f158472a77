#pragma once
// The dining scene's story script: opens the food list for eating, hands out
// the first quest's two dishes and counts that meal.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_CafeRoomEat : public StoryTrigger_Base {
public:
    bool isTutorial = false;   // this visit staged the first quest's meal
    int tutorialEatCount = 0;  // dishes chosen during it

    void OnStart() override;
    void OnSelectFood() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;

    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;
};
