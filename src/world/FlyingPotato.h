#pragma once
// A thrown potato-field prop: once it lands on the ground it sorts by its
// own height again (no extra depth).
#include "engine/scene/Component.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Registry.h"

class FlyingPotato : public engine::Component, public engine::ContactListener {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    static void Describe(engine::Fields& f) {}
};
