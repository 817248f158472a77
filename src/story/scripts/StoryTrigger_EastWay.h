#pragma once
// The east way's story (scene EastWay): Coco's request, Anne's wheat, the
// picnic date, the festival decoration, the festival morning with Jean and
// Franky, and the evening light of the band's gathering.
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

class StoryTrigger_EastWay : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> festivalDeco;  // may be none
    engine::Ref<engine::Light> dirLight;       // may be none
    engine::Color lightColor = engine::Color::White();  // the light while the band gathers

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void CheckQuest_11();
    void CheckQuest_20();
    void CheckQuest_52();
    void CheckQuest_140();
    void CheckQuest_150();
    void CheckQuest_151();
    // Blends the light to `color` over 2 s from 0.2 s on.
    engine::Routine IE_InitLight(engine::Color color);

    void OnBuildTaroStore();
    void OnMoveJean();
    void OnVozaVezezHide();
    void OnUnlockWheatField();
    void OnReturnCafe();
    void OnMoveAnne();
    void OnMoveFranky();
    void OnMoveVozaVezez();
    void OnMoveDaisyFuchsia();

    static void Describe(engine::Fields& f) {
        f("festivalDeco", &StoryTrigger_EastWay::festivalDeco);
        f("dirLight", &StoryTrigger_EastWay::dirLight);
        f("lightColor", &StoryTrigger_EastWay::lightColor);
    }
};
