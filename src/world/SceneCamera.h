#pragma once
// The scene's camera: a vertical shake along a named curve (once, or back
// and forth until stopped) and a blur ramp for panels that open over the world.
#include <string>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {
class TweenPosition;
}

class SceneCamera : public engine::Component {
public:
    // The scene's camera, or none.
    static SceneCamera* instance;

    // The shake: a position tween from the rest position (the local position
    // at creation) to a point above, added at creation and switched off.
    engine::Ref<engine::TweenPosition> cameraShake;

    void Awake() override;
    void OnDestroy() override;

    // Shakes up to 0.1 × intensity above the current position along the curve
    // list's curve `curveName`, for `duration` seconds after `delay`; back and
    // forth until StopCameraShake when `pingPong`; `reset` rewinds the tween
    // first. Nothing without that curve.
    void CameraShake(float duration, float delay, float intensity, std::string curveName, bool pingPong, bool reset);
    // Switches the shake off and puts the camera back at its rest position.
    void StopCameraShake();
    // Ramps the blur size from 0 to 2 (enable) or 2 to 0 (then switched off)
    // at 4 × durationRatio per second: a quarter second with ratio 1.
    void EnableBlur(bool enable, float durationRatio);

    static void Describe(engine::Fields& f) {
        f.Method("StopCameraShake", &SceneCamera::StopCameraShake);
    }

private:
    engine::Routine IE_Blur(bool enable, float durationRatio);
    engine::RoutineHandle blurCo;  // the running ramp
};
