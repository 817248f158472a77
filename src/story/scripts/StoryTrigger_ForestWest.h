#pragma once
// The west forest (scene ForestWest): who of Micheal, Jack, Edward, Daisy
// and little Fuchsia is there by the quests, the ball in the clearing, the
// festival decoration, five opening dialogues; Daisy's healing spell ending
// in a white fade, the stew, the special recipe grade and the raccoon-forest
// shortcut.
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

namespace engine {
class Light;
class Object;
}  // namespace engine

class StoryTrigger_ForestWest : public StoryTrigger_Base {
public:
    // Daisy's spell effects: the second and third shown by their codes; the white fade hides all three.
    engine::Ref<engine::Object> spellEffect_01;
    engine::Ref<engine::Object> spellEffect_02;
    engine::Ref<engine::Object> spellEffect_03;
    engine::Ref<engine::Light> sceneLight;       // tinted during the spell, white again at its end
    engine::Color changeColor = engine::Color::White();  // the light's colour during the spell
    engine::Ref<engine::Object> festivalDeco;    // may be none

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void OnMoveVozaVezez2();
    void OnJackJump();
    void OnShowStew();
    void OnUnlockSpecialRecipe();

    engine::Routine IE_Light(engine::Color targetColor);
    engine::Routine IE_WhiteFade();
    engine::Routine IE_VozaVezezOut();

    static void Describe(engine::Fields& f) {
        f("spellEffect_01", &StoryTrigger_ForestWest::spellEffect_01);
        f("spellEffect_02", &StoryTrigger_ForestWest::spellEffect_02);
        f("spellEffect_03", &StoryTrigger_ForestWest::spellEffect_03);
        f("sceneLight", &StoryTrigger_ForestWest::sceneLight);
        f("changeColor", &StoryTrigger_ForestWest::changeColor);
        f("festivalDeco", &StoryTrigger_ForestWest::festivalDeco);
    }

private:
    void CheckQuest_8();
    void CheckQuest_39();
    void CheckQuest_50();
    void CheckQuest_69();
    void CheckQuest_78();
    void CheckQuest_117();
    void CheckQuest_119();
    void CheckQuest_134();
    void CheckQuest_140();
    void CheckQuest_144();
    void Check_Festival();
    void CheckQuest_150_AfterEnding();
    // Takes the leather ball out of the clearing.
    void RemoveBall();
};
