#pragma once
// The cooking scene's story script: opens the cooking screen, keeps the
// cooking lesson (quest 6) supplied with beans and carrots, and leads the
// player through the recipe book during it.
#include <string>

#include "story/StoryTrigger_Base.h"

class StoryTrigger_CafeKitchenCooking : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    void OnCookingFood(int foodId) override;
    void OnShowRecipe() override;
    void OnSelectRecipeMenu() override;

    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    // What the lesson's start adds to an owned count to reach its stock of 20.
    static int TopUp(int owned);

private:
    void HideLessonHints();
};
