/*
 * Walks the catcher to a tapped point and lets it fidget while it stands. SetDestinationPosition
 * stores the target and sets isMoving; OnLateUpdate then steps toward it until WalkStep returns
 * false, and runs idle motions otherwise.
 */
#include "world/Actor_PotatoCatch.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Object.h"
#include "world/FieldCatch.h"

ENGINE_COMPONENT(Actor_PotatoCatch);

namespace {
constexpr float kArriveDistance = 0.05f;
constexpr float kIdleMotionPeriod = 3;
constexpr float kAnimationSpeed = 1.5f;
}  // namespace

void Actor_PotatoCatch::InitComponent() {
    Actor_Base::InitComponent();
    destinationPosition = object()->position();
    ChangeAnimationSpeed(kAnimationSpeed);
}

void Actor_PotatoCatch::SetDestinationPosition(engine::Vec3 point) {
    const engine::BoxCollider2D* box = object()->GetComponent<engine::BoxCollider2D>();
    // The target is lifted by half the box height: a tap at y 1 with a box 2 high gives y 2.
    destinationPosition = {point.x, point.y + (box ? box->size.y * 0.5f : 0), point.z};
    engine::Vec3 here = object()->position();
    // A target within 0.05 requests no walk animation, but isMoving is still set below.
    if ((destinationPosition - here).Length() > kArriveDistance)
        PlayAnimation(point.x < here.x ? "Walk_Left" : "Walk_Right");
    idleElapsedTime = 0;
    isMoving = true;
}

void Actor_PotatoCatch::OnLateUpdate() {
    if (isMoving) {
        if (WalkStep(destinationPosition, moveSpeed)) return;
        // Drops any remaining distance, so the stored target matches where it stopped.
        destinationPosition = object()->position();
        PlayAnimation("Idle_Stop");
        isMoving = false;
        return;
    }
    world::IdleMotionStep(*this, idleElapsedTime, kIdleMotionPeriod, 4);
}

void Actor_PotatoCatch::OnActionOrderEnd() {
    Actor_Base::OnActionOrderEnd();
    OnSelected();
}
