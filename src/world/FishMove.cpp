/*
 * Runs one routine per fish that draws a speed and a pair of curves, then adds a small step to the
 * object's local position every frame until the swim time is used up.
 */
#include "world/FishMove.h"

#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(FishMove);

void FishMove::Start() { StartRoutine(IE_Move()); }

engine::Routine FishMove::IE_Move() {
    speed = engine::Random::Range(1.5f, 3.0f) * speedMultiply;
    if (listmoveCurve.empty() || listYCurve.empty()) co_return;
    // Copies: the lists are content and may change while the fish swims.
    engine::AnimationCurve moveCurve = listmoveCurve[engine::Random::Range(0, static_cast<int>(listmoveCurve.size()))];
    engine::AnimationCurve yCurve = listYCurve[engine::Random::Range(0, static_cast<int>(listYCurve.size()))];
    for (float elapsed = 0; elapsed < kSwimSeconds;) {
        float dt = engine::Time::delta();
        // Time advances before the curves are read, so the last step may sample slightly past 1.
        // With speed 2, a factor of 0.5 and a 0.02 s frame, x drops by 0.02.
        elapsed += dt;
        engine::Vec3 p = object()->localPosition;
        p.x -= dt * speed * moveCurve.Evaluate(elapsed / kSwimSeconds);
        p.y += dt * yCurve.Evaluate(elapsed / kSwimSeconds);
        object()->localPosition = p;
        co_await engine::NextFrame();
    }
}
