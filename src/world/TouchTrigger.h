#pragma once
// A tap zone on the physics layer "TouchTrigger": the tap router hands it the
// taps on it; it keeps a debounce and a count and raises its scene-bound
// events. A zone that fires once is spent afterwards (its box collider off).
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Registry.h"

class TouchTrigger : public engine::Component {
public:
    bool triggerOnce = true;      // spent once the count is reached
    int triggerCount = 1;         // accepted taps that complete the zone
    float triggerDelay = 0.2f;    // seconds: a tap is taken only after this much since the last one taken
    engine::Event triggerEvent;   // raised on every accepted tap
    engine::Event endEvent;       // raised when the count is reached

    // Accepts a tap; called by the tap router.
    void OnTouchEvent();

    static void Describe(engine::Fields& f) {
        f("triggerOnce", &TouchTrigger::triggerOnce);
        f("triggerCount", &TouchTrigger::triggerCount);
        f("triggerDelay", &TouchTrigger::triggerDelay);
        f("triggerEvent", &TouchTrigger::triggerEvent);
        f("endEvent", &TouchTrigger::endEvent);
    }

private:
    int eventCount = 0;           // accepted taps since the last completion
    bool bTriggered = false;      // completed at least once
    float touchDelay = -5.0f;     // level time of the last tap past the debounce, so the first tap always counts
};
