/*
 * Turns a tap into either a drive or a turn on the spot by comparing its side with the facing kept
 * in isMovingLeft. A drive sets isMoving and leaves a destination for the late update to step
 * toward. A turn shifts the cart at once, leaves isMoving false and settles into the standing
 * state a frame later.
 */
#include "world/Actor_CartDrive.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(Actor_CartDrive);

namespace {
constexpr float kMinDriveDistance = 0.2f;  // nearer taps are ignored
constexpr float kTurnShift = 2;            // how far a turn in place moves the cart on x
}  // namespace

void Actor_CartDrive::InitComponent() {
    Actor_Normal::InitComponent();
    // The first tap is compared with this facing, so one to the right only turns the cart.
    isMovingLeft = true;
    PlayAnimation("Stop_Left");
}

void Actor_CartDrive::SetDestinationPosition(engine::Vec3 point) {
    if (isLockMove) return;
    if (moveDelay > engine::Time::timeSinceLevelLoad()) return;
    const engine::BoxCollider2D* box = object()->GetComponent<engine::BoxCollider2D>();
    engine::Vec3 target{point.x, point.y + (box ? box->size.y * 0.5f : 0), point.z};
    engine::Vec3 here = object()->position();
    if ((target.xy() - here.xy()).Length() < kMinDriveDistance) return;

    StopActionOrder();
    destinationPosition = target;
    bool left = target.x < here.x;
    PlayAnimation(left ? Walk_Left_Name : Walk_Right_Name);
    bool wasLeft = isMovingLeft;
    isMovingLeft = left;
    if (FlipSprite) {
        float sx = std::fabs(object()->localScale.x);
        object()->localScale.x = left ? -sx : sx;
    }

    if (left == wasLeft) {
        isMoving = true;
        curPickUpObject = nullptr;
        // With movingGap 1, a drive to the right tapped at x 5 ends at x 4, and one to the left
        // tapped at -5 ends at -4.
        destinationPosition.x += left ? movingGap : -movingGap;
    } else {
        // A turn only: the cart swings round on the spot; the next tap drives.
        object()->SetPosition(here + engine::Vec3{wasLeft ? -kTurnShift : kTurnShift, 0, 0});
        destinationPosition = object()->position();
        isMoving = false;
        StartRoutine(IE_DelayedStop());
    }
    idleElapsedTime = 0;
}

void Actor_CartDrive::OnLateUpdate() {
    Actor_Normal::OnLateUpdate();
    // The base step above may already have arrived and cleared isMoving; returning here keeps the
    // arrival from being handled twice.
    if (!isMoving) return;
    if (WalkStep(destinationPosition, moveSpeed)) return;
    destinationPosition = object()->position();
    isMoving = false;
    PlayAnimation("Idle_Stop");
    OnDestinationArrived();
    OnStoped();
}

engine::Routine Actor_CartDrive::IE_DelayedStop() {
    co_await engine::NextFrame();
    PlayAnimation("Idle_Stop");
}
