/*
 * Builds its effects from storyfx::IE_Ramp, which gets a curve, a delay, a length, two end values
 * and a callback that writes the tint alpha. The public methods start the ramps as routines on
 * this component. Blink, brightening and brightness step write the same floor alpha, while only
 * the step keeps a handle and remembers its level in curFloorEffectAlpha between calls.
 */
#include "world/Effect_DaisyRebirth.h"

#include <algorithm>
#include <memory>

#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "world/StoryEffectTools.h"

ENGINE_COMPONENT(Effect_DaisyRebirth);

void Effect_DaisyRebirth::Describe(engine::Fields& f) {
    f("floorEffect", &Effect_DaisyRebirth::floorEffect);
    f("godRay", &Effect_DaisyRebirth::godRay);
    f("pointLight", &Effect_DaisyRebirth::pointLight);
    f("daisySprite", &Effect_DaisyRebirth::daisySprite);
    f("maxFloorEffectBrightness", &Effect_DaisyRebirth::maxFloorEffectBrightness);
    f("increaseFloorEffectAmount", &Effect_DaisyRebirth::increaseFloorEffectAmount);
    f("curFloorEffectAlpha", &Effect_DaisyRebirth::curFloorEffectAlpha);
    f("florEffectCurve", &Effect_DaisyRebirth::florEffectCurve);
    f("blinkEffectCurve", &Effect_DaisyRebirth::blinkEffectCurve);
    f("brightEffectCurve", &Effect_DaisyRebirth::brightEffectCurve);
    f("godRayCurve", &Effect_DaisyRebirth::godRayCurve);
    f.Method("OnBlinkFloorEffect", &Effect_DaisyRebirth::OnBlinkFloorEffect);
    f.Method("OnBrightFloor", &Effect_DaisyRebirth::OnBrightFloor);
    f.Method("StartGodRay", &Effect_DaisyRebirth::StartGodRay);
    f.Method("OnIncreaseFloorEffectBrightness", &Effect_DaisyRebirth::OnIncreaseFloorEffectBrightness);
}

void Effect_DaisyRebirth::OnBlinkFloorEffect(float delay) { StartRoutine(IE_BlinkFloorEffect(delay)); }
void Effect_DaisyRebirth::OnBrightFloor(float delay) { StartRoutine(IE_BrightFloor(delay)); }
void Effect_DaisyRebirth::StartGodRay() { StartRoutine(IE_GodRay()); }

void Effect_DaisyRebirth::OnIncreaseFloorEffectBrightness() {
    if (floorEffect) floorEffect->SetActive(true);
    // Two steps at once would both write the floor. From 0.2 with an amount of 0.1, a second call
    // before the first step ends starts at 0.2 again and aims for 0.3, not 0.4.
    StopRoutine(curFloorEffectCo);
    curFloorEffectCo = StartRoutine(IE_IncreaseFloorEffectBrightNess());
}

engine::Routine Effect_DaisyRebirth::IE_BlinkFloorEffect(float delay) {
    return storyfx::IE_Ramp(blinkEffectCurve, delay, 4, 0, 0.3f, [this](float a) { storyfx::SetTintAlpha(floorEffect.get(), a); });
}

engine::Routine Effect_DaisyRebirth::IE_BrightFloor(float delay) {
    return storyfx::IE_Ramp(brightEffectCurve, delay, 2, 0, 0.5f, [this](float a) { storyfx::SetTintAlpha(floorEffect.get(), a); });
}

engine::Routine Effect_DaisyRebirth::IE_GodRay() {
    constexpr float kDuration = 10;
    // There is no co_await in this function, so the sounds are switched on during the call itself,
    // before the ramp is built.
    if (engine::Object* ray = godRay.get()) {
        if (engine::Object* s = ray->Find("Sound01")) s->SetActive(true);
        if (engine::Object* s = ray->Find("Sound02")) s->SetActive(true);
    }
    // Shared ownership keeps the flag alive after this function returns, and copies of the
    // callback see the same flag.
    auto daisyShown = std::make_shared<bool>(false);
    return storyfx::IE_Ramp(
        godRayCurve, 0, kDuration, 0, 1, [this](float a) { storyfx::SetTintAlpha(godRay.get(), a); },
        [this, daisyShown](float elapsed) {
            // The first call past 5 s shows the light and the daisy; the flag makes later ones
            // return at once.
            if (*daisyShown || elapsed <= kDuration / 2) return;
            *daisyShown = true;
            if (pointLight) pointLight->object()->SetActive(true);
            if (daisySprite) daisySprite->object()->SetActive(true);
        });
}

engine::Routine Effect_DaisyRebirth::IE_IncreaseFloorEffectBrightNess() {
    // With a maximum of 1 and an amount of 0.3, 0.5 goes to 0.8 and 0.8 stops at 1.
    const float to = std::min(maxFloorEffectBrightness, curFloorEffectAlpha + increaseFloorEffectAmount);
    // Only a step that runs to its end moves the floor on; a replaced one leaves it.
    return storyfx::IE_Ramp(
        florEffectCurve, 0, 0.25f, curFloorEffectAlpha, to, [this](float a) { storyfx::SetTintAlpha(floorEffect.get(), a); },
        {}, [this, to] { curFloorEffectAlpha = to; });
}
