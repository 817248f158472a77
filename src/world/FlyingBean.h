#pragma once
// A launched bean (or big bean, or tomato): its collider comes on after
// 0.85 s; caught once by the cart's bed, it rides in the cart until its timed
// destroyer removes it; one that strikes the cart's underside first is spent.
#include "engine/scene/Component.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Registry.h"

class FlyingBean : public engine::Component, public engine::ContactListener {
public:
    bool physicsEnabled = false;  // the collider has been switched on
    bool bCatch = false;          // once set, the bean can no longer be granted
    bool bFloor = false;          // the bean has landed on the ground
    float elapsedTime = 0;        // seconds since the bean was created

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    static void Describe(engine::Fields& f) {}
};
