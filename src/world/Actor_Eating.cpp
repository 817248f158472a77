/*
 * Moves the diner from a walk request to its arrival, with a timed seated motion in between walks.
 * A request sets the destination and isMoving, and the late update steps until the walk ends, then
 * plays the standing state and consumes a pending object. A pick-up order only adjusts a
 * destination already set, so it has to follow the walk request.
 */
#include "world/Actor_Eating.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(Actor_Eating);

namespace {
constexpr float kNoWalkDistance = 0.05f;  // closer than this no walk state plays
constexpr float kSeatedMotionSeconds = 6;
}  // namespace

void Actor_Eating::InitComponent() {
    Actor_Base::InitComponent();
    destinationPosition = object()->position();
}

void Actor_Eating::SetDestinationPosition(engine::Vec3 point) {
    if (isLockMove) return;
    const engine::BoxCollider2D* box = object()->GetComponent<engine::BoxCollider2D>();
    destinationPosition = {point.x, point.y + (box ? box->size.y * 0.5f : 0), point.z};
    engine::Vec3 here = object()->position();
    bool left = destinationPosition.x < here.x;
    // A shorter request skips the walk state but still sets isMoving, so arrival is handled in a
    // later update.
    if (engine::Vec3::Distance(here, destinationPosition) > kNoWalkDistance)
        PlayAnimation(left ? "Walk_Left" : "Walk_Right");
    isMovingLeft = left;
    if (FlipSprite) {
        float sx = std::fabs(object()->localScale.x);
        object()->localScale.x = isMovingLeft ? sx : -sx;
    }
    // A new walk drops the earlier pick-up; an order given before this call would be lost.
    curPickUpObject = nullptr;
    idleElapsedTime = 0;
    isMoving = true;
}

void Actor_Eating::PlayAnimation(std::string state) {
    Actor_Base::PlayAnimation(std::move(state));
    idleElapsedTime = 0;
}

void Actor_Eating::OnLateUpdate() {
    if (isMoving) {
        if (!WalkStep(destinationPosition)) {
            destinationPosition = object()->position();
            isMoving = false;
            PlayAnimation("Idle_Stop");
            OnDestinationArrived();
        }
        return;
    }
    idleElapsedTime += engine::Time::delta();
    if (idleElapsedTime < kSeatedMotionSeconds) return;
    // In another state nothing plays, yet the timer is still rewound below.
    if (IsPlayingAnimation("Idle_SitDown")) PlayAnimation("Idle_SitDown01");
    // Set after the play, which restarts the timer: the next seated motion comes 5 to 6 s later.
    idleElapsedTime = engine::Random::Range(0.0f, 1.0f);
}

void Actor_Eating::OrderPickUpObject(engine::Object* target) {
    curPickUpObject = target;
    // The stand-off stops the walk on the near side: going left to x 2 with an offset of 0.5 ends
    // at 2.5.
    destinationPosition.x += isMovingLeft ? pickUpAddPosition.x : -pickUpAddPosition.x;
    destinationPosition.y -= pickUpAddPosition.y;
}

void Actor_Eating::OnSelected() { curSelectedActor = this; }

void Actor_Eating::OnPickUpItem() {
    if (engine::Object* o = curPickUpObject.get()) engine::Destroy(o);
    curPickUpObject = nullptr;
}

void Actor_Eating::SitDown() { PlayAnimation("Idle_SitDown"); }

void Actor_Eating::OnDestinationArrived() {
    if (curPickUpObject) OnPickUpItem();
}
