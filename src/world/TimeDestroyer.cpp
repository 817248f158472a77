#include "world/TimeDestroyer.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/time/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(TimeDestroyer);

void TimeDestroyer::Start() {
    if (destroyOnStart) prevCo = StartRoutine(IE_Destroy(true));
}

// A restart replaces the running count, so two counts never run side by side.
void TimeDestroyer::StartDestroy() {
    // A left time belongs to the count it was set in: a new count starts from its own times.
    if (prevCo.IsRunning()) bLeftTimeChanged = false;
    StopRoutine(prevCo);
    prevCo = StartRoutine(IE_Destroy(true));
}

void TimeDestroyer::DestoryNow() {
    if (prevCo.IsRunning()) bLeftTimeChanged = false;
    StopRoutine(prevCo);
    prevCo = StartRoutine(IE_Destroy(false));
}

void TimeDestroyer::ChangeLeftTime(float seconds) {
    elapsedTime = seconds;
    bLeftTimeChanged = true;
}

// One routine for both phases: stopping it must also stop the final phase.
engine::Routine TimeDestroyer::IE_Destroy(bool bWithDelay) {
    if (bWithDelay && delay > 0) {
        // A left time set during the delay ends the delay: a caught prop must
        // go within that time, not stay catchable until the delay is over.
        double until = engine::Time::timeAsDouble() + delay + engine::Random::Range(randomMin, randomMax);
        co_await engine::WaitUntil([this, until] {
            return bLeftTimeChanged || engine::Time::timeAsDouble() + 1e-6 >= until;
        });
    }
    if (!bLeftTimeChanged) elapsedTime = time;
    bLeftTimeChanged = false;  // spent by this count
    for (;;) {
        if (elapsedTime <= 0) {
            engine::Destroy(object());
            co_return;
        }
        elapsedTime -= engine::Time::delta();
        if (elapsedTime < 1) {
            for (engine::SpriteRenderer* sprite : object()->GetComponentsInChildren<engine::SpriteRenderer>()) {
                engine::Color c = sprite->material.color();
                c.a = std::max(elapsedTime, 0.0f);  // alpha = seconds left
                sprite->material.SetColor(c);
            }
        }
        co_await engine::NextFrame();
    }
}
