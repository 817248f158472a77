#pragma once
// The mushroom glade: Franky on the first visit of quest 9, Daisy while
// quest 137 is open, and her spell on the forest fruit, which tints the
// light and ends under a black fade. Anchors "Pos_01" to "Pos_07", the prop
// "forestFruit".
#include <string>

#include "engine/base/Handle.h"
#include "engine/render/Light.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_ForestMushroom : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> spellEffect_01;
    engine::Ref<engine::Object> spellEffect_02;
    engine::Ref<engine::Light> sceneLight;
    engine::Color changeColor = engine::Color::White();  // the spell's tint

    static void Describe(engine::Fields& f);
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

private:
    void CheckQuest_09();
    void CheckQuest_137();

    void OnShowFruit();
    void OnDaisyCastMagic();
    engine::Routine IE_MagicEnd();
};
