/*
 * Picks the prop template by ingredient kind, creates it at the throw point and gives its body a
 * random push and spin.
 */
#include "world/Actor_CookThrow.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Random.h"

ENGINE_COMPONENT(Actor_CookThrow);

void Actor_CookThrow::ThrowIngrediant(IngredientType kind) {
    // Kind value 1 maps to the first entry; value 0 gives -1 and is refused below.
    const int index = static_cast<int>(kind) - 1;
    if (index < 0 || index >= static_cast<int>(listThrowObject.size()) || !throwTransform) return;
    const engine::Vec3 at = throwTransform->position();
    engine::Object* prop = listThrowObject[static_cast<size_t>(index)].Instantiate({at.x, at.y, -0.5f});
    if (!prop) return;
    // A prop without a rigid body is still created but gets no push.
    if (auto* body = prop->GetComponent<engine::Rigidbody2D>()) {
        // Whole numbers, both ends included: x -179..-160, y 350..369, spin -3..4.
        const float x = static_cast<float>(engine::Random::Range(-179, -159));
        const float y = static_cast<float>(engine::Random::Range(350, 370));
        body->AddForce({x, y});
        body->AddTorque(static_cast<float>(engine::Random::Range(-3, 5)));
    }
}
