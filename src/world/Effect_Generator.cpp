/*
 * Runs a spawner in timed rounds and a single delayed push, both as routines begun in Start.
 */
#include "world/Effect_Generator.h"

#include "engine/scene/Object.h"
#include "world/StoryEffectTools.h"

ENGINE_COMPONENT(Effect_Generator);
ENGINE_COMPONENT(Effect_DelayedForce);

void Effect_Generator::Start() { StartRoutine(IE_GenerateEffect()); }

engine::Routine Effect_Generator::IE_GenerateEffect() {
    do {
        if (!looping) co_await engine::Wait(startDelay);
        if (targetPrefab) storyfx::PushRandom(targetPrefab.Instantiate(object()->position()), xForce, yForce);
        co_await engine::Wait(delay);
        if (!loop) co_return;
        looping = true;
        // Counted after the copy: with loopCount 2 the count goes 1, 2, 3 and the test fails at 3,
        // after three copies.
        ++curCount;
    } while (loopCount >= curCount);
}

void Effect_DelayedForce::Start() { StartRoutine(IE_AddForce()); }

engine::Routine Effect_DelayedForce::IE_AddForce() {
    co_await engine::Wait(delay);
    storyfx::PushRandom(object(), forceX, forceY);
}
