/*
 * Adds sway, a water ring, a wading sound and a catch test to the base walk. Each late update lets
 * the base step first, then shifts the position by the sway and looks for a fish near the hand,
 * standing or walking. A catch stops the walk, holds further tests and walks for a moment, and
 * throws the prop after a delay, with its size kept in scale until then.
 */
#include "world/Actor_Fishing.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "world/FieldCatch.h"
#include "world/FishCatch.h"

ENGINE_COMPONENT(Actor_Fishing);

namespace {
constexpr float kSwaySeconds = 2;
constexpr float kTestSeconds = 0.05f;
constexpr float kReach = 0.15f;
constexpr float kCaughtFishLeft = 0.2f;
constexpr float kAfterCatch = 0.5f;    // no test and no walking for this long after a catch
constexpr float kPullSeconds = 0.48f;
constexpr float kWadeSoundSeconds = 3;
constexpr int kLineCatch = 54, kLineBig = 57;
const engine::Vec2 kLineOffset{0, 50};
}  // namespace

void Actor_Fishing::InitComponent() {
    Actor_Normal::InitComponent();
    if (warterWave.empty()) return;
    if (engine::Object* ring = engine::Instantiate(warterWave, waterPosition.get())) {
        ring->localPosition = {};
        warterWaveObject = ring;
    }
}

void Actor_Fishing::PlayRing(const char* state) {
    if (!warterWaveObject) return;
    if (auto* a = warterWaveObject->GetComponent<engine::Animator>()) a->Play(state);
}

void Actor_Fishing::SetDestinationPosition(engine::Vec3 point) {
    Actor_Normal::SetDestinationPosition(point);
    // The same delay test as in the base call, so the ring keeps its state while walking is held
    // after a catch.
    if (moveDelay <= engine::Time::timeSinceLevelLoad()) PlayRing("Move");
    // A loop already running is kept, so repeated taps do not restart the sound.
    if (!prevMoveSoundCo.IsRunning()) prevMoveSoundCo = StartRoutine(IE_PlayWaterMoveSound());
}

void Actor_Fishing::OnStoped() {
    PlayRing("Idle");
    StopRoutine(prevMoveSoundCo);
}

engine::Routine Actor_Fishing::IE_PlayWaterMoveSound() {
    // Has no end of its own; OnStoped or a catch stops it through prevMoveSoundCo.
    for (;;) {
        if (engine::AudioSource* sound = moveSound.get()) sound->Play();
        co_await engine::Wait(kWadeSoundSeconds);
    }
}

void Actor_Fishing::OnLateUpdate() {
    Actor_Normal::OnLateUpdate();
    if (isMoving) {
        float dt = engine::Time::delta();
        elaspedTime += dt;
        if (elaspedTime >= kSwaySeconds) elaspedTime = 0;
        engine::Vec3 p = object()->position();
        // Half the elapsed time maps the 2 s cycle onto the curve's 0..1, so 1 s reads the curve
        // at 0.5. The factor dt makes the curve a speed rather than an offset.
        p.x += moveXCurve.Evaluate(elaspedTime * 0.5f) * moveXForce * dt;
        p.y += moveYCurve.Evaluate(elaspedTime * 0.5f) * moveYForce * dt;
        object()->SetPosition(p);
    } else {
        elaspedTime = 0;
    }
    ProcessFishHook();
}

void Actor_Fishing::ProcessFishHook() {
    float now = engine::Time::timeSinceLevelLoad();
    if (now - checkDelay < kTestSeconds) return;
    checkDelay = now;
    engine::Object* hand = object()->Find("FishCollider");
    engine::Collider2D* fish =
        hand ? engine::Physics2D::OverlapCircle(hand->position().xy(), kReach, engine::Layers::Mask({"FishObject"})) : nullptr;
    if (!fish) return;
    ForceStopMoving();
    PlayAnimation("Fish_Catch");
    PlayRing("Catch");
    if (engine::ParticleSystem* effect = catchEffect.get()) effect->Play();
    if (engine::AudioSource* sound = catchSound.get()) sound->Play();
    world::HookFish(fish->object(), kCaughtFishLeft);
    // Put ahead of the clock: after a catch at 10 s this holds 10.5, and the next test passes at
    // 10.55 s, once kTestSeconds is added.
    checkDelay = now + kAfterCatch;
    SetMoveDelay(kAfterCatch);
    int roll = world::Roll();
    if (fish->object()->name == world::kBigFishName) {
        world::SayLine(characterType, kLineBig, kLineOffset);
        scale = 1.5f;
    } else {
        scale = 1;
        if (roll < 50) world::SayLine(characterType, kLineCatch, kLineOffset);
    }
    // GenerateFish reads scale only when it runs, 0.48 s later; the next catch cannot come before
    // 0.55 s, so it does not overwrite the size first.
    Invoke([this] { GenerateFish(); }, kPullSeconds);
    StopRoutine(prevMoveSoundCo);
}

void Actor_Fishing::GenerateFish() {
    engine::Object* at = catchPosition ? catchPosition.get() : object();
    world::ThrowFishProp(listFish, at->position(), scale, IsMovingLeft());
}
