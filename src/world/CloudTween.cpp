#include "world/CloudTween.h"

#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Tween.h"

ENGINE_COMPONENT(CloudTween);

void CloudTween::StartScale() { StartRoutine(IE_Scale()); }

engine::Routine CloudTween::IE_Scale() {
    engine::Ref<engine::TweenScale> tween = object()->GetComponent<engine::TweenScale>();
    if (tween) tween->SetEnabled(false);
    const engine::Vec3 s = object()->localScale;
    float elapsed = 0;
    // Each frame's time is shown at the next frame; the last shown reaches 0.7 or just past it.
    do {
        elapsed += engine::Time::delta();
        co_await engine::NextFrame();
        float k = curve.Evaluate(elapsed / kSeconds);
        object()->localScale = {s.x * k, s.y * k, s.z};
    } while (elapsed < kSeconds);
    if (tween) tween->SetEnabled(true);
}
