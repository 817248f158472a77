/*
 * Starts the staged show as a routine or switches everything on directly, skipping empty entries
 * in both.
 */
#include "world/Effect_FestivalDeco.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(Effect_FestivalDeco);

void Effect_FestivalDeco::ActivateDeco() { StartRoutine(IE_ActivateDeco()); }

void Effect_FestivalDeco::ForceActivateAll() {
    for (const engine::Ref<engine::Object>& deco : listTargetEffect) {
        if (!deco) continue;
        deco->SetActive(true);
        for (engine::Object* part : deco->children()) part->SetActive(true);
    }
}

engine::Routine Effect_FestivalDeco::IE_ActivateDeco() {
    co_await engine::Wait(startDelay);
    if (auto* sound = object()->GetComponent<engine::AudioSource>()) sound->Play();
    for (size_t i = 0; i < listTargetEffect.size(); ++i) {
        engine::Ref<engine::Object> deco = listTargetEffect[i];
        if (deco) {
            deco->SetActive(true);
            // The parts are held as handles because the waits below give them time to be
            // destroyed.
            std::vector<engine::Ref<engine::Object>> parts;
            for (engine::Object* part : deco->children()) {
                // Hidden before the first wait, so no part shows ahead of its fade.
                part->SetActive(false);
                parts.emplace_back(part);
            }
            for (const engine::Ref<engine::Object>& part : parts) {
                // With the default delays, three parts start at 0.2, 0.4 and 0.6 s and the next
                // decoration follows at 0.8 s.
                co_await engine::Wait(itemDelay);
                // Not awaited: the next part starts while this one still fades.
                if (part) StartRoutine(UIUtility::IE_RendererAll(true, part.get(), 0, 0.5f, true));
            }
        }
        co_await engine::Wait(elementDelay);
    }
}
