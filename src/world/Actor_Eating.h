#pragma once
// The character of the dining scenes: a simpler walk with no minimum
// distance and no action-order holds, a seated idle, and a pick-up that
// bends the walk under way and consumes the object on arrival.
#include <string>

#include "world/Actor_Base.h"

class Actor_Eating : public Actor_Base {
public:
    float idleElapsedTime = 0;      // idle timer, seconds; restarted by every PlayAnimation
    bool FlipSprite = false;        // mirror by the x scale's sign when walking (the other way round from walkers)
    engine::Vec3 pickUpAddPosition; // stand-off applied to the destination by a pick-up order
    engine::Ref<engine::Object> curPickUpObject;  // destroyed at the next arrival
    engine::Vec3 destinationPosition;  // where the walk goes; the position at creation
    bool isMoving = false;          // a walk is under way
    bool isMovingLeft = false;      // the last walk request went left
    bool isLockMove = false;        // walk requests are ignored

    void LateUpdate() override { OnLateUpdate(); }

    void SetDestinationPosition(engine::Vec3 point) override;
    void PlayAnimation(std::string state) override;
    bool IsMoving() override { return isMoving; }
    void OnLateUpdate() override;
    // Bends the current walk by the stand-off; starts no walk.
    void OrderPickUpObject(engine::Object* target) override;
    void OnSelected() override;

    // Destroys the pending object.
    virtual void OnPickUpItem();

    // Plays "Idle_SitDown" (bound to an animation event).
    void SitDown();
    void ClearPickUpOrder() { curPickUpObject = nullptr; }
    void ForceStopMoving() { isMoving = false; }
    void OnDestinationArrived();

    static void Describe(engine::Fields& f) {
        Actor_Base::Describe(f);
        f("FlipSprite", &Actor_Eating::FlipSprite);
        f("pickUpAddPosition", &Actor_Eating::pickUpAddPosition);
        f("isLockMove", &Actor_Eating::isLockMove);
        f.Method("SitDown", &Actor_Eating::SitDown);
    }

protected:
    void InitComponent() override;
};
