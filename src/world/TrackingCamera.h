#pragma once
// A camera that follows an object: after every update its position is the
// target's plus an offset.
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

class TrackingCamera : public engine::Component {
public:
    engine::Ref<engine::Object> targetGameObject;  // followed object; none leaves the camera where it is
    engine::Vec3 addPosition;                      // offset from the target, world units

    void LateUpdate() override;
    void SetTarget(engine::Object* target) { targetGameObject = target; }

    static void Describe(engine::Fields& f) {
        f("targetGameObject", &TrackingCamera::targetGameObject);
        f("addPosition", &TrackingCamera::addPosition);
    }
};
