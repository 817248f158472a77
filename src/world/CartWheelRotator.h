#pragma once
// The cart's wheel: turns about z while the cart's walk states have it on.
#include "engine/scene/Component.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

class CartWheelRotator : public engine::Component {
public:
    engine::Vec3 curRotation;  // Euler angles, degrees
    float speed = 5;           // degrees per second
    bool bUpdate = false;      // the wheel turns only while set

    void Update() override;

    void StartRotation() { bUpdate = true; }
    void StopRotation() { bUpdate = false; }
    // Forward turns at 270 degrees per second, backward at -270.
    void SetFoward(bool forward) { speed = forward ? 270.0f : -270.0f; }

    static void Describe(engine::Fields& f) {
        f("speed", &CartWheelRotator::speed);
        f("bUpdate", &CartWheelRotator::bUpdate);
    }
};
