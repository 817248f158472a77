/*
 * Tests for fish around the hook and answers a hit by scheduling one random prop.
 */
#include "world/FishHook.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "world/FishCatch.h"

ENGINE_COMPONENT(FishHook);

namespace {
constexpr float kTestSeconds = 0.1f;
constexpr float kReach = 0.15f;
}  // namespace

void FishHook::Update() { ProcessFishHook(); }

void FishHook::ProcessFishHook() {
    float now = engine::Time::timeSinceLevelLoad();
    // The time is stored only on a hit, so after a miss the next frame tests again, while a hit
    // blocks further tests for 0.1 s.
    if (now - checkDelay <= kTestSeconds) return;
    if (!engine::Physics2D::OverlapCircle(object()->position().xy(), kReach, engine::Layers::Mask({"FishObject"}))) return;
    Invoke([this] { GenerateFish(); }, 0);
    checkDelay = now;
}

void FishHook::GenerateFish() { world::ThrowFishProp(listFish, object()->position(), scale, false); }
