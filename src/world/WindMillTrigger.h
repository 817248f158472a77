#pragma once
// The windmill's sails: they turn steadily, and a burst spins them fast for a
// few seconds before they slow back down.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class WindMillTrigger : public engine::Component {
public:
    float speed = -12;  // degrees per second about z (negative: clockwise)

    void Start() override;
    // The turning, once a frame from scene start.
    engine::Routine IE_TurnWindMill();
    // One burst (scene bindings): 50 degrees per second faster at once, back
    // to the old speed in five steps from 3 s to 5.5 s. Bursts overlap.
    void OnTriggerSpeed();
    engine::Routine IE_SpeedUp();

    static void Describe(engine::Fields& f) {
        f("speed", &WindMillTrigger::speed);
        f.Method("OnTriggerSpeed", &WindMillTrigger::OnTriggerSpeed);
    }
};
