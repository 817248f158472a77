#pragma once
// The magic circle (scene ForestCircle): the rebirth story on the first
// visit; its codes bring Fuchsia down and about the circle, seat the heroes,
// fade in the circle's tap zones after their delays and drive the floor glow.
// Anchors "Pos_01", "Pos_03" to "Pos_18" and the bread "Food_Bread".
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

class Effect_DaisyRebirth;
namespace engine {
class Object;
}

class StoryTrigger_ForestCircle : public StoryTrigger_Base {
public:
    engine::Ref<Effect_DaisyRebirth> effect_DaisyRebirth;  // the floor glow
    engine::Ref<engine::Object> teleportEffect;            // Fuchsia's arrival
    engine::Ref<engine::Object> trigger_Circle;            // the tap zones, hidden until their codes
    engine::Ref<engine::Object> trigger_Tree;
    engine::Ref<engine::Object> trigger_MagicGate;
    engine::Ref<engine::Object> trigger_Vezez;
    engine::Ref<engine::Object> trigger_Rebirth;
    engine::Ref<engine::Object> risingEffect;

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    static void Describe(engine::Fields& f);

private:
    void OnMoveDownFuchsia();
    void OnMoveAll();
    void OnActiveMagic();
    engine::Routine IE_DelayedShowTrigger(engine::Ref<engine::Object> trigger, float delay);
    engine::Routine IE_SitDownVezezVoza();
};
