/*
 * Scales sprite alphas by a single ratio that IE_Fade moves over time. StartFade fills two
 * parallel lists, StopFade restores from them, and SetAlphaByRatio multiplies the ratio into the
 * recorded values, so repeated fades never erode the originals.
 */
#include "world/Sprite_FadeAlpha.h"

#include "engine/scene/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(Sprite_FadeAlpha);

void Sprite_FadeAlpha::StartFade() {
    // While nothing has been found the lists stay empty, and the next StartFade searches again.
    if (listSprite.empty()) {
        if (engine::Object* group = object()->parent()) {
            for (engine::SpriteRenderer* sprite : group->GetComponentsInChildren<engine::SpriteRenderer>()) {
                listSprite.emplace_back(sprite);
                listOriginAlpha.push_back(sprite->color.a);
            }
        }
    }
    if (!bShow) SetAlphaByRatio(0);
    StartRoutine(IE_Fade());
}

void Sprite_FadeAlpha::StopFade() {
    StopAllRoutines();
    SetAlphaByRatio(1);
}

engine::Routine Sprite_FadeAlpha::IE_Fade() {
    co_await engine::Wait(startDelay);
    if (duration <= 0) co_return;
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::delta();
        float u = engine::Clamp01(elapsed / duration);
        SetAlphaByRatio(bShow ? 1 - u : u);
        if (elapsed >= duration) co_return;  // the end value was just set exactly
        co_await engine::NextFrame();
    }
}

void Sprite_FadeAlpha::SetAlphaByRatio(float u) {
    // A reference that yields null is skipped but keeps its slot, so the indices still pair up. A
    // recorded alpha of 0.8 at u 0.5 gives 0.4.
    for (size_t i = 0; i < listSprite.size(); ++i)
        if (engine::SpriteRenderer* sprite = listSprite[i].get()) sprite->color.a = listOriginAlpha[i] * u;
}
