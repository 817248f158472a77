#pragma once
// The magic gate (scene MagicGate): who is there by the quests, and the
// opening of the gate: Fuchsia's spell in five casting steps with the runes
// lighting up, Vezez's share of it, the closed gate giving way to the open
// one, the end of the casting in the dark, the teleports through the gate
// and nightfall.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/render/Light.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

namespace engine {
class Object;
}  // namespace engine

class StoryTrigger_MagicGate : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> magicEffect;         // Fuchsia's aura with its "Burst"; may be unset
    engine::Ref<engine::Object> gateReactionEffect;  // may be unset
    engine::Ref<engine::Object> effectTs;            // the root of the spell's effects
    engine::Ref<engine::Light> sceneLight;
    engine::Color changeColor = engine::Color::White();  // the light while casting
    engine::Color nightColor = engine::Color::White();
    engine::Ref<engine::Object> nightAudio;          // may be unset

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    // Start rules, in the order OnStart runs them.
    void CheckQuest_81();
    void CheckQuest_87();
    void CheckQuest_89();
    void CheckQuest_107();
    void CheckQuest_145();

    void OnCastingMagic();
    void OnShowMagic();
    void OnShowGateReaction();
    void OnStopCasting();

    engine::Routine IE_Light(engine::Color targetColor);
    engine::Routine IE_Magic01();
    engine::Routine IE_Magic02();
    engine::Routine IE_Magic03();
    engine::Routine IE_Magic04();
    engine::Routine IE_Magic05();
    engine::Routine IE_MagicVezez();
    engine::Routine IE_EndCasting();
    engine::Routine IE_ChangeNight();
    engine::Routine IE_Teleport(CharacterType type, float delay);
    engine::Routine IE_SoundDisapear(engine::Ref<engine::AudioSource> sound);

    static void Describe(engine::Fields& f) {
        f("magicEffect", &StoryTrigger_MagicGate::magicEffect);
        f("gateReactionEffect", &StoryTrigger_MagicGate::gateReactionEffect);
        f("effectTs", &StoryTrigger_MagicGate::effectTs);
        f("sceneLight", &StoryTrigger_MagicGate::sceneLight);
        f("changeColor", &StoryTrigger_MagicGate::changeColor);
        f("nightColor", &StoryTrigger_MagicGate::nightColor);
        f("nightAudio", &StoryTrigger_MagicGate::nightAudio);
    }

private:
    // The effect child at `path` under effectTs, or none.
    engine::Object* Effect(const std::string& path) const;
    // Activates the effect child and moves it to the caster.
    void ShowAt(const std::string& path, CharacterType caster);
    // Stops every particle system of the effect child and its active descendants.
    void StopEffect(const std::string& path);
    void SetEffectActive(const std::string& path, bool active);
};
