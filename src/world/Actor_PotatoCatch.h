#pragma once
// The potato catcher: walks left and right under the throwers where the
// player taps, with no lock and no mirroring; its child receiver does the
// catching. It takes the selection back after every scripted order.
#include "world/Actor_Base.h"

class Actor_PotatoCatch : public Actor_Base {
public:
    float idleElapsedTime = 0;         // seconds standing since the last idle motion
    engine::Vec3 destinationPosition;  // where the walk goes; the position at creation
    bool isMoving = false;             // a walk is under way

    void LateUpdate() override { OnLateUpdate(); }

    void SetDestinationPosition(engine::Vec3 point) override;
    bool IsMoving() override { return isMoving; }
    // The walk step, or an idle motion every 3 s while standing.
    void OnLateUpdate() override;
    // The base's, then the catcher is selected again.
    void OnActionOrderEnd() override;

    static void Describe(engine::Fields& f) { Actor_Base::Describe(f); }

protected:
    // Takes its position as the destination; animations play at 1.5 times their speed.
    void InitComponent() override;
};
