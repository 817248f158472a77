#pragma once
// Pulses a light's intensity along a curve, and fades it on or off over a second.
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {
class Light;
}

class LightBlender : public engine::Component {
public:
    float duration = 0;                   // seconds of one pass of the curve; 0 or less idles
    engine::AnimationCurve curve;         // intensity factor over 0..1 of a pass
    engine::Ref<engine::Light> targetLight;  // the light blended; none: nothing happens
    bool EnableOnStart = false;           // blend whenever the component is enabled, scene start included
    bool PlayOnce = false;                // one pass, then the blend ends
    float startIntensity = 0;             // the light's intensity at creation

    void Awake() override;
    void OnEnable() override;
    // Stops every blend and fades the light over 1 s: on from darkness to
    // startIntensity, then blends; off from where it is to 0.
    void SetEnable(bool on);

    static void Describe(engine::Fields& f) {
        f("duration", &LightBlender::duration);
        f("curve", &LightBlender::curve);
        f("targetLight", &LightBlender::targetLight);
        f("EnableOnStart", &LightBlender::EnableOnStart);
        f("PlayOnce", &LightBlender::PlayOnce);
        f.Method("SetEnable", &LightBlender::SetEnable);
    }

private:
    engine::Routine IE_Blend();
    engine::Routine IE_Fade(bool on);
};
