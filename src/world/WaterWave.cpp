/*
 * Animates the surface from one clock that runs up and down between 0 and kPeriod and samples all
 * three curves at the same point.
 */
#include "world/WaterWave.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(WaterWave);

void WaterWave::Start() {
    mesh = object()->GetComponent<engine::MeshRenderer>();
    targetMat = mesh ? &mesh->material : nullptr;
    StartRoutine(IE_WaterWave());
}

engine::Routine WaterWave::IE_WaterWave() {
    const engine::Vec3 start = object()->position();
    float e = 0, direction = 1;
    for (;;) {
        e += engine::Time::delta() * direction;
        // Overshoot is cut at the end: 4.99 plus 0.03 becomes 5, then the clock runs down.
        if (e > kPeriod) {
            e = kPeriod;
            direction = -1;
        } else if (e < 0) {
            e = 0;
            direction = 1;
        }
        float u = e / kPeriod;
        if (mesh) {
            engine::Color c = targetMat->color();
            c.a = alphaCurve.Evaluate(u);
            targetMat->SetColor(c);
            // The drift accumulates and keeps its direction on the way back unless xCurve is
            // negative.
            targetMat->mainTextureOffset.x += engine::Time::delta() * xCurve.Evaluate(u);
        }
        object()->SetPosition({start.x, start.y + yCurve.Evaluate(u), start.z});
        co_await engine::NextFrame();
    }
}
