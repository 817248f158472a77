#pragma once
// The crossroads' story (scene CrossRoad): the stone quest with Fuchsia and
// the secret road, Jean's visit before the new recipe, the heavy rain after
// the witch's past, and the festival decoration.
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

class StoryTrigger_CrossRoad : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> heavyRainEffect;  // switched on once quest 67 is cleared
    engine::Ref<engine::Light> dirLight;          // tinted during Fuchsia's spell
    engine::Color magicColor = engine::Color::White();
    engine::Ref<engine::Object> magicEffect;      // the spell; its particles stop at the end
    engine::Ref<engine::Object> stoneEffect;      // the opened stone
    engine::Ref<engine::Object> doorEffect;       // the secret door
    engine::Ref<engine::Object> festivalDeco;     // may be none

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    void CheckStoneQuest();
    void CheckQuest57();
    void CheckQuest67();
    void CheckQuest_140();

    void OnShowForest();
    void OnOpenSecretWay();
    void OnMoveVezezAndVoza();
    void OnMoveJean();
    void OnRunVezezVoza();

    engine::Routine IE_OpenSecretWay();

    static void Describe(engine::Fields& f) {
        f("heavyRainEffect", &StoryTrigger_CrossRoad::heavyRainEffect);
        f("dirLight", &StoryTrigger_CrossRoad::dirLight);
        f("magicColor", &StoryTrigger_CrossRoad::magicColor);
        f("magicEffect", &StoryTrigger_CrossRoad::magicEffect);
        f("stoneEffect", &StoryTrigger_CrossRoad::stoneEffect);
        f("doorEffect", &StoryTrigger_CrossRoad::doorEffect);
        f("festivalDeco", &StoryTrigger_CrossRoad::festivalDeco);
    }
};
