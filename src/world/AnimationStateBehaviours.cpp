/*
 * Reacts to an animator entering a state by adjusting the object it animates: cart wheel and dust,
 * the placement of cart parts, the actor's mirroring, a work sound or the visible shadow. Parts
 * are looked up by child name on each entry, and a missing one is skipped. The flip and the shadow
 * swap also keep a count, which PassOnce uses to limit them to one run.
 */
#include "world/AnimationStateBehaviours.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Random.h"
#include "world/Actor_Base.h"
#include "world/Actor_CartDrive.h"
#include "world/CartWheelRotator.h"

ENGINE_STATE_BEHAVIOUR(OnAnimationCartStop);
ENGINE_STATE_BEHAVIOUR(OnAnimationChichiCart);
ENGINE_STATE_BEHAVIOUR(OnAnimationFlipScale);
ENGINE_STATE_BEHAVIOUR(OnAnimationRabbitWood);
ENGINE_STATE_BEHAVIOUR(OnAnimationSwitchShadow);

namespace {

CartWheelRotator* WheelOf(engine::Object* o) {
    // The name must match the child in the scene; a renamed wheel simply stops responding.
    engine::Object* wheel = o->Find("CartWheel");
    return wheel ? wheel->GetComponent<CartWheelRotator>() : nullptr;
}

engine::ParticleSystem* DustOf(engine::Object* o) {
    engine::Object* dust = o->Find("Effect_CartDust");
    return dust ? dust->GetComponent<engine::ParticleSystem>() : nullptr;
}

// The once-gate shared by the flip and the shadow swap: false when spent.
bool PassOnce(bool bOnce, int& count) {
    // With bOnce set, the first call finds count 0, raises it to 1 and passes; later calls fail.
    // Without bOnce the count is left alone and every call passes.
    if (bOnce && count > 0) return false;
    if (bOnce) ++count;
    return true;
}

}  // namespace

void OnAnimationCartStop::OnStateEnter(engine::Animator& animator, const std::string& stateName) {
    engine::Object* o = animator.object();
    // The facing comes from the cart's last movement, not from the state entered. The wheel and
    // dust below stop even when there is no cart component.
    if (Actor_CartDrive* cart = o->GetComponent<Actor_CartDrive>())
        cart->PlayAnimation(cart->IsMovingLeft() ? leftAniName : rightAniName);
    if (CartWheelRotator* wheel = WheelOf(o)) wheel->StopRotation();
    if (engine::ParticleSystem* dust = DustOf(o)) dust->Stop();
}

void OnAnimationChichiCart::OnStateEnter(engine::Animator& animator, const std::string& stateName) {
    engine::Object* o = animator.object();
    CartWheelRotator* wheel = WheelOf(o);
    if (wheel) wheel->StartRotation();
    // Any other state still starts the wheel and dust but keeps the placement and rolling
    // direction already set.
    if (stateName == "Walk_Left" || stateName == "Walk_Right") {
        float side = stateName == "Walk_Left" ? -1.0f : 1.0f;
        struct Part {
            const char* name;
            engine::Vec3 right;  // local position when facing right; facing left mirrors x
        };
        static const Part parts[] = {
            {"CartWheel", {1.62f, -0.63f, 0.01f}},
            {"CartShadow", {1.37f, -0.74f, 0.01f}},
            {"CartCollider", {1.34f, -0.18f, 0.01f}},
            {"Effect_CartDust", {1.6f, -0.85f, -0.01f}},
        };
        // Positions are set outright, so entering the same state again moves nothing further. The
        // wheel sits at x 1.62 for "Walk_Right" and -1.62 for "Walk_Left", with y and z unchanged.
        for (const Part& p : parts)
            if (engine::Object* child = o->Find(p.name)) child->localPosition = {p.right.x * side, p.right.y, p.right.z};
        if (wheel) wheel->SetFoward(stateName == "Walk_Left");
    }
    if (engine::ParticleSystem* dust = DustOf(o)) dust->Play();
}

void OnAnimationFlipScale::OnStateEnter(engine::Animator& animator, const std::string& stateName) {
    // The gate is spent before the actor is looked up, so an entry without an actor uses up the
    // single run too.
    if (!PassOnce(bOnce, count)) return;
    // This toggles rather than sets a side: an x scale of 1 becomes -1, and a second entry brings
    // it back to 1.
    if (Actor_Base* actor = animator.object()->GetComponent<Actor_Base>()) actor->object()->localScale.x *= -1;
}

void OnAnimationRabbitWood::OnStateEnter(engine::Animator& animator, const std::string& stateName) {
    if (listSound.empty()) return;
    // The upper bound is excluded, so three clips give an index from 0 to 2; the empty list has
    // already returned.
    const engine::AudioClip& clip = listSound[engine::Random::Range(0, static_cast<int>(listSound.size()))];
    if (clip.empty()) return;
    engine::Object* child = animator.object()->Find("WorkSound");
    engine::AudioSource* source = child ? child->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) return;
    // The clip is assigned before playback is requested, so the delayed sound is the one just
    // picked.
    source->clip = clip;
    // The delay is counted in samples, not seconds.
    source->PlayDelayedSamples(28800);
}

void OnAnimationSwitchShadow::OnStateEnter(engine::Animator& animator, const std::string& stateName) {
    if (!PassOnce(bOnce, count)) return;
    Actor_Base* actor = animator.object()->GetComponent<Actor_Base>();
    if (!actor) return;
    // The two children are handled separately: if one is missing, the other is still switched.
    if (engine::Object* child = actor->object()->Find(origin)) child->SetActive(false);
    if (engine::Object* child = actor->object()->Find(next)) child->SetActive(true);
}
