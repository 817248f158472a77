/*
 * Sets the extra depth to 0 on touching an object named exactly "PhysicsGround" and ignores other
 * contacts.
 */
#include "world/FlyingPotato.h"

#include "engine/scene/Object.h"
#include "world/DepthMover.h"

ENGINE_COMPONENT(FlyingPotato);

void FlyingPotato::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.object || collision.object->name != "PhysicsGround") return;
    if (DepthMover* depth = object()->GetComponent<DepthMover>()) depth->additionalDepth = 0;
}
