#pragma once
// Tweens: components that move a value from `from` to `to` over `duration`
// seconds after `delay`, shaped by a curve, once, looping or ping-pong, in
// either direction. They work on widgets and on world objects alike. A
// tween's enabled flag is its running state.
//
// Timing: a tween started (or played) in one frame first advances in the
// next, so the value t seconds later is curve((t - delay) / duration).
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UITypes.h"

namespace engine {

enum class UITweenStyle { Once = 0, Loop, PingPong };

// The shape of a tween over 0..1: linear unless set; a named easing, a key
// list ((time, value) pairs, linear between, clamped outside) or any function,
// such as an animation curve's evaluation.
class TweenCurve {
public:
    enum class Ease { Linear = 0, EaseIn, EaseOut, EaseInOut };
    TweenCurve() = default;
    static TweenCurve FromEase(Ease e);
    static TweenCurve FromKeys(std::vector<Vec2> keys);
    static TweenCurve FromFunction(std::function<float(float)> fn);
    float Evaluate(float t) const;

private:
    Ease ease = Ease::Linear;
    std::vector<Vec2> keys;
    std::function<float(float)> fn;
};

// Content form: "EaseIn", "EaseOut", "EaseInOut", "Linear" or [[t, v], ...].
class FieldValue;
class LoadContext;
bool ReadField(const FieldValue& v, TweenCurve& out, LoadContext& ctx);

class UITweener : public Component {
public:
    UITweenStyle style = UITweenStyle::Once;
    TweenCurve animationCurve;      // linear unless set
    float duration = 1;             // seconds; may change while running
    float delay = 0;                // seconds before each play starts moving
    Event onFinished;               // raised when a Once tween reaches its end (either direction)

    // The tween whose finished handlers are running, or nullptr.
    static UITweener* current;

    float tweenFactor() const { return factor; }   // 0..1 before the curve
    bool isForward() const { return direction > 0; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the beginning of the current direction (0 forward, 1 reverse), shown at once; the delay counts again.
    void ResetToBeginning();
    // Shows the value at a factor without changing the running state.
    void Sample(float factor, bool finished);

    // Every tween on an object: played in a direction, reset, or reset and played forward.
    static std::vector<UITweener*> AllOn(const Object* o);
    static void PlayAll(const Object* o, bool forward);
    static void ResetAll(const Object* o);
    static void RewindAll(const Object* o);

    void Start() override;
    void Update() override;

    template <class T>
    static void DescribeTween(Fields& f) {
        f("style", static_cast<UITweenStyle T::*>(&UITweener::style));
        f("animationCurve", static_cast<TweenCurve T::*>(&UITweener::animationCurve));
        f("duration", static_cast<float T::*>(&UITweener::duration));
        f("delay", static_cast<float T::*>(&UITweener::delay));
        f("onFinished", static_cast<Event T::*>(&UITweener::onFinished));
    }

protected:
    // Applies the eased value (0..1, may overshoot with a curve).
    virtual void OnUpdate(float value, bool finished) = 0;

private:
    void Advance(float dt);
    float factor = 0;
    float direction = 1;
    float delayLeft = 0;
    bool started = false;
    uint64_t heldFrame = 0;  // frame of the last start or play, in which the tween does not advance
};

class TweenPosition : public UITweener {
public:
    Vec3 from, to;                  // local positions (virtual pixels under a UI root, world units elsewhere)
    static void Describe(Fields& f) {
        DescribeTween<TweenPosition>(f);
        f("from", &TweenPosition::from);
        f("to", &TweenPosition::to);
    }

protected:
    void OnUpdate(float v, bool) override;
};

class TweenScale : public UITweener {
public:
    Vec3 from{1, 1, 1}, to{1, 1, 1};  // local scales
    static void Describe(Fields& f) {
        DescribeTween<TweenScale>(f);
        f("from", &TweenScale::from);
        f("to", &TweenScale::to);
    }

protected:
    void OnUpdate(float v, bool) override;
};

class TweenRotation : public UITweener {
public:
    Vec3 from, to;                  // local Euler angles, degrees
    static void Describe(Fields& f) {
        DescribeTween<TweenRotation>(f);
        f("from", &TweenRotation::from);
        f("to", &TweenRotation::to);
    }

protected:
    void OnUpdate(float v, bool) override;
};

// Alpha of the object's widget, else its panel, else its sprite renderer.
class TweenAlpha : public UITweener {
public:
    float from = 1, to = 1;
    static void Describe(Fields& f) {
        DescribeTween<TweenAlpha>(f);
        f("from", &TweenAlpha::from);
        f("to", &TweenAlpha::to);
    }

protected:
    void OnUpdate(float v, bool) override;
};

// Colour of the object's widget, else its sprite renderer.
class TweenColor : public UITweener {
public:
    Color from = Color::White(), to = Color::White();
    static void Describe(Fields& f) {
        DescribeTween<TweenColor>(f);
        f("from", &TweenColor::from);
        f("to", &TweenColor::to);
    }

protected:
    void OnUpdate(float v, bool) override;
};

}  // namespace engine

ENGINE_ENUM_TABLE(UITweenStyle, "Once = 0, Loop, PingPong");
