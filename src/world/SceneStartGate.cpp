/*
 * Applies a derived gate's decision at most once, in the scene's first frame.
 */
#include "world/SceneStartGate.h"

#include "engine/scene/Object.h"
#include "engine/time/Time.h"

void SceneStartGate::Awake() {
    bCreatedWithScene = engine::Time::timeSinceLevelLoad() <= 0;
    createdFrame = engine::Time::frameCount();
}

void SceneStartGate::Start() {
    // If Awake ran in frame 10, only a Start in frame 11 decides.
    if (!bCreatedWithScene || engine::Time::frameCount() != createdFrame + 1) return;
    switch (Decide()) {
        case Decision::Show: object()->SetActive(true); break;
        case Decision::Hide: object()->SetActive(false); break;
        case Decision::Unchanged: break;
    }
}
