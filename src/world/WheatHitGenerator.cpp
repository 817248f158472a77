/*
 * Endless routines wait a few seconds, check the player's distance, then spawn a small batch of
 * wheat as children of this object.
 */
#include "world/WheatHitGenerator.h"

#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Random.h"

ENGINE_COMPONENT(WheatHitGenerator);

namespace {
constexpr float kKeepAway = 2.5f;       // Vezez must be farther than this, world units
constexpr float kStalkSeconds = 0.5f;   // between two stalks of one regrowth
}  // namespace

void WheatHitGenerator::Start() { StartRoutine(IE_GeneratePrefab()); }

// The loop from Start keeps running, so each call adds another beside it and wheat regrows faster.
void WheatHitGenerator::StartGenerate() { StartRoutine(IE_GeneratePrefab()); }

engine::Routine WheatHitGenerator::IE_GeneratePrefab() {
    for (;;) {
        co_await engine::Wait(static_cast<float>(engine::Random::Range(4, 6)));
        engine::Object* player = playerActor.get();
        // Checked once per batch: a player who walks in later doesn't stop the remaining stalks. A
        // distance of exactly 2.5 still blocks.
        if (!player || (player->position() - object()->position()).Length() <= kKeepAway) continue;
        int count = engine::Random::Range(2, 4);
        for (int i = 0; i < count; ++i) {
            co_await engine::Wait(kStalkSeconds);
            if (hitPrefab.empty()) continue;
            engine::Object* wheat = engine::Instantiate(hitPrefab, object());
            if (!wheat) continue;
            engine::Vec3 scatter = engine::Random::InsideUnitSphere() * randomRange;
            engine::Vec3 at = object()->position();
            // Leaving out scatter.z keeps the wheat at the patch's own depth.
            wheat->SetPosition({at.x + scatter.x, at.y + scatter.y, at.z});
        }
    }
}
