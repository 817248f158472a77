#pragma once
// The fishing float: it bobs slowly, and fast while a fish swims near it.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Tween.h"

class FishFloat : public engine::Component {
public:
    engine::Ref<engine::TweenPosition> targetTween;  // the bobbing tween
    float dealy = 0;  // seconds since the scene loaded, at the last test

    // After all updates, at most every 0.05 s.
    void LateUpdate() override;

    static void Describe(engine::Fields& f) { f("targetTween", &FishFloat::targetTween); }
};
