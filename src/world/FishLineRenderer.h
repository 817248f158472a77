#pragma once
// The fishing line from the rod tip (this object) to the hook, redrawn every
// frame; once the hook is let go it is reeled back to within a unit of the tip.
#include "engine/base/Handle.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class FishLineRenderer : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;  // on this object, taken at creation
    engine::Ref<engine::Object> targetNode;          // the hook end of the line
    int lineCount = 20;                              // points along the line, tip and hook included (2 at least)
    bool bUpdateClose = false;                       // reeling in

    void Awake() override;
    void LateUpdate() override;

    // Points from the tip to the hook, evenly spaced, z 0.
    void UpdateLineRenderer();
    // One frame of reeling in: 20 units a second towards the tip, ending within 1.
    void UpdateNodeToClose();
    void OnHookReleased() { bUpdateClose = true; }

    static void Describe(engine::Fields& f) {
        f("targetNode", &FishLineRenderer::targetNode);
        f("lineCount", &FishLineRenderer::lineCount);
    }
};
