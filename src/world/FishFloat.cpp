/*
 * Looks for fish around the float at intervals and changes only the duration of a tween, which
 * does the actual moving.
 */
#include "world/FishFloat.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Tween.h"

ENGINE_COMPONENT(FishFloat);

namespace {
constexpr float kTestSeconds = 0.05f;
constexpr float kNear = 0.6f;           // a fish this close makes the float bob fast
constexpr float kFastBob = 0.08f, kSlowBob = 1.0f;  // tween durations, seconds
}  // namespace

void FishFloat::LateUpdate() {
    float now = engine::Time::timeSinceLevelLoad();
    // Limits the physics query: at 60 frames per second it runs on about every third frame, and
    // the tween keeps its last duration in between.
    if (now - dealy < kTestSeconds) return;
    dealy = now;
    engine::TweenPosition* tween = targetTween.get();
    if (!tween) return;
    bool fishNear = engine::Physics2D::OverlapCircle(object()->position().xy(), kNear, engine::Layers::Mask({"FishObject"}));
    tween->duration = fishNear ? kFastBob : kSlowBob;
}
