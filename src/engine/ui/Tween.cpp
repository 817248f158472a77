/*
 * Drives values over time and writes them to objects. Each frame Update hands the elapsed time to
 * Advance, which uses up the delay, moves the factor and handles the ends of the range by style.
 * Sample then puts the factor through the curve and passes the result to the OnUpdate of the
 * concrete tween, which sets the position, scale, rotation, alpha or colour. Playing and resetting
 * only prepare this state, apart from a reset showing its start value at once.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "engine/scene/detail/FieldValue.h"

namespace engine {

ENGINE_COMPONENT(TweenPosition);
ENGINE_COMPONENT(TweenScale);
ENGINE_COMPONENT(TweenRotation);
ENGINE_COMPONENT(TweenAlpha);
ENGINE_COMPONENT(TweenColor);

// --- curve ---

TweenCurve TweenCurve::FromEase(Ease e) {
    TweenCurve c;
    c.ease = e;
    return c;
}

TweenCurve TweenCurve::FromKeys(std::vector<Vec2> k) {
    TweenCurve c;
    // The sort is stable, so two keys at one time keep their given order and make a step: with
    // (0.5, 0) then (0.5, 1), t = 0.5 gives 0 and anything just after starts from 1.
    std::stable_sort(k.begin(), k.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    c.keys = std::move(k);
    return c;
}

TweenCurve TweenCurve::FromFunction(std::function<float(float)> f) {
    TweenCurve c;
    c.fn = std::move(f);
    return c;
}

// A function wins over keys, and keys win over the named easing. An empty key list therefore falls
// through to the easing, which is linear by default.
float TweenCurve::Evaluate(float t) const {
    if (fn) return fn(t);
    if (!keys.empty()) {
        if (t <= keys.front().x) return keys.front().y;
        if (t >= keys.back().x) return keys.back().y;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].x) {
                Vec2 a = keys[i - 1], b = keys[i];
                float span = b.x - a.x;
                // Between (0, 0) and (0.5, 1), t = 0.25 gives 0 + 1 * 0.25 / 0.5 = 0.5.
                return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
            }
        return keys.back().y;
    }
    switch (ease) {
        case Ease::EaseIn: return t * t;
        case Ease::EaseOut: return 1 - (1 - t) * (1 - t);
        case Ease::EaseInOut: return t * t * (3 - 2 * t);
        case Ease::Linear: break;
    }
    return t;
}

// `out` is assigned only once the whole value has been read, so one bad key leaves the previous
// curve in place.
bool ReadField(const FieldValue& v, TweenCurve& out, LoadContext& ctx) {
    const auto& j = v.json;
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s == "Linear") out = TweenCurve::FromEase(TweenCurve::Ease::Linear);
        else if (s == "EaseIn") out = TweenCurve::FromEase(TweenCurve::Ease::EaseIn);
        else if (s == "EaseOut") out = TweenCurve::FromEase(TweenCurve::Ease::EaseOut);
        else if (s == "EaseInOut") out = TweenCurve::FromEase(TweenCurve::Ease::EaseInOut);
        else {
            detail::ReportBadValue(ctx, "a curve (\"Linear\", \"EaseIn\", \"EaseOut\", \"EaseInOut\" or [[t, v], ...])");
            return false;
        }
        return true;
    }
    if (j.is_array()) {
        std::vector<Vec2> keys;
        for (const auto& k : j) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
                detail::ReportBadValue(ctx, "curve keys [[t, v], ...]");
                return false;
            }
            keys.push_back({k[0].get<float>(), k[1].get<float>()});
        }
        out = TweenCurve::FromKeys(std::move(keys));
        return true;
    }
    detail::ReportBadValue(ctx, "a curve");
    return false;
}

// --- tweener ---

UITweener* UITweener::current = nullptr;

void UITweener::Start() {
    // A Play that came before Start has already set the delay and the held frame, and these must
    // not be counted again.
    if (!started) {
        started = true;
        delayLeft = delay;
        heldFrame = Time::frameCount();
    }
}

// The factor stays where it is, so a reversal halfway runs back from the value now shown. A tween
// that is already started does not wait its delay a second time.
void UITweener::Play(bool forward) {
    direction = forward ? 1.0f : -1.0f;
    if (!started) {
        started = true;
        delayLeft = delay;
    }
    heldFrame = Time::frameCount();
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    started = false;
    // Direction and the enabled flag are kept. With `started` cleared, the next Update begins the
    // delay afresh.
    factor = direction < 0 ? 1.0f : 0.0f;
    Sample(factor, false);
}

void UITweener::Sample(float f, bool finished) { OnUpdate(animationCurve.Evaluate(Clamp01(f)), finished); }

void UITweener::Update() {
    if (!started) {
        started = true;
        delayLeft = delay;
        heldFrame = Time::frameCount();
        return;
    }
    if (heldFrame == Time::frameCount()) return;
    Advance(Time::deltaTime());
}

void UITweener::Advance(float dt) {
    if (delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft > 0) return;
        // With 0.01 s of delay left and a step of 0.016 s, delayLeft becomes -0.006, so the tween
        // moves by 0.006 s in this same frame and loses no time.
        dt = -delayLeft;  // the part of this frame after the delay ended
        delayLeft = 0;
    }
    // A duration of zero or less takes a huge step instead of dividing, which carries a Once tween
    // past its end at once.
    factor += duration > 0 ? direction * dt / duration : direction * 1e9f;
    if (style == UITweenStyle::Loop) {
        // Subtracting the floor wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75. Exactly
        // 1 is left alone, so the end value can be shown.
        if (factor > 1 || factor < 0) factor -= std::floor(factor);
    } else if (style == UITweenStyle::PingPong) {
        // Reflect at either end and turn round, as often as this step needs.
        for (int guard = 0; guard < 64 && (factor > 1 || factor < 0); ++guard) {
            if (factor > 1) factor = 2 - factor;
            else factor = -factor;
            direction = -direction;
        }
        factor = Clamp01(factor);
    }
    if (style == UITweenStyle::Once && (factor >= 1 || factor <= 0)) {
        factor = Clamp01(factor);
        Sample(factor, true);
        // The tween is stopped before its handlers run, so a handler that plays it again is not
        // undone afterwards.
        SetEnabled(false);
        started = false;  // a later play waits its delay again
        Ref<UITweener> self(this);
        UITweener* previous = current;
        current = this;
        onFinished.Invoke();
        // Restoring the previous value keeps `current` right for an outer handler when one tween
        // finishes inside another's handler.
        current = previous;
        return;
    }
    Sample(factor, false);
}

std::vector<UITweener*> UITweener::AllOn(const Object* o) { return o ? o->GetComponents<UITweener>() : std::vector<UITweener*>{}; }

void UITweener::PlayAll(const Object* o, bool forward) {
    for (UITweener* t : AllOn(o)) t->Play(forward);
}

void UITweener::ResetAll(const Object* o) {
    for (UITweener* t : AllOn(o)) t->ResetToBeginning();
}

void UITweener::RewindAll(const Object* o) {
    for (UITweener* t : AllOn(o)) {
        // Set before the reset, which would otherwise go to factor 1 on a tween last played in
        // reverse.
        t->direction = 1;
        t->ResetToBeginning();
        t->PlayForward();
    }
}

// --- kinds ---

namespace {
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
}  // namespace

void TweenPosition::OnUpdate(float v, bool) { object()->localPosition = LerpUnclamped(from, to, v); }
void TweenScale::OnUpdate(float v, bool) { object()->localScale = LerpUnclamped(from, to, v); }
void TweenRotation::OnUpdate(float v, bool) { object()->localEulerAngles = LerpUnclamped(from, to, v); }

void TweenAlpha::OnUpdate(float v, bool) {
    // Clamped because a curve may overshoot: from 0 to 1 with v = 1.1 would give an alpha of 1.1.
    float a = Clamp01(from + (to - from) * v);
    if (UIWidget* w = object()->GetComponent<UIWidget>()) w->SetAlpha(a);
    else if (UIPanel* p = object()->GetComponent<UIPanel>()) p->SetAlpha(a);
    else if (SpriteRenderer* r = object()->GetComponent<SpriteRenderer>()) r->color.a = a;
}

void TweenColor::OnUpdate(float v, bool) {
    // Alpha is blended along with the other channels and nothing is clamped here, so an
    // overshooting curve carries over into the colour.
    Color c{from.r + (to.r - from.r) * v, from.g + (to.g - from.g) * v, from.b + (to.b - from.b) * v,
            from.a + (to.a - from.a) * v};
    if (UIWidget* w = object()->GetComponent<UIWidget>()) w->color = c;
    else if (SpriteRenderer* r = object()->GetComponent<SpriteRenderer>()) r->color = c;
}

}  // namespace engine
