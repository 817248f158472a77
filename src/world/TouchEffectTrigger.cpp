#include "world/TouchEffectTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/base/Input.h"
#include "engine/scene/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"
#include "world/TimeDestroyer.h"

ENGINE_COMPONENT(TouchEffectTrigger);

void TouchEffectTrigger::Describe(engine::Fields& f) {
    f("targetEffect", &TouchEffectTrigger::targetEffect);
    f.Method("OnTouchEffect", &TouchEffectTrigger::OnTouchEffect);
}

void TouchEffectTrigger::OnTouchEffect() {
    engine::ParticleSystem* effect = targetEffect.get();
    if (!effect) return;
    // The pointer is placed through the main camera; without one there is no
    // place for the effect, so none is made.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Object* copy = engine::Prefabs::Clone(effect->object());
    if (!copy) return;

    engine::Vec2 screen = engine::Input::PointerPosition();
    engine::Vec3 at = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    copy->SetPosition({at.x, at.y, effect->object()->position().z});  // the effect keeps its own depth

    engine::ParticleSystem* particles = copy->GetComponent<engine::ParticleSystem>();
    if (particles) particles->Play();
    auto* destroyer = copy->AddComponent<TimeDestroyer>();
    destroyer->delay = (particles ? particles->duration : 0.0f) + 0.2f;  // `time` stays 0: gone when the delay ends
    if (auto* sound = copy->GetComponent<engine::AudioSource>()) sound->Play();
}
