#pragma once
// The bean field's story (scene FarmBean): the bean plant is switched on
// at every start and off by "StopBeanGenerate"; the heroes pick, Fuchsia
// rests with her tea in later quests, and the bean counter shows.
#include <string>

#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_FarmBean : public StoryTrigger_Base {
public:

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void CheckBeanQuest();
    void CheckQuest_126();
    void CheckQuest_142();
    void OnStopBeanGenerate();

    static void Describe(engine::Fields& f) {}
};
