/*
 * Implements the common walker: requests set a destination, the late update steps toward it, and
 * arrival runs the pick-up and the callback. While standing, the same update counts
 * idleElapsedTime and plays a random idle motion. Taps and pick-up orders first pass through
 * ProcessSlipActor, which can use them up while the character is falling or lying. A slip takes
 * the position over from the walk and leaves the character down until a later tap or order stands
 * it up.
 */
#include "world/Actor_Normal.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Random.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "world/SceneCurves.h"

ENGINE_COMPONENT(Actor_Normal);

namespace {

constexpr float kMinWalkDistance = 0.2f;  // shorter walk requests are ignored
constexpr float kIdleMotionSeconds = 5;
constexpr float kSlipSeconds = 0.8f;
constexpr float kSlipBounceSeconds = 0.5f;

// Height of the object's box collider in its own units (not scaled by the transform); 0 without one.
float BoxHeight(const engine::Object* o) {
    const engine::BoxCollider2D* box = o->GetComponent<engine::BoxCollider2D>();
    return box ? float(box->size.y) : 0.0f;
}

}  // namespace

void Actor_Normal::InitComponent() {
    Actor_Base::InitComponent();
    destinationPosition = object()->position();
}

void Actor_Normal::SetDestinationPosition(engine::Vec3 point) {
    if (isLockMove) return;
    if (moveDelay > engine::Time::timeSinceLevelLoad()) return;
    // The point is taken as the ground under the actor, so the target is raised by half the box: a
    // box 2 high tapped at y 1 gives y 2.
    engine::Vec3 target{point.x, point.y + BoxHeight(object()) * 0.5f, point.z};
    engine::Vec3 here = object()->position();
    // Refused requests return before anything changes, so a walk under way, its pending pick-up
    // and a running action order all stay as they were.
    if ((target.xy() - here.xy()).Length() < kMinWalkDistance) return;
    StopActionOrder();
    destinationPosition = target;
    if (target.x < here.x) {
        PlayAnimation(Walk_Left_Name);
        isMovingLeft = true;
    } else {
        PlayAnimation(Walk_Right_Name);
        isMovingLeft = false;
    }
    if (FlipSprite) {
        float sx = std::fabs(object()->localScale.x);
        object()->localScale.x = isMovingLeft ? -sx : sx;
    }
    // Each accepted walk cancels the pending pick-up; OrderPickUpObject therefore sets its target
    // after this call.
    curPickUpObject = nullptr;
    idleElapsedTime = 0;
    isMoving = true;
}

void Actor_Normal::PlayAnimation(std::string state) {
    Actor_Base::PlayAnimation(std::move(state));
    idleElapsedTime = 0;
}

void Actor_Normal::ChangeWalkAnimationName(std::string left, std::string right) {
    Walk_Left_Name = std::move(left);
    Walk_Right_Name = std::move(right);
}

void Actor_Normal::OnLateUpdate() {
    if (isMoving) {
        if (!WalkStep(destinationPosition)) {
            destinationPosition = object()->position();
            isMoving = false;
            // Played before the arrival handling, so a state started by the pick-up or the
            // callback is not replaced by the standing one.
            PlayAnimation(Idle_Stop_Name);
            OnDestinationArrived();
            OnStoped();
        }
        return;
    }
    if (stopIdleMotion) return;
    idleElapsedTime += engine::Time::delta();
    if (idleElapsedTime < kIdleMotionSeconds) return;
    // Only from the plain standing state, whatever Idle_Stop_Name says.
    if (IsPlayingAnimation("Idle_Stop")) {
        // Gives 1 to 4, so 3 plays "Idle_03". A number on the skip list plays nothing, and the
        // next try comes after another full period.
        int n = engine::Random::Range(1, 5);
        if (std::find(arrSkipIdleMotion.begin(), arrSkipIdleMotion.end(), n) == arrSkipIdleMotion.end())
            PlayAnimation(engine::Format("Idle_{0:00}", n));
    }
    idleElapsedTime = 0;
}

void Actor_Normal::OnDestinationArrived() {
    if (curPickUpObject) OnPickUpItem();
    if (destinationCallback) {
        // Moved out first: a callback set during the call is cleared as well.
        std::function<void()> callback = std::move(destinationCallback);
        callback();
        destinationCallback = nullptr;
    }
    // Speed changes last for one walk. This runs after the callback, so a moveSpeed set inside it
    // is overwritten.
    ChangeAnimationSpeed(1);
    moveSpeed = originMoveSpeed;
}

