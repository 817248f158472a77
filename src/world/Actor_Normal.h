#pragma once
// The walking character (Vezez, Voza, the townspeople): walks toward a
// destination with walk and stop states chosen by direction, mirrors its
// sprite, approaches objects to pick them up, calls back once on arrival,
// plays a random idle motion every 5 seconds while standing, and gives
// Vezez his slip with its stand-up.
#include <functional>
#include <string>

#include "world/Actor_Base.h"

class Actor_Normal : public Actor_Base {
public:
    float idleElapsedTime = 0;      // seconds since the last animation request while standing
    bool FlipSprite = false;        // mirror by the sign of the x scale when walking
    engine::Vec3 pickUpAddPosition; // stand-off of a pick-up: x to the side of the object, y below it
    engine::Ref<engine::Object> curPickUpObject;  // picked up at the next arrival
    engine::Vec3 destinationPosition;  // where the walk goes; the position at creation
    bool isMoving = false;          // a walk is under way
    bool isMovingLeft = false;      // the last walk went left
    bool isLockMove = false;        // walk requests are ignored
    float moveDelay = 0;            // walk requests are ignored until this level time, seconds
    std::function<void()> destinationCallback;  // called once at the next arrival
    std::string Walk_Left_Name = "Walk_Left";
    std::string Walk_Right_Name = "Walk_Right";  // also for walks straight up or down
    std::string Idle_Stop_Name = "Idle_Stop";    // played on arrival
    bool stopIdleMotion = false;    // random idle motions are off (while an action order runs)

    void LateUpdate() override { OnLateUpdate(); }

    // A walk request; ignored while locked, during the move delay, and for a
    // target (lifted by half the box collider's own height) under 0.2 away.
    // An accepted request ends the running action orders.
    void SetDestinationPosition(engine::Vec3 point) override;
    void PlayAnimation(std::string state) override;
    bool IsMoving() override { return isMoving; }
    void OnLateUpdate() override;
    void OnActionOrderStart() override { stopIdleMotion = true; }
    void ChangeWalkAnimationName(std::string left, std::string right) override;
    void ChangeStopAnimationName(std::string state) override { Idle_Stop_Name = std::move(state); }
    void SetDestinationCallback(std::function<void()> callback) override { destinationCallback = std::move(callback); }
    // Walks to the near side of the object and picks it up on arrival.
    void OrderPickUpObject(engine::Object* target) override;
    void OnSelected() override;
    void OnActionOrderEnd() override;
    void OnInputMoveCharacter(engine::Vec3 point) override;

    virtual void OnPickUpItem() { curPickUpObject = nullptr; }
    // Walk requests do nothing for the next `seconds`.
    virtual void SetMoveDelay(float seconds);

    // Vezez's fall to the left or right; he is left lying.
    void SlipCharacter(bool left);
    // Ends the fall: upright, 0.5 higher, "Idle_Stop", shadow back.
    void SlipStandUp();
    // For Vezez during or after a fall: true when a tap or pick-up is swallowed
    // (lying, he stands up instead). False for everyone else.
    bool ProcessSlipActor();
    bool IsMovingLeft() const { return isMovingLeft; }
    void ForceStopMoving() { isMoving = false; }
    void ClearPickUpOrder() { curPickUpObject = nullptr; }
    // Arrival work: the pending pick-up, the callback, speeds restored.
    void OnDestinationArrived();

    static void Describe(engine::Fields& f) {
        Actor_Base::Describe(f);
        f("FlipSprite", &Actor_Normal::FlipSprite);
        f("pickUpAddPosition", &Actor_Normal::pickUpAddPosition);
        f("isLockMove", &Actor_Normal::isLockMove);
        f("Walk_Left_Name", &Actor_Normal::Walk_Left_Name).Names(engine::NameKind::State);
        f("Walk_Right_Name", &Actor_Normal::Walk_Right_Name).Names(engine::NameKind::State);
        f("Idle_Stop_Name", &Actor_Normal::Idle_Stop_Name).Names(engine::NameKind::State);
        f.Method("SlipCharacter", &Actor_Normal::SlipCharacter);
        f.Method("SlipStandUp", &Actor_Normal::SlipStandUp);
    }

protected:
    void InitComponent() override;

private:
    engine::Routine IE_Slip(bool left, engine::AnimationCurve slip, engine::AnimationCurve bounce);
};
