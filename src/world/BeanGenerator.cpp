/*
 * Keeps a plant launching through a chain of routines: each one waits, may launch, and starts its
 * successor as its last act. Whether the switch is off or the launch is done, the chain goes on,
 * so a plant switched on later needs no restart. A further call of GenerateBeen adds a second
 * chain beside the first.
 */
#include "world/BeanGenerator.h"

#include "core/GameSaveData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "engine/ui/Tween.h"
#include "world/FieldCatch.h"

ENGINE_COMPONENT(BeanGenerator);

bool BeanGenerator::s_EnableBeanGenerate = true;

namespace {
constexpr int kSpecialMiddlePercent = 10;
constexpr int kSpecialHighPercent = 20;
constexpr int kTomatoPercent = 20;  // of the specials; the rest are big beans
constexpr float kShakeSeconds = 1.5f;
constexpr float kShakeWait = 2;
}  // namespace

engine::Routine BeanGenerator::IE_GenerateBeen() {
    co_await engine::Wait(engine::Random::Range(3.0f, 15.0f));
    // Read after the wait, so the switch counts as it stands at launch time; a turn with it off is
    // skipped and the next wait is drawn anew.
    if (!s_EnableBeanGenerate || !GameSaveData::instance) {
        GenerateBeen();
        co_return;
    }

    std::string bean = BeanObject;
    bool isBig = world::RollBigCatch(kSpecialMiddlePercent, kSpecialHighPercent);
    if (isBig) {
        if (world::Roll() < kTomatoPercent) {
            bean = TomatoObject;
            world::SayLine(CharacterType::Voza, 66, {0, 10});
        } else {
            bean = BigBeanObject;
            world::SayLine(CharacterType::Vezez, 67, {0, 10});
        }
    }

    if (engine::TweenPosition* shake = tween.get()) {
        float z = object()->localPosition.z;
        // Both ends take the plant's own depth, so the shake leaves its z alone.
        shake->from.z = z;
        shake->to.z = z;
        shake->to.x = isBig ? 0.2f : 0.1f;
        shake->duration = kShakeSeconds;
        shake->SetEnabled(true);
        shake->ResetToBeginning();
        shake->PlayForward();
        if (isBig && BigEffect) BigEffect->Play();
        co_await engine::Wait(kShakeWait);
        // Fetched again, since the tween may have gone during the wait.
        if (engine::TweenPosition* still = tween.get()) still->SetEnabled(false);
    }

    int x = engine::Random::Range(-9, 11);
    int y = isBig ? engine::Random::Range(220, 250) : engine::Random::Range(170, 200);
    float spin = isBig ? 250.0f : 150.0f;
    float torque = engine::Random::Range(-spin, spin);
    world::ThrowProp(bean, object()->position(), {static_cast<float>(x), static_cast<float>(y)}, torque);
    GenerateBeen();
}
