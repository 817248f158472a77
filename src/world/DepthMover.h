#pragma once
// Keeps an object's depth in step with its height on the screen, so that
// what stands lower is sorted as nearer: z = additionalDepth + (y - floor) * 0.2 - 1.5.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class DepthMover : public engine::Component {
public:
    float floorPosition = 0;    // how far the foot lies below the pivot; from the box collider when there is one
    bool bOnce = false;         // set the depth once at scene start, then switch off
    float additionalDepth = 0;  // depth offset

    void Start() override;
    void Update() override { ApplyDepth(); }

    // The depth for a pivot at height y.
    static float DepthFor(float y, float floorPosition, float additionalDepth) {
        return additionalDepth + (y - floorPosition) * 0.2f - 1.5f;
    }

    static void Describe(engine::Fields& f) {
        f("floorPosition", &DepthMover::floorPosition);
        f("bOnce", &DepthMover::bOnce);
        f("additionalDepth", &DepthMover::additionalDepth);
    }

private:
    void ApplyDepth();
};
