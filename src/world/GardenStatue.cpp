/*
 * Drives the statue's runes, upgrade burst and glow from the forest level and experience ratio
 * held in GameSaveData. The rune and light refreshes read the save when they run and change
 * nothing without it. The burst ends by refreshing the runes with their marks, while the glow runs
 * apart in its own routine, tracked by prevCo.
 */
#include "world/GardenStatue.h"

#include <algorithm>

#include "core/GameSaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(GardenStatue);

GardenStatue* GardenStatue::instance = nullptr;

namespace {
constexpr float kBurstSeconds = 3.5f;
constexpr uint64_t kThirdSoundSamples = 20000;
constexpr float kLightSeconds = 1;
constexpr float kDimmest = 0.1f;        // the light never goes below this
constexpr float kLightPerRatio = 0.8f;  // intensity at an experience ratio of 1
}  // namespace

void GardenStatue::Awake() { instance = this; }

void GardenStatue::Start() { RefreshRuneEffect(false); }

void GardenStatue::OnDestroy() {
    // The comparison keeps the pointer intact when another statue has taken it over in the
    // meantime.
    if (instance == this) instance = nullptr;
}

void GardenStatue::RefreshRuneEffect(bool showUpgrade) {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    int level = save->GetForestLevel();
    for (size_t i = 0; i < listRune.size(); ++i) {
        engine::Object* rune = listRune[i].get();
        if (!rune) continue;
        rune->SetActive(true);
        // A plain refresh leaves the marks as they are; it does not clear them.
        if (!showUpgrade) continue;
        // Level 3 turns on the mark of listRune[2] and turns the others off; level 0 matches no
        // rune.
        if (engine::Object* mark = rune->Find("Upgrade")) mark->SetActive(level == static_cast<int>(i) + 1);
    }
}

void GardenStatue::ShowUpgradeEffect() { StartRoutine(IE_UpgradeEffect()); }

engine::Routine GardenStatue::IE_UpgradeEffect() {
    if (engine::Object* effect = upgradeEffect.get()) {
        for (engine::ParticleSystem* ps : effect->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play(false);
        if (auto* a = engine::FindComponent<engine::AudioSource>(effect, "Audio")) a->Play();
        if (auto* a = engine::FindComponent<engine::AudioSource>(effect, "Audio2")) a->Play();
        if (auto* a = engine::FindComponent<engine::AudioSource>(effect, "Audio3")) a->PlayDelayedSamples(kThirdSoundSamples);
    }
    // The wait and the refresh after it also run when there is no effect object, so the mark still
    // appears.
    co_await engine::Wait(kBurstSeconds);
    RefreshRuneEffect(true);
}

void GardenStatue::RefreshStatueLight() {
    // The old change has to stop first, or two routines would write the same intensity in turn.
    StopRoutine(prevCo);
    prevCo = StartRoutine(IE_RefreshLight());
}

engine::Routine GardenStatue::IE_RefreshLight() {
    GameSaveData* save = GameSaveData::instance;
    if (!save || !pointLight) co_return;
    // Starting from the present intensity lets a change that replaces a running one go on without
    // a jump.
    const float from = pointLight->intensity;
    // No upper bound: a ratio past 1 glows brighter still.
    const float target = std::max(kDimmest, save->GetForestExpRatio() * kLightPerRatio);
    for (float elapsed = 0; elapsed < kLightSeconds;) {
        elapsed = std::min(elapsed + engine::Time::delta(), kLightSeconds);
        engine::Light* light = pointLight.get();
        if (!light) co_return;
        // Elapsed serves directly as the 0..1 fraction because the change lasts one second. From
        // 0.2 with a ratio of 0.5 the target is 0.4, so half a second in gives 0.3.
        light->intensity = from + (target - from) * elapsed;
        if (elapsed >= kLightSeconds) break;
        co_await engine::NextFrame();
    }
}
