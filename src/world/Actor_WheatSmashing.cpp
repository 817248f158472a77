/*
 * Tests a circle around the flail every tenth of a second, first for wheat and then for music
 * notes. Wheat is removed, throws up straw and is granted; a note starts a timed speed-up. Both
 * passes share the circle from Reach and the weak list from InReach, while speedCo holds the one
 * speed-up that may run.
 */
#include "world/Actor_WheatSmashing.h"

#include <vector>

#include "core/GameEnums.h"
#include "core/KM_EffectSound.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "world/FieldCatch.h"
#include "world/LightBlender.h"
#include "world/MusicNoteGenerator.h"
#include "world/TimeDestroyer.h"

ENGINE_COMPONENT(Actor_WheatSmashing);

namespace {

constexpr float kCheckSeconds = 0.1f;
constexpr float kReach = 0.8f;  // radius around hitPos, world units

struct PowerUp {
    const char* sound;
    float speed, duration, aniSpeed;
    int line;  // Vezez's text id
};
constexpr PowerUp kBigPowerUp{"PowerUpBig", 1.75f, 5.5f, 1.3f, 2313};
constexpr PowerUp kPowerUp{"PowerUp", 1.4f, 4.0f, 1.2f, 2314};

// The colliders on `layer` within the reach, held weakly: a pass may switch them off.
std::vector<engine::Ref<engine::Collider2D>> InReach(engine::Vec2 centre, const char* layer) {
    std::vector<engine::Ref<engine::Collider2D>> hits;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, kReach, engine::Layers::Mask({layer})))
        hits.emplace_back(c);
    return hits;
}

}  // namespace

void Actor_WheatSmashing::Start() { StartRoutine(IE_CheckHitArea()); }

engine::Vec2 Actor_WheatSmashing::Reach() const {
    // Without a hitPos the circle is centred on the character himself.
    return (hitPos ? hitPos->position() : object()->position()).xy();
}

engine::Routine Actor_WheatSmashing::IE_CheckHitArea() {
    for (;;) {
        // The wait comes first, so the first test runs 0.1 s after the start.
        co_await engine::Wait(kCheckSeconds);
        CheckHitArea();
        CheckNote();
    }
}

void Actor_WheatSmashing::CheckHitArea() {
    for (const engine::Ref<engine::Collider2D>& ref : InReach(Reach(), "HitObject")) {
        engine::Collider2D* c = ref.get();
        // An earlier hit in the same pass may have taken this collider away.
        if (!c) continue;
        engine::Object* wheat = c->object();
        // A wheat without a TimeDestroyer is still smashed and granted; only this removal is
        // skipped.
        if (auto* destroyer = wheat->GetComponent<TimeDestroyer>()) destroyer->DestoryNow();
        if (!hitEffectPrefab.empty()) {
            // The upper bound is excluded, so the straw flies with x from -99 to -50 on the left
            // or 50 to 99 on the right, following the last walk direction.
            int x = IsMovingLeft() ? engine::Random::Range(-99, -49) : engine::Random::Range(50, 100);
            int y = engine::Random::Range(100, 200);
            world::ThrowProp(hitEffectPrefab, wheat->position(), {static_cast<float>(x), static_cast<float>(y)},
                             static_cast<float>(x));
        }
        c->SetEnabled(false);  // smashed once, however often the reach is tested
        // The achievement advances only when the grant succeeds.
        if (world::GrantCatch(wheat, {-10, 20, 0}, static_cast<int>(IngredientItemId::Wheat), 1))
            world::CountCatch(AchievementType::Grain_100, 1);
    }
}

void Actor_WheatSmashing::CheckNote() {
    for (const engine::Ref<engine::Collider2D>& ref : InReach(Reach(), "WheatNote")) {
        engine::Collider2D* c = ref.get();
        if (!c) continue;
        engine::Object* note = c->object();
        // A fresh destroyer with no final phase: the note goes at once.
        note->AddComponent<TimeDestroyer>()->DestoryNow();
        if (engine::ParticleSystem* effect = noteEffect.get()) effect->Play();
        // Only the exact big-note name earns the big boost; any other note gets the normal one.
        // With several notes in one pass, the last one handled decides the boost that stays.
        const PowerUp& p = note->name == MusicNoteGenerator::kBigNoteName ? kBigPowerUp : kPowerUp;
        KM_EffectSound::PlaySound(p.sound);
        IncreaseVezezSpeed(p.speed, p.duration, p.aniSpeed);
        world::SayLine(CharacterType::Vezez, p.line, {0, 30});
    }
}

void Actor_WheatSmashing::IncreaseVezezSpeed(float speed, float duration, float aniSpeed) {
    // The stopped routine never reaches its own reset, so the new one must set every value again.
    // A normal note 2 s into a big boost lowers the factor from 1.75 to 1.4 and ends it 6 s after
    // the first note, not at 5.5 s.
    StopRoutine(speedCo);
    speedCo = StartRoutine(IE_SpeedUp(speed, duration, aniSpeed));
}

engine::Routine Actor_WheatSmashing::IE_SpeedUp(float speed, float duration, float aniSpeed) {
    if (LightBlender* light = effectLight.get()) {
        light->object()->SetActive(true);
        light->SetEnable(true);
    }
    if (engine::Animator* a = anim.get()) a->SetFloat("SpeedMultiply", speed);
    speedMultiply = speed;
    ChangeAnimationSpeed(aniSpeed);
    co_await engine::Wait(duration);
    // Requested when the time is up, without checking whether he is walking.
    PlayAnimation("Swing");
    // The values return to 1, not to what they were before the boost, so another lasting change to
    // them would be lost here.
    speedMultiply = 1;
    // Only the blender is switched off; its object stays active for the next boost.
    if (LightBlender* light = effectLight.get()) light->SetEnable(false);
    if (engine::Animator* a = anim.get()) a->SetFloat("SpeedMultiply", 1);
    ChangeAnimationSpeed(1);
}
