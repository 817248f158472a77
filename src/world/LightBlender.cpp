/*
 * Writes one light's intensity from either of two routines: IE_Blend pulses it along the curve,
 * and IE_Fade takes it to full or to zero. SetEnable stops whatever runs before it fades, so the
 * two do not compete, and a fade to full hands over to the pulse.
 */
#include "world/LightBlender.h"

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(LightBlender);

void LightBlender::Awake() {
    if (engine::Light* light = targetLight.get()) startIntensity = light->intensity;
}

void LightBlender::OnEnable() {
    if (targetLight && EnableOnStart) StartRoutine(IE_Blend());
}

void LightBlender::SetEnable(bool on) {
    StopAllRoutines();
    if (targetLight) StartRoutine(IE_Fade(on));
}

engine::Routine LightBlender::IE_Blend() {
    float t = 0;
    for (;;) {
        engine::Light* light = targetLight.get();
        if (!light) co_return;
        if (duration > 0) {
            t += engine::Time::delta();
            if (t > duration) {
                if (PlayOnce) co_return;
                t = 0;
            }
            light->intensity = curve.Evaluate(t / duration) * startIntensity;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine LightBlender::IE_Fade(bool on) {
    engine::Light* light = targetLight.get();
    const float current = light ? light->intensity : 0;
    for (float t = 0;;) {
        light = targetLight.get();
        if (!light) co_return;
        t = std::min(t + engine::Time::delta(), 1.0f);
        // Fading on ignores the present intensity and starts near 0. Fading off scales it down:
        // from 0.8, a quarter second in gives 0.6.
        light->intensity = on ? t * startIntensity : current * (1 - t);
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
    if (on) StartRoutine(IE_Blend());
}
