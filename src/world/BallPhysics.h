#pragma once
// The ball kicker: whatever with a 2D rigid body runs into its collider is
// stopped dead and sent off again with a fixed push, with the "Ball" sound.
#include "engine/base/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class BallPhysics : public engine::Component, public engine::ContactListener {
public:
    engine::Vec2 startPower;  // newtons over one physics step given to what hits the kicker

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    static void Describe(engine::Fields& f) { f("startPower", &BallPhysics::startPower); }
};
