/*
 * Sets the depth from the current height, with the foot offset measured once at start.
 */
#include "world/DepthMover.h"

#include "engine/scene/Object.h"
#include "engine/physics/Collider2D.h"

ENGINE_COMPONENT(DepthMover);

void DepthMover::Start() {
    // A box 2 high at scale 1.5 gives 1.5 and replaces the field's set value.
    if (const engine::BoxCollider2D* box = object()->GetComponent<engine::BoxCollider2D>())
        floorPosition = box->size.y * 0.5f * object()->localScale.y;
    if (bOnce) {
        ApplyDepth();
        SetEnabled(false);
    }
}

void DepthMover::ApplyDepth() {
    engine::Vec3 p = object()->position();
    p.z = DepthFor(p.y, floorPosition, additionalDepth);
    object()->SetPosition(p);
}
