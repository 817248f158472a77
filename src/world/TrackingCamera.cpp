/*
 * Follows the target in LateUpdate, once its moves from Update are in place.
 */
#include "world/TrackingCamera.h"

#include "engine/scene/Object.h"

ENGINE_COMPONENT(TrackingCamera);

void TrackingCamera::LateUpdate() {
    if (engine::Object* target = targetGameObject.get()) object()->SetPosition(target->position() + addPosition);
}
