#include "world/SceneCamera.h"

#include "engine/animation/AnimationCurve.h"
#include "engine/render/CameraEffects.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Tween.h"
#include "world/SceneCurves.h"

ENGINE_COMPONENT(SceneCamera);

SceneCamera* SceneCamera::instance = nullptr;

namespace {
constexpr float kShakeHeight = 0.1f;  // world units per unit of intensity
}

void SceneCamera::Awake() {
    instance = this;
    engine::TweenPosition* tween = object()->AddComponent<engine::TweenPosition>();
    tween->SetEnabled(false);
    tween->from = object()->localPosition;
    tween->to = tween->from + engine::Vec3{0, kShakeHeight, 0};
    cameraShake = tween;
}

void SceneCamera::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SceneCamera::CameraShake(float duration, float delay, float intensity, std::string curveName, bool pingPong,
                              bool reset) {
    engine::TweenPosition* tween = cameraShake.get();
    if (!tween || !world::HasCurveList()) return;
    const engine::AnimationCurve* found = world::GetCurve(curveName);
    if (!found) return;
    tween->to = object()->localPosition + engine::Vec3{0, kShakeHeight * intensity, 0};
    engine::AnimationCurve curve = *found;
    tween->animationCurve = engine::TweenCurve::FromFunction([curve](float t) { return curve.Evaluate(t); });
    tween->duration = duration;
    tween->delay = delay;
    tween->SetEnabled(true);
    if (reset) {
        // Forward first: after a ping-pong leg that ran backwards, the
        // beginning would otherwise be the top, not the rest position.
        tween->PlayForward();
        tween->ResetToBeginning();
    }
    tween->style = pingPong ? engine::UITweenStyle::PingPong : engine::UITweenStyle::Once;
    tween->PlayForward();
}

void SceneCamera::StopCameraShake() {
    engine::TweenPosition* tween = cameraShake.get();
    if (!tween) return;
    tween->SetEnabled(false);
    object()->localPosition = tween->from;
}

void SceneCamera::EnableBlur(bool enable, float durationRatio) {
    // A new ramp replaces the running one, so a quick close and open cannot
    // end with the closing ramp switching the blur off under an open panel.
    StopRoutine(blurCo);
    blurCo = StartRoutine(IE_Blur(enable, durationRatio));
}

engine::Routine SceneCamera::IE_Blur(bool enable, float durationRatio) {
    engine::Ref<engine::BlurEffect> blur = object()->GetComponent<engine::BlurEffect>();
    if (!blur) co_return;
    if (enable) blur->SetEnabled(true);
    for (float t = 0; t < 1; t += engine::Time::delta() * 4 * durationRatio) {
        blur->blurSize = enable ? 2 * t : 2 - 2 * t;
        co_await engine::NextFrame();
        if (!blur) co_return;
    }
    if (!enable) blur->SetEnabled(false);
}
