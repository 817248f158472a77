#pragma once
// The catcher's basket: a prop that touches it is granted by its name, once
// (a prop bouncing on the basket within 5 seconds is not granted again).
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Registry.h"

class PotatoCatchReceiver : public engine::Component, public engine::ContactListener {
public:
    // Each prop that touched, with the level time of its first touch. Held by
    // weak handle: a destroyed prop never matches a new one made in its place.
    std::vector<std::pair<engine::Ref<engine::Object>, float>> dicCatchedPotato;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // Forgets the props that first touched more than 5 seconds ago.
    void FlushList();

    static void Describe(engine::Fields& f) {}

private:
    bool IsRemembered(const engine::Object* prop) const;
};
