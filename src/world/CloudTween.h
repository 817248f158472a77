#pragma once
// A cloud's squash: a short wobble of its scale along a curve, over the
// scale tween it carries, which pauses meanwhile.
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class CloudTween : public engine::Component {
public:
    engine::AnimationCurve curve;  // scale factor over 0..1 of the squash

    // One squash (scene bindings).
    void StartScale();
    engine::Routine IE_Scale();

    static void Describe(engine::Fields& f) {
        f("curve", &CloudTween::curve);
        f.Method("StartScale", &CloudTween::StartScale);
    }

    static constexpr float kSeconds = 0.7f;
};
