/*
 * Passes a tap through the spent, debounce and count checks, then raises the events.
 */
#include "world/TouchTrigger.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(TouchTrigger);

void TouchTrigger::OnTouchEvent() {
    if (triggerOnce && bTriggered) return;
    const float now = engine::Time::timeSinceLevelLoad();
    // With a delay of 0.2 and a tap taken at 3.0, one at 3.1 is refused and one at 3.25 passes.
    if (!(now > touchDelay + triggerDelay)) return;  // too soon: the stamp stays
    touchDelay = now;
    if (eventCount >= triggerCount) return;

    triggerEvent.Invoke();
    ++eventCount;
    if (eventCount == triggerCount) {
        if (triggerOnce)
            if (auto* box = object()->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        bTriggered = true;
        endEvent.Invoke();
        eventCount = 0;
    }
}
