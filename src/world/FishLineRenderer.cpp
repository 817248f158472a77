/*
 * Draws a straight line from its own object to the target node and, while bUpdateClose is set,
 * pulls that node in until it is close. Drawing in LateUpdate lets the line take up a hook
 * position set during the same frame's updates.
 */
#include "world/FishLineRenderer.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(FishLineRenderer);

namespace {
constexpr float kReelSpeed = 20;  // units per second
constexpr float kReelStop = 1;    // reeling ends this close to the tip
}  // namespace

void FishLineRenderer::Awake() {
    lineRenderer = object()->GetComponent<engine::LineRenderer>();
    UpdateLineRenderer();
}

void FishLineRenderer::LateUpdate() {
    UpdateLineRenderer();
    if (bUpdateClose) UpdateNodeToClose();
}

void FishLineRenderer::UpdateLineRenderer() {
    engine::LineRenderer* line = lineRenderer.get();
    if (!line || !targetNode) return;
    // Both ends are on the line whatever the count, so it always reaches the hook.
    const int n = std::max(2, lineCount);
    engine::Vec3 tip = object()->position(), hook = targetNode->position();
    line->SetPositionCount(n);
    for (int i = 0; i < n; ++i) {
        // Runs from 0 at the tip to 1 at the hook: five points give 0, 0.25, 0.5, 0.75 and 1. At
        // least two points also keep the divisor above zero.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        line->SetPosition(i, {tip.x + (hook.x - tip.x) * t, tip.y + (hook.y - tip.y) * t, 0});
    }
}

void FishLineRenderer::UpdateNodeToClose() {
    if (!targetNode) return;
    engine::Vec3 tip = object()->position(), hook = targetNode->position();
    engine::Vec3 d = tip - hook;
    float distance = d.Length();
    // Tested before the division below, which therefore never sees a zero distance.
    if (distance <= kReelStop) {
        bUpdateClose = false;
        return;
    }
    // At 60 frames per second a step is about 0.33 units; the limit keeps a long frame from
    // carrying the hook past the tip.
    float step = std::min(kReelSpeed * engine::Time::delta(), distance);
    targetNode->SetPosition(hook + d / distance * step);
}
