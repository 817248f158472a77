#pragma once
// The screens' press debounce: a press counts when more than `gap` seconds of
// scene time have passed since `stamp`, the last accepted press (0 at
// creation, so nothing counts in a scene's first `gap` seconds).
#include "engine/time/Time.h"

namespace screens {

// True, and `stamp` = now, when the press counts; false and the stamp stays otherwise.
inline bool AcceptPress(float& stamp, float gap) {
    const float now = engine::Time::timeSinceLevelLoad();
    if (now <= stamp + gap) return false;
    stamp = now;
    return true;
}

}  // namespace screens
