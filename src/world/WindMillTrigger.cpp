#include "world/WindMillTrigger.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(WindMillTrigger);

namespace {
constexpr float kBurst = 50;           // degrees per second added by a burst
constexpr float kBurstHold = 3;        // seconds at full burst
constexpr int kBurstSteps = 5;         // the burst is undone in this many steps...
constexpr float kBurstStepSeconds = 0.5f;  // ...this far apart
}  // namespace

void WindMillTrigger::Start() { StartRoutine(IE_TurnWindMill()); }

engine::Routine WindMillTrigger::IE_TurnWindMill() {
    for (;;) {
        // The angle is read back in 0..360, as a rotation's Euler angles are.
        float z = std::fmod(object()->localEulerAngles.z, 360.0f);
        if (z < 0) z += 360;
        object()->localEulerAngles = {0, 0, z + speed * engine::Time::delta()};
        co_await engine::NextFrame();
    }
}

void WindMillTrigger::OnTriggerSpeed() { StartRoutine(IE_SpeedUp()); }

engine::Routine WindMillTrigger::IE_SpeedUp() {
    speed -= kBurst;
    co_await engine::Wait(kBurstHold);
    for (int i = 0; i < kBurstSteps; ++i) {
        co_await engine::Wait(kBurstStepSeconds);
        speed += kBurst / kBurstSteps;
    }
}
