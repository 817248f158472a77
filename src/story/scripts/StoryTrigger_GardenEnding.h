#pragma once
// The ending garden (scene GardenEnding): the ending pictures at start, then
// Daisy and Franky walk in and the last dialogue plays: Daisy gives the
// forest its energy back, a long rest in the dark, Daisy reborn among the
// others, and a white fade that carries the game on to the forest.
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/render/Light.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

namespace engine {
class Object;
}  // namespace engine

class StoryTrigger_GardenEnding : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> mushroomTrigger;     // may be unset
    engine::Ref<engine::Object> energyTrigger;       // may be unset
    engine::Ref<engine::Object> energyOutEffect;     // may be unset
    engine::Ref<engine::Object> energyOutEffectBig;  // may be unset
    engine::Ref<engine::Light> stoneLight;           // may be unset
    engine::Color stoneLightColor = engine::Color::Black();

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void ShowEndingNarration();
    void EnterDaisy();
    // Offered for trying the scene's last part; nothing in the game calls them.
    void TestEnding();
    void TestEndScene();

    void OnShowEnergyOutEffect();
    void OnShowEnergyOutEffect2();
    void OnShowEnergyOutEffect3();
    void OnApearVozaVezez();
    void OnEndingWhiteFade();

    engine::Routine IE_FadeOut();
    engine::Routine IE_AnimationHug();
    engine::Routine IE_StoneLight(engine::Color targetColor);

    static void Describe(engine::Fields& f) {
        f("mushroomTrigger", &StoryTrigger_GardenEnding::mushroomTrigger);
        f("energyTrigger", &StoryTrigger_GardenEnding::energyTrigger);
        f("energyOutEffect", &StoryTrigger_GardenEnding::energyOutEffect);
        f("energyOutEffectBig", &StoryTrigger_GardenEnding::energyOutEffectBig);
        f("stoneLight", &StoryTrigger_GardenEnding::stoneLight);
        f("stoneLightColor", &StoryTrigger_GardenEnding::stoneLightColor);
    }

private:
    // The HUD's buttons away and Fuchsia's restless idles off.
    void QuietStage();
};
