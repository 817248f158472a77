#pragma once
// The festival evening: the guests walk in and dine (the dinner ends once
// three dinner taps are made), the light goes down, the festival lights come
// on one by one under a bloom, and three fireworks end the night before the
// change to the ending. Anchors "Pos_01" to "Pos_25".
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Light.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_ForestFestival : public StoryTrigger_Base {
public:
    std::vector<engine::Ref<engine::Object>> listDinnerTrigger;
    engine::Ref<engine::Object> dinnerTrigger04;
    engine::Ref<engine::Object> dinnerTrigger05;
    engine::Ref<engine::Object> alainFood;
    engine::Ref<engine::Object> daisyFood;
    engine::Ref<engine::Object> vozaFood;
    engine::Ref<engine::Object> anneFood;
    engine::Ref<engine::Object> cocoFood;
    engine::Ref<engine::Object> viviFood;
    engine::Ref<engine::Object> baronFood;
    engine::Ref<engine::Object> yoyoFood;
    engine::Ref<engine::Object> joseFood;
    engine::Ref<engine::Light> dirLight;
    engine::Color lightDarkColor = engine::Color::White();
    engine::Ref<engine::Object> lightDeco;       // parent of the festival lights
    engine::Ref<engine::Object> smallLightDeco;  // parent of the small lights
    engine::Ref<engine::BloomEffect> targetBloomEffect;
    engine::Ref<engine::Object> vezezMagicEffect;
    engine::Ref<engine::Object> fuchsiaMagicEffect;
    engine::Ref<engine::Object> daisyMagicEffect;

    static void Describe(engine::Fields& f);
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    // A rehearsal of the evening's lights; nothing in the game calls it.
    void FireWorkTest();

private:
    void DaisyEnterScene();
    void OnDinnerTrigger(SpecialEventType flag);
    void CheckDinnerTrigger();
    void FadeIn(engine::Object* target);
    void OnMoveAlain01();

    engine::Routine IE_JoseAlainSitDown();
    engine::Routine IE_LightUp();
    engine::Routine IE_SmallLightUp();
    engine::Routine IE_StartFireWork(float delay);
    engine::Routine IE_TestFireWork();

    bool bDinnerEnded = false;  // the dinner's end plays once a visit
};
