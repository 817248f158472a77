/*
 * Implements the screens' fades, colour ramps and delayed calls as routines, plus a few direct
 * helpers for sprites, labels and flying effects. The ramps share one pattern: wait out the delay,
 * check that the target still exists, then write a value once a frame until the elapsed time
 * reaches the duration. Targets are held through Ref, because they may be destroyed while a
 * routine is waiting. Panels and widgets share the templates ShowFade and AlphaRamp; renderers and
 * lights have loops of their own.
 */
#include "screens/UIUtility.h"

#include <algorithm>
#include <vector>

#include "core/ItemGradeColor.h"
#include "engine/base/Handle.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

#include "engine/render/Light.h"
#include "world/SceneCamera.h"

namespace {

void EnableBlur(bool enable) {
    if (SceneCamera::instance) SceneCamera::instance->EnableBlur(enable, 1.0f);
}

std::string RemoveAll(std::string text, std::string_view piece) {
    // The search resumes at the cut itself, since the text after it has moved up: "a_i_ib" becomes
    // "a_ib" and then "ab".
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
    return text;
}

// One fade step: the end value (and deactivation on hide) once elapsed has
// reached the ramp, otherwise the ramp's value. True when the fade is over.
template <class Target>
bool FadeStep(Target* target, bool bShow, float elapsed, float duration) {
    // Tested before the division below, so a duration of 0 ends the fade in its first step instead
    // of dividing by zero. It also keeps a late frame, say 0.52 s of 0.5 s, from giving an alpha
    // above 1.
    if (elapsed >= duration) {
        target->SetAlpha(bShow ? 1.0f : 0.0f);
        if (!bShow) target->object()->SetActive(false);
        return true;
    }
    // At 0.1 s of a 0.5 s fade a show gives 0.2 and a hide gives 0.8.
    target->SetAlpha(bShow ? elapsed / duration : (duration - elapsed) / duration);
    return false;
}

template <class Target>
engine::Routine ShowFade(bool bShow, engine::Ref<Target> target, bool useBlur, float startDelay, float duration) {
    if (startDelay > 0) co_await engine::Wait(startDelay);
    // The target may have gone during the delay; leaving here also keeps the blur from being
    // switched for a panel that no longer exists.
    if (!target) co_return;
    if (useBlur) EnableBlur(bShow);
    if (bShow) target->object()->SetActive(true);
    float elapsed = 0;
    // The first pass runs in the same step as the activation, with elapsed 0, so a shown object
    // starts at alpha 0 and does not flash at its old value. The target is tested again after each
    // frame's wait.
    while (target && !FadeStep(target.get(), bShow, elapsed, duration)) {
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

template <class Target>
engine::Routine AlphaRamp(engine::Ref<Target> target, float targetAlpha, float duration, float delay) {
    if (delay > 0) co_await engine::Wait(delay);
    if (!target) co_return;
    // Read after the delay, so the ramp continues from whatever alpha the target has by then: from
    // 0.2 to 1.0 over 0.4 s, the value at 0.1 s is 0.4. Unlike ShowFade, this never changes the
    // object's activity.
    const float start = target->alpha();
    float elapsed = 0;
    while (target) {
        if (elapsed >= duration) {
            target->SetAlpha(targetAlpha);
            co_return;
        }
        target->SetAlpha(engine::Lerp(start, targetAlpha, engine::Clamp01(elapsed / duration)));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

constexpr const char* kColorProperty = "_Color";

void SetMaterialAlpha(engine::Renderer* r, float alpha) {
    if (!r->material.HasProperty(kColorProperty)) return;
    // The whole colour is read back first because the property is set as one value; only its alpha
    // is replaced.
    engine::Color c = r->material.GetColor(kColorProperty);
    c.a = alpha;
    r->material.SetColor(kColorProperty, c);
}

// The renderers a whole-node fade touches this step.
std::vector<engine::Renderer*> FadedRenderers(engine::Object* node) {
    std::vector<engine::Renderer*> out;
    for (engine::Renderer* r : node->GetComponentsInChildren<engine::Renderer>(false))
        if (r->material.HasProperty(kColorProperty)) out.push_back(r);
    return out;
}


}  // namespace

engine::Routine UIUtility::IE_AlphaRenderer(bool bShow, engine::Renderer* targetRender, float startDelay,
                                            float duration, bool bActive) {
    // The routine body first runs when it is started, so the raw pointer must still be valid at
    // that moment; from here on the Ref notices a destroyed renderer.
    engine::Ref<engine::Renderer> target(targetRender);
    if (startDelay > 0) co_await engine::Wait(startDelay);
    if (!target) co_return;
    if (bActive && bShow) target->object()->SetActive(true);
    float elapsed = 0;
    while (target) {
        if (elapsed >= duration) {
            // The end value is written exactly, since the last frame rarely lands on the duration.
            SetMaterialAlpha(target.get(), bShow ? 1.0f : 0.0f);
            if (bActive && !bShow) target->object()->SetActive(false);
            co_return;
        }
        SetMaterialAlpha(target.get(), bShow ? elapsed / duration : (duration - elapsed) / duration);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

engine::Routine UIUtility::IE_RendererAll(bool bShow, engine::Object* target, float startDelay, float duration,
                                          bool bActive) {
    engine::Ref<engine::Object> node(target);
    if (startDelay > 0) co_await engine::Wait(startDelay);
    if (!node) co_return;
    if (bActive && bShow) node->SetActive(true);
    float elapsed = 0;
    while (node) {
        const bool done = elapsed >= duration;
        // The step that finishes the fade still goes through the renderer loop below, so that the
        // renderers receive the exact end alpha.
        const float alpha = done ? (bShow ? 1.0f : 0.0f)
                                 : (bShow ? elapsed / duration : (duration - elapsed) / duration);
        // Collected anew each step: a renderer switched on during the fade joins it.
        for (engine::Renderer* r : FadedRenderers(node.get())) SetMaterialAlpha(r, alpha);
        if (done) {
            // Deactivation has to follow the alpha writes: the renderers of an inactive node would
            // no longer be collected.
            if (bActive && !bShow) node->SetActive(false);
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

engine::Routine UIUtility::IE_LightBlend(engine::Light* targetLight, engine::Color changeColor, float startDelay,
                                         float duration) {
    engine::Ref<engine::Light> light(targetLight);
    if (startDelay > 0) co_await engine::Wait(startDelay);
    if (!light) co_return;
    // Taken after the delay, so a colour change made during the wait becomes the starting point.
    const engine::Color start = light->color;
    float elapsed = 0;
    while (light) {
        if (elapsed >= duration) {
            light->color = changeColor;
            co_return;
        }
        light->color = engine::Color::Lerp(start, changeColor, engine::Clamp01(elapsed / duration));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

engine::Routine UIUtility::IE_LightOn(engine::Light* targetLight, float duration) {
    engine::Ref<engine::Light> light(targetLight);
    if (!light) co_return;
    // The light's present colour is the one it returns to. Starting this while another ramp still
    // holds the light dark would make that dimmed colour the end value.
    const engine::Color target = light->color;
    const engine::Color black = engine::Color::Black();
    float elapsed = 0;
    while (light) {
        if (elapsed >= duration) {
            light->color = target;
            co_return;
        }
        light->color = engine::Color::Lerp(black, target, engine::Clamp01(elapsed / duration));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

engine::Routine UIUtility::IE_ShowPanel(bool bShow, engine::UIPanel* panel, bool useBlur, float startDelay,
                                        float duration) {
    // This wrapper is not a coroutine itself: the Ref is made at the call, before the routine is
    // started.
    return ShowFade(bShow, engine::Ref<engine::UIPanel>(panel), useBlur, startDelay, duration);
}

engine::Routine UIUtility::IE_ShowWidget(bool bShow, engine::UIWidget* widget, bool useBlur, float startDelay,
                                         float duration) {
    return ShowFade(bShow, engine::Ref<engine::UIWidget>(widget), useBlur, startDelay, duration);
}

engine::Routine UIUtility::IE_WidgetAlpha(engine::UIWidget* widget, float targetAlpha, float duration,
                                          float delay) {
    return AlphaRamp(engine::Ref<engine::UIWidget>(widget), targetAlpha, duration, delay);
}

engine::Routine UIUtility::IE_PanelAlpha(engine::UIPanel* panel, float targetAlpha, float duration) {
    return AlphaRamp(engine::Ref<engine::UIPanel>(panel), targetAlpha, duration, 0.0f);
}

engine::Routine UIUtility::IE_DelayedEvent(std::function<void()> targetEvent, float delay) {
    co_await engine::Wait(delay);  // also for 0: never in the starting step
    if (targetEvent) targetEvent();
}

engine::Routine UIUtility::IE_DelayedActivate(engine::Object* target, float delay) {
    // Made before the wait, so a target destroyed meanwhile is skipped instead of being reached
    // through a stale pointer.
    engine::Ref<engine::Object> ref(target);
    co_await engine::Wait(delay);
    if (ref) ref->SetActive(true);
}

UIUtility::IconChoice UIUtility::ChooseIconAndAtlas(const std::string& name) {
    IconChoice choice{name, kDefaultAtlas};
    // Both markers are looked for in the name as given; the character atlas wins.
    if (name.find("_i") != std::string::npos) {
        // The marker counts anywhere in the name, not just at its end: "red_ink" would become
        // "rednk" on the item atlas.
        choice.spriteName = RemoveAll(name, "_i");
        choice.atlas = kItemAtlas;
    }
    if (name.find("_c") != std::string::npos) {
        // Works on the name already stripped of "_i", so "bag_i_c" ends as "bag" on the character
        // atlas.
        choice.spriteName = RemoveAll(choice.spriteName, "_c");
        choice.atlas = kCharacterAtlas;
    }
    return choice;
}

void UIUtility::ApplyIconAndAtlas(engine::UISprite* sprite, const std::string& name) {
    if (!sprite) return;
    IconChoice choice = ChooseIconAndAtlas(name);
    // A reference atlas gives the sprite the atlas it stands for.
    const std::string atlas = engine::UIAtlas::Resolve(choice.atlas);
    // Checked before either field is written, so the sprite never gets a new name with its old
    // atlas.
    if (atlas.empty()) return;
    sprite->atlas = atlas;
    sprite->spriteName = choice.spriteName;
}

void UIUtility::ApplyItemGradeColor(engine::UILabel* label, ItemGrade grade) {
    if (!label) return;
    switch (grade) {
        case ItemGrade::Normal: label->color = ItemGradeColor::Normal; break;
        case ItemGrade::Green: label->color = ItemGradeColor::Green; break;
        case ItemGrade::Blue: label->color = ItemGradeColor::Blue; break;
        case ItemGrade::Yellow: label->color = ItemGradeColor::Yellow; break;
        default: break;  // not a grade: the label keeps its colour
    }
}

engine::Vec3 UIUtility::FlightStep(engine::Vec3 from, engine::Vec3 to, float maxStep, engine::Vec3 wobble) {
    constexpr float kMinDirection = 0.00001f;  // closer than this: no direction
    const engine::Vec3 toward = to - from;
    const float left = toward.Length();
    // A zero direction avoids dividing by a length of almost 0 when the effect has arrived.
    const engine::Vec3 direction = left < kMinDirection ? engine::Vec3{} : toward / left;
    // From (0, 0, 0) to (3, 4, 0) the distance is 5: a maxStep of 2 gives (1.2, 1.6, 0), and a
    // maxStep of 10 is cut to 5 and lands on the target. The wobble is added afterwards, so the
    // result can still lie beside it.
    return from + direction * std::min(maxStep, left) + wobble;
}
