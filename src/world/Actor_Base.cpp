/*
 * Gives every character its shared behaviour: selection, single walk steps, animation calls,
 * action orders and the hop. Subclasses drive the walking by calling WalkStep each frame until it
 * returns false. Action orders live on child objects and report back through OnActionOrderEnd. The
 * selected actor is one static handle, so selecting an actor replaces the previous one.
 */
#include "world/Actor_Base.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "world/ActionOrder_Base.h"
#include "world/DepthMover.h"
#include "world/SceneCurves.h"
#include "world/Sprite_FadeAlpha.h"

ENGINE_COMPONENT(Actor_Base);

engine::Ref<Actor_Base> Actor_Base::curSelectedActor;

void Actor_Base::InitComponent() {
    anim = object()->GetComponent<engine::Animator>();
    // If several actors ask for the selection, the last one to be created holds it.
    if (selectOnStart) curSelectedActor = this;
    originMoveSpeed = moveSpeed;
}

bool Actor_Base::WalkStep(engine::Vec3 destination) { return WalkStep(destination, moveSpeed * speedMultiply); }

bool Actor_Base::WalkStep(engine::Vec3 destination, float speed) {
    engine::Vec3 here = object()->position();
    engine::Vec2 d = destination.xy() - here.xy();
    float n = d.Length();
    // This also keeps the division below away from zero. For an offset of (3, 4) the length is 5
    // and the direction (0.6, 0.8); at speed 2 a frame of 0.1 s moves the actor by (0.12, 0.16).
    if (n <= 0.05f) return false;
    // A step may pass the destination; the next frame walks back.
    engine::Vec2 step = d / n * (engine::Time::delta() * speed);
    object()->SetPosition({here.x + step.x, here.y + step.y, here.z});
    return true;
}

void Actor_Base::ForceChangeMoveSpeed(float speed) {
    moveSpeed = speed;
    // Both values change, or the next finished walk would restore the old speed.
    originMoveSpeed = speed;
}

void Actor_Base::OnDeselected() { curSelectedActor = nullptr; }

void Actor_Base::OnSelected() { curSelectedActor = this; }

void Actor_Base::PlayAnimation(std::string state) {
    if (engine::Animator* a = anim.get()) a->Play(state);
}

void Actor_Base::ChangeAnimationSpeed(float speed) {
    if (engine::Animator* a = anim.get()) a->speed = speed;
}

bool Actor_Base::IsPlayingAnimation(std::string state) {
    engine::Animator* a = anim.get();
    return a && a->IsInState(state);
}

bool Actor_Base::HasAnimation(std::string state) {
    engine::Animator* a = anim.get();
    return a && a->HasState(state);
}

void Actor_Base::StartActionOrder(std::string name) {
    for (ActionOrder_Base* order : object()->GetComponentsInChildren<ActionOrder_Base>()) {
        if (order->object()->name != name) continue;
        // An order that ran to its end has disabled itself; enabling it also lets StopActionOrder
        // find it.
        order->SetEnabled(true);
        order->StartActionOrder();
        return;
    }
}

void Actor_Base::StopActionOrder() {
    bool anyRunning = false;
    for (ActionOrder_Base* order : object()->GetComponentsInChildren<ActionOrder_Base>()) {
        if (!order->enabled()) continue;
        anyRunning = true;
        order->StopActionOrder();
        if (Sprite_FadeAlpha* fade = order->object()->GetComponent<Sprite_FadeAlpha>()) fade->StopFade();
    }
    if (!anyRunning) OnActionOrderEnd();
}

// An order calls this after each of its entries as well as on a stop, so an override must bear
// repeated calls.
void Actor_Base::OnActionOrderEnd() {
    SetEnabled(true);
    if (engine::BoxCollider2D* box = object()->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
}

void Actor_Base::OnInputMoveCharacter(engine::Vec3 point) { SetDestinationPosition(point); }

void Actor_Base::SetSkipIdleMotion(std::vector<int> list) { arrSkipIdleMotion = std::move(list); }

void Actor_Base::JumpCharacter(std::string curveName) {
    if (!world::HasCurveList()) return;
    // A new hop starts from wherever the running one has lifted the actor.
    if (prevJumpCo.IsRunning()) {
        StopRoutine(prevJumpCo);
        // The stopped hop no longer switches the depth back on; without a new
        // hop the actor would stop sorting by depth for good.
        if (DepthMover* depth = object()->GetComponent<DepthMover>()) depth->SetEnabled(true);
    }
    // Cleared so that an unknown curve name leaves no stale handle behind.
    prevJumpCo = {};
    if (const engine::AnimationCurve* curve = world::GetCurve(curveName)) prevJumpCo = StartRoutine(IE_Jump(*curve));
}

engine::Routine Actor_Base::IE_Jump(engine::AnimationCurve curve) {
    engine::Ref<DepthMover> depth = object()->GetComponent<DepthMover>();
    if (depth) depth->SetEnabled(false);
    float t = 0;
    engine::Vec3 start = object()->position();
    while (t < 0.5f) {
        t = std::min(t + engine::Time::delta(), 0.5f);
        engine::Vec3 p = object()->position();
        // Doubling t maps the half second onto the curve's 0 to 1: at 0.125 s it is read at 0.25.
        // Height counts from the starting y, so the actor lands where it began only if the curve
        // ends at 0. x is read afresh each frame, so sideways movement goes on during the hop.
        p.y = start.y + curve.Evaluate(2 * t);
        object()->SetPosition(p);
        co_await engine::NextFrame();
    }
    // Resolved again because the depth component may have gone during the hop.
    if (DepthMover* d = depth.get()) d->SetEnabled(true);
}

bool Actor_Base::IsNpcActor(CharacterType type) { return type != CharacterType::Vezez && type != CharacterType::Voza; }
