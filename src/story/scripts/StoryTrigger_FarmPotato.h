#pragma once
// The potato field's story (scene FarmPotato): Fuchsia and Chichi farming
// in later quests and the potato counter. No codes of its own.
#include <string>

#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_FarmPotato : public StoryTrigger_Base {
public:

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void CheckQuest_126();
    void CheckQuest_142();

    static void Describe(engine::Fields& f) {}
};
