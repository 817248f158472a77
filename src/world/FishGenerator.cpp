/*
 * Runs one endless routine that waits, picks a template by dice rolls and places a copy near its
 * own object.
 */
#include "world/FishGenerator.h"

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Random.h"
#include "world/FieldCatch.h"

ENGINE_COMPONENT(FishGenerator);

// One flag shared by all generators; being static, it keeps its value when the scene changes.
bool FishGenerator::bPause = false;

namespace {
constexpr int kRainbowQuest = 129;
constexpr int kRainbowPercent = 15;
constexpr int kSpecialMiddlePercent = 10, kSpecialHighPercent = 30;
constexpr int kWoodPercent = 20;  // of the special catches
}  // namespace

void FishGenerator::Start() { StartRoutine(IE_Generate()); }

const std::string& FishGenerator::ChooseFish() const {
    // The save manager is dereferenced without a test here, so callers must check it first, as
    // IE_Generate does.
    if (world::Roll() < kRainbowPercent && GameSaveData::instance->IsPlayingQuest(kRainbowQuest))
        return rainbowFishObject;
    // When the rainbow fish is not chosen, the high band gives 30% specials: 6% wood and 24% big
    // fish. In the middle band it is 2% and 8%.
    if (world::RollBigCatch(kSpecialMiddlePercent, kSpecialHighPercent))
        return world::Roll() < kWoodPercent ? woodObject : bigFishObject;
    return fishObejct;
}

engine::Routine FishGenerator::IE_Generate() {
    for (;;) {
        if (bFirstStart) {
            bFirstStart = false;
            co_await engine::Wait(engine::Random::Range(1.0f, 2.0f));
        } else {
            co_await engine::Wait(static_cast<float>(engine::Random::Range(4, 10)));
        }
        // A pause does not stop the timer: the turn is dropped and a new wait of 4 to 9 s begins.
        if (bPause || !GameSaveData::instance) continue;
        const std::string& path = ChooseFish();
        engine::Object* fish = path.empty() ? nullptr : engine::Instantiate(path);
        if (!fish) continue;
        float dx = engine::Random::Range(0.0f, 1.0f), dy = engine::Random::Range(-0.5f, 0.5f);
        fish->SetPosition(object()->position() + engine::Vec3{dx, dy, 0});
    }
}
