#pragma once
// A fish's swim: ten seconds along a randomly picked pair of curves, left
// across the stream at a random speed while the second curve lifts and drops
// it; then it stays where it is.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class FishMove : public engine::Component {
public:
    std::vector<engine::AnimationCurve> listmoveCurve;  // leftward speed factor over the swim (0..1)
    std::vector<engine::AnimationCurve> listYCurve;     // upward speed over the swim, units per second
    float speedMultiply = 1;  // factor on the random speed
    float speed = 1;          // units per second at a speed factor of 1; drawn when the swim starts

    void Start() override;
    // The swim; without a curve in either list the fish stays put.
    engine::Routine IE_Move();

    static void Describe(engine::Fields& f) {
        f("listmoveCurve", &FishMove::listmoveCurve);
        f("listYCurve", &FishMove::listYCurve);
        f("speedMultiply", &FishMove::speedMultiply);
    }

    static constexpr float kSwimSeconds = 10;
};
