/*
 * Plays a hand spell in three stages that are called separately: glow on, a routine that throws
 * the props, glow off. The stages share the hand and light references but do not start one
 * another, so the caller sets their order and timing. Missing hands or a missing light are
 * skipped.
 */
#include "world/Event_PotatoSpell.h"

#include "core/KM_EffectSound.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "world/StoryEffectTools.h"

ENGINE_COMPONENT(Event_PotatoSpell);

void Event_PotatoSpell::Describe(engine::Fields& f) {
    f("leftHand", &Event_PotatoSpell::leftHand);
    f("rightHand", &Event_PotatoSpell::rightHand);
    f("potatoPrefab", &Event_PotatoSpell::potatoPrefab);
    f("bigPotatoPrefab", &Event_PotatoSpell::bigPotatoPrefab);
    f("pointLight", &Event_PotatoSpell::pointLight);
    f.Method("StartGreenEffect", &Event_PotatoSpell::StartGreenEffect);
    f.Method("PotatoEffect", &Event_PotatoSpell::PotatoEffect);
    f.Method("EffectEnd", &Event_PotatoSpell::EffectEnd);
}

namespace {
void ShowGlow(engine::Object* hand, bool show) {
    // A null hand and a hand without the glow child both end up here as null and are left alone.
    if (engine::Object* glow = hand ? hand->Find("Effect_GreenPoint") : nullptr) glow->SetActive(show);
}
}  // namespace

void Event_PotatoSpell::StartGreenEffect() {
    ShowGlow(leftHand.get(), true);
    ShowGlow(rightHand.get(), true);
    if (pointLight) pointLight->object()->SetActive(true);
    storyfx::PlayChildSound(object(), "ApearSound", 88200);  // 2 s
    storyfx::PlayChildSound(object(), "ApearSound2");
}

void Event_PotatoSpell::PotatoEffect() { StartRoutine(IE_GenPotato()); }

engine::Routine Event_PotatoSpell::IE_GenPotato() {
    for (int i = 0; i < 5; ++i) {
        co_await engine::Wait(engine::Random::Range(0.5f, 0.7f));
        const bool left = i % 2 == 0;
        engine::Object* hand = (left ? leftHand : rightHand).get();
        // A missing hand still uses up its turn and its wait, but gives no potato and no sound.
        if (!hand) continue;
        storyfx::PlayChildParticles(hand, "Effect_Spell", true);
        engine::Object* potato = potatoPrefab.Instantiate(hand->position());
        if (auto* body = potato ? potato->GetComponent<engine::Rigidbody2D>() : nullptr) {
            // The upper bound of a whole-number range is left out, so a is 10 to 49 and b is 100
            // to 199. With a = 30 and b = 150 the left hand throws with (-30, 150) and the right
            // hand with (30, 150).
            const float a = static_cast<float>(engine::Random::Range(10, 50));
            const float b = static_cast<float>(engine::Random::Range(100, 200));
            body->AddForce({left ? -a : a, b});
        }
        KM_EffectSound::PlaySound("Twinkle", 0);
    }
}

void Event_PotatoSpell::EffectEnd() {
    ShowGlow(leftHand.get(), false);
    ShowGlow(rightHand.get(), false);
    if (pointLight) storyfx::FadeLight(pointLight->object(), false);
}
