#pragma once
// The potato field's bystander: taps neither select nor walk it; it only
// fidgets every second while it stands.
#include "world/Actor_Base.h"

class Actor_PotatoPlant : public Actor_Base {
public:
    float idleElapsedTime = 0;  // seconds since the last idle check

    void LateUpdate() override { OnLateUpdate(); }
    void SetDestinationPosition(engine::Vec3 point) override {}
    void OnLateUpdate() override;
    void OnSelected() override {}

    static void Describe(engine::Fields& f) { Actor_Base::Describe(f); }
};
