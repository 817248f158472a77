#pragma once
// Flashback 2: Daisy and Franky walk in, and a spell's sparkle is shown and
// stopped by the talk. Anchors "Pos_01" to "Pos_04".
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_Event_Past_02 : public StoryTrigger_Base {
public:
    engine::Ref<engine::ParticleSystem> effectSeed;  // the sparkle, or none

    static void Describe(engine::Fields& f);
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

private:
    void OnShowEffect();
    void OnStopEffect();
};
