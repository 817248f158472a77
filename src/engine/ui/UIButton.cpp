/*
 * Tints a target widget by the button's state and raises the click event. Press, hover and enable
 * changes all meet in ApplyState, which multiplies a remembered resting colour by the colour of
 * the new state. That resting colour is taken in Awake and again whenever the button leaves the
 * normal state.
 */
#include "engine/ui/UIButton.h"

#include "engine/scene/Object.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

ENGINE_COMPONENT(UIButton);

UIButton* UIButton::current = nullptr;

UIWidget* UIButton::Target() const {
    Object* t = tweenTarget.get();
    return (t ? t : object())->GetComponent<UIWidget>();
}

void UIButton::Awake() {
    if (UIWidget* w = object()->GetComponent<UIWidget>()) w->collider = true;  // a button always takes taps
    if (UIWidget* t = Target()) {
        restColor = t->color;
        haveRest = true;
        if (auto* s = dynamic_cast<UISprite*>(t)) {
            // An empty name adopts the sprite the widget already shows; a set one replaces it.
            if (normalSprite.empty()) normalSprite = s->spriteName;
            else s->spriteName = normalSprite;
        }
    }
    shownEnabled = isEnabled;
    ApplyState(isEnabled ? State::Normal : State::Disabled);
}

void UIButton::Update() {
    // Catches code that writes the public isEnabled directly instead of calling SetEnabled.
    if (shownEnabled != isEnabled) SetEnabled(isEnabled);
}

void UIButton::SetEnabled(bool on) {
    isEnabled = on;
    shownEnabled = on;
    ApplyState(on ? State::Normal : State::Disabled);
}

void UIButton::Click() {
    if (!isEnabled) return;
    UIButton* previous = current;
    current = this;
    Ref<UIButton> self(this);
    onClick.Invoke();
    current = previous;
}

void UIButton::OnPress(bool down) {
    if (!isEnabled) return;
    ApplyState(down ? State::Pressed : State::Normal);
}

void UIButton::OnHover(bool over) {
    if (!isEnabled) return;
    ApplyState(over ? State::Hover : State::Normal);
}

void UIButton::ApplyState(State s) {
    UIWidget* t = Target();
    // The resting colour is whatever code or content left while at rest.
    if (t && state == State::Normal && s != State::Normal) {
        restColor = t->color;
        haveRest = true;
    }
    bool changed = s != state;
    state = s;
    // Normal applied again while already normal writes nothing, so a colour set from outside at
    // rest survives.
    if (!t || !haveRest || (!changed && s == State::Normal)) return;
    Color m = s == State::Hover ? hover : s == State::Pressed ? pressed : s == State::Disabled ? disabledColor : Color::White();
    // Alpha stays the widget's own: fades run on it independently.
    t->color = {restColor.r * m.r, restColor.g * m.g, restColor.b * m.b, t->color.a};
    if (auto* sp = dynamic_cast<UISprite*>(t); sp && !normalSprite.empty() && s != State::Pressed) sp->spriteName = normalSprite;
}

}  // namespace engine
