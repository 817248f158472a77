#pragma once
// The farm cart, a walking actor: a background tap on the side it faces drives
// it there (stopping short by `movingGap`); a tap on the other side only turns
// it in place. It carries the colliders that catch beans in the bean field.
#include "world/Actor_Normal.h"

class Actor_CartDrive : public Actor_Normal {
public:
    float movingGap = 1;  // distance by which the cart stops short of the tapped point

    // A drive or a turn toward the tapped point (see the header comment).
    void SetDestinationPosition(engine::Vec3 point) override;
    // The walking actor's step, then a second step of its own.
    void OnLateUpdate() override;

    // One frame later: "Idle_Stop".
    engine::Routine IE_DelayedStop();

    static void Describe(engine::Fields& f) {
        Actor_Normal::Describe(f);
        f("movingGap", &Actor_CartDrive::movingGap);
    }

protected:
    // Faces left and stands in "Stop_Left".
    void InitComponent() override;
};
