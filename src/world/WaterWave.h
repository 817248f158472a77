#pragma once
// A breathing water surface: over a five-second swing back and forth its
// material's alpha follows one curve, its texture drifts sideways by another
// and the object bobs by a third.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

namespace engine {
struct Material;
class MeshRenderer;
}

class WaterWave : public engine::Component {
public:
    engine::AnimationCurve alphaCurve;  // alpha over 0..1 of the swing
    engine::AnimationCurve xCurve;      // texture drift, texture widths per second
    engine::AnimationCurve yCurve;      // lift above the start position, world units
    engine::Material* targetMat = nullptr;  // the own mesh renderer's material, taken at scene start

    void Start() override;
    // The endless wave.
    engine::Routine IE_WaterWave();

    static void Describe(engine::Fields& f) {
        f("alphaCurve", &WaterWave::alphaCurve);
        f("xCurve", &WaterWave::xCurve);
        f("yCurve", &WaterWave::yCurve);
    }

    static constexpr float kPeriod = 5;  // seconds from one end of the swing to the other

private:
    engine::Ref<engine::MeshRenderer> mesh;  // owns targetMat
};
