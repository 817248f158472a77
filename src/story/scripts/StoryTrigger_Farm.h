#pragma once
// The farmyard's story (scene Farm): quest 4's two visits, Chichi and
// Fuchsia at work in later quests, the gift of potatoes and carrots, and the
// shortcuts to the bean and carrot fields.
#include <string>

#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_Farm : public StoryTrigger_Base {
public:

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void CheckQuest_4();
    void CheckQuest_126();
    void CheckQuest_142();
    void Check_Festival();
    void OnChichiMoveFarmBean();
    void OnCheckFarmCarrot();
    void OnAddIngredients();
    void OnMoveVozaVezez();

    static void Describe(engine::Fields& f) {}
};
