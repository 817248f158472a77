#pragma once
// Daisy's rebirth in the forest circle: the glowing floor blinks, brightens
// and climbs step by step, the god ray rises and, halfway, the daisy and its
// light appear. Every ramp sets the "_TintColor" alpha under its object.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

namespace engine {
class Light;
class SpriteRenderer;
}  // namespace engine

class Effect_DaisyRebirth : public engine::Component {
public:
    engine::Ref<engine::Object> floorEffect;        // the glowing floor; optional
    engine::Ref<engine::Object> godRay;             // the ray, with children "Sound01" and "Sound02"; optional
    engine::Ref<engine::Light> pointLight;          // shown halfway through the god ray
    engine::Ref<engine::SpriteRenderer> daisySprite;  // shown with the light
    float maxFloorEffectBrightness = 0;   // the floor alpha the steps climb to
    float increaseFloorEffectAmount = 0;  // alpha added by one step
    float curFloorEffectAlpha = 0;        // the floor alpha reached by the last finished step
    engine::AnimationCurve florEffectCurve;   // one brightness step, over 0..1
    engine::AnimationCurve blinkEffectCurve;  // the 4-second blink
    engine::AnimationCurve brightEffectCurve; // the 2-second brightening
    engine::AnimationCurve godRayCurve;       // the 10-second god ray
    engine::RoutineHandle curFloorEffectCo;   // the running brightness step

    // Floor alpha 0 to 0.3 along the blink curve over 4 s, after `delay` seconds.
    void OnBlinkFloorEffect(float delay);
    // Floor alpha 0 to 0.5 along the bright curve over 2 s, after `delay` seconds.
    void OnBrightFloor(float delay);
    // The god ray's alpha 0 to 1 over 10 s; the daisy and its light after 5 s.
    void StartGodRay();
    // One step of floor brightness over 0.25 s; a new step replaces a running one.
    void OnIncreaseFloorEffectBrightness();

    static void Describe(engine::Fields& f);

private:
    engine::Routine IE_BlinkFloorEffect(float delay);
    engine::Routine IE_BrightFloor(float delay);
    engine::Routine IE_GodRay();
    engine::Routine IE_IncreaseFloorEffectBrightNess();
};