void Actor_Normal::OrderPickUpObject(engine::Object* target) {
    if (ProcessSlipActor()) return;
    if (!target) return;
    engine::Vec3 o = target->position();
    // Chooses the near side: for an object at x 5, an actor at x 8 and an offset of 1, the walk
    // aims at x 6.
    float side = o.x < object()->position().x ? pickUpAddPosition.x : -pickUpAddPosition.x;
    SetDestinationPosition({o.x + side, o.y - 0.3f * BoxHeight(target) - pickUpAddPosition.y, o.z});
    // Has to follow the walk request, which clears this field when it is accepted.
    curPickUpObject = target;
}

void Actor_Normal::OnSelected() { curSelectedActor = this; }

void Actor_Normal::OnActionOrderEnd() {
    Actor_Base::OnActionOrderEnd();
    stopIdleMotion = false;
}

void Actor_Normal::OnInputMoveCharacter(engine::Vec3 point) {
    if (!ProcessSlipActor()) SetDestinationPosition(point);
}

// Stores an end time on the scene clock, so a new delay replaces the old one instead of adding to
// it.
void Actor_Normal::SetMoveDelay(float seconds) { moveDelay = engine::Time::timeSinceLevelLoad() + seconds; }

void Actor_Normal::SlipCharacter(bool left) {
    if (!world::HasCurveList()) return;
    const engine::AnimationCurve* slip = world::GetCurve("Slip");
    const engine::AnimationCurve* bounce = world::GetCurve("SlipBounce");
    if (!slip || !bounce) return;  // a fall without its curves would throw him anywhere
    if (engine::Object* shadow = object()->Find("Shadow")) shadow->SetActive(false);
    // Ends the walk so that the late update does not move the actor against the slip routine.
    isMoving = false;
    PlayAnimation(left ? "Slip_Left" : "Slip_Right");
    // The routine takes the curves by value and keeps its own copies across frames.
    StartRoutine(IE_Slip(left, *slip, *bounce));
}

engine::Routine Actor_Normal::IE_Slip(bool left, engine::AnimationCurve slip, engine::AnimationCurve bounce) {
    engine::Vec3 start = object()->position();
    engine::Vec3 end = start + engine::Vec3{left ? -2.0f : 2.0f, -0.5f, 0};
    float angle = left ? 90.0f : -90.0f;
    float elapsed = 0;
    while (elapsed < kSlipSeconds) {
        elapsed += engine::Time::delta();
        // The last frame can overshoot, for example 0.82 s gives 1.025. The clamps below hold the
        // turn and the travel at their end values.
        float u = elapsed / kSlipSeconds;
        object()->localEulerAngles = {0, 0, angle * engine::Clamp01(u)};
        object()->SetPosition(start + (end - start) * engine::Clamp01(u) + engine::Vec3{0, slip.Evaluate(u), 0});
        co_await engine::NextFrame();
    }
    elapsed = 0;
    while (elapsed < kSlipBounceSeconds) {
        elapsed += engine::Time::delta();
        // Measured from the fixed end point each frame, so the bounce heights do not add up.
        object()->SetPosition(end + engine::Vec3{0, bounce.Evaluate(elapsed / kSlipBounceSeconds), 0});
        co_await engine::NextFrame();
    }
}

bool Actor_Normal::ProcessSlipActor() {
    // The other characters never slip, so their input goes straight on to walking.
    if (characterType != CharacterType::Vezez) return false;
    // During the fall the input is used up without any effect.
    if (IsPlayingAnimation("Slip_Left") || IsPlayingAnimation("Slip_Right")) return true;
    if (IsPlayingAnimation("Slip_Left_Down") || IsPlayingAnimation("Slip_Right_Down")) {
        // The tap that stands the character up is used up as well; walking takes another one.
        SlipStandUp();
        return true;
    }
    return false;
}

void Actor_Normal::SlipStandUp() {
    object()->localEulerAngles = {};
    // Undoes the 0.5 drop of the slip, while the 2 units moved sideways remain.
    object()->SetPosition(object()->position() + engine::Vec3{0, 0.5f, 0});
    PlayAnimation("Idle_Stop");
    if (engine::Object* shadow = object()->Find("Shadow")) shadow->SetActive(true);
}
