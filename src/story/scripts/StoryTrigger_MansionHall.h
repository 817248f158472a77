#pragma once
// Baron's mansion hall (scene MansionHall): dark while the flask quest runs,
// lanterns and fire burning after it, the heroes' NPC forms with their
// report, Baron away for the festival. Its codes run Baron's flask, the green
// spark with Voza's blinking, the lights one after another, walks, jumps, a
// black fade and Daisy's picture pages. Anchors "Pos_01" to "Pos_09".
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

namespace engine {
class AudioSource;
class Light;
class SpriteRenderer;
}  // namespace engine

class StoryTrigger_MansionHall : public StoryTrigger_Base {
public:
    engine::Ref<engine::Light> dirLight;       // the hall's light; may be unset
    engine::Color originColor = engine::Color::White();  // what "LightOn" blends the light back to
    engine::Ref<engine::Object> lentern01;     // the lanterns and the fireplace, with light blenders below
    engine::Ref<engine::Object> lentern02;
    engine::Ref<engine::Object> firePlace;
    engine::Ref<engine::Object> greenSpark;    // particle system and audio source; may be unset
    engine::Ref<engine::Object> flaskEffect;   // may be unset
    engine::Ref<engine::Object> energyEffect;  // may be unset
    engine::Ref<engine::Object> flaskCap;      // with a 2D body; may be unset

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    engine::Routine IE_LightOn();
    engine::Routine IE_FadeScene();
    engine::Routine IE_ChangeDaisyAlpha();
    engine::Routine IE_SoundDisapear(engine::Ref<engine::AudioSource> sound);

    static void Describe(engine::Fields& f) {
        f("dirLight", &StoryTrigger_MansionHall::dirLight);
        f("originColor", &StoryTrigger_MansionHall::originColor);
        f("lentern01", &StoryTrigger_MansionHall::lentern01);
        f("lentern02", &StoryTrigger_MansionHall::lentern02);
        f("firePlace", &StoryTrigger_MansionHall::firePlace);
        f("greenSpark", &StoryTrigger_MansionHall::greenSpark);
        f("flaskEffect", &StoryTrigger_MansionHall::flaskEffect);
        f("energyEffect", &StoryTrigger_MansionHall::energyEffect);
        f("flaskCap", &StoryTrigger_MansionHall::flaskCap);
    }

private:
    void CheckQuest_59();
    void CheckQuest_123();
    void CheckQuest_143();
    void Check_Festival();

    void OnBaronFlaskOpen();
    void OnShowGreenSpark();
    void OnEventPage();
    void Jump(CharacterType type);
    // Activates the light and switches on every light blender below it.
    static void Kindle(engine::Object* light);

    // The blink that runs, with the sprite and colour it took; a new blink
    // puts that colour back first, so Voza never keeps a mid-blink alpha.
    engine::RoutineHandle blink;
    engine::Ref<engine::SpriteRenderer> blinkSprite;
    engine::Color blinkColor;
};
