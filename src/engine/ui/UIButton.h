#pragma once
// A button: raises its click event when a tap presses and releases on it.
// While the click handlers run, UIButton::current is the pressed button, so
// one handler bound to many buttons can tell which was tapped.
#include <string>

#include "engine/scene/Event.h"
#include "engine/ui/UICamera.h"

namespace engine {

class UIWidget;
class UISprite;

class UIButton : public Component, public UIEventHandler {
public:
    Event onClick;                           // handlers in order, bound in content or added from code
    bool isEnabled = true;                   // a disabled button takes no taps and shows disabledColor
    std::string normalSprite;                // sprite shown at rest; "" keeps the sprite's own
    Color hover{1, 1, 1, 1};                 // multiplies the resting colour while a mouse is over it
    Color pressed{0.75f, 0.75f, 0.75f, 1};   // multiplies it while held down
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};// multiplies it while disabled
    Ref<Object> tweenTarget;                 // the widget that changes colour; default this object

    // The button whose click handlers are running, or nullptr.
    static UIButton* current;

    // Raises the click event as a tap would (nothing while disabled).
    void Click();
    void SetEnabled(bool on);

    void Awake() override;
    void Update() override;
    void OnPress(bool down) override;
    void OnClick() override { Click(); }
    void OnHover(bool over) override;

    static void Describe(Fields& f) {
        f("onClick", &UIButton::onClick);
        f("isEnabled", &UIButton::isEnabled);
        f("normalSprite", &UIButton::normalSprite);
        f("hover", &UIButton::hover);
        f("pressed", &UIButton::pressed);
        f("disabledColor", &UIButton::disabledColor);
        f("tweenTarget", &UIButton::tweenTarget);
    }

private:
    enum class State { Normal, Hover, Pressed, Disabled };
    void ApplyState(State s);
    UIWidget* Target() const;
    Color restColor{1, 1, 1, 1};
    bool haveRest = false;
    State state = State::Normal;
    bool shownEnabled = true;
};

}  // namespace engine
