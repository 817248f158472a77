#pragma once
// Small behaviours that the screens' scene content puts on widgets and
// buttons: the back key, fixed and typed-out texts, localised fonts and
// pictures, a repeating button, press and release events, late buttons,
// delayed fade-ins and the draw order of effects over a panel. Each acts on
// its own object from the values set in the scene and does nothing when that
// object lacks the part it needs.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "engine/ui/UICamera.h"

namespace engine {
class UIButton;
class UIPanel;
class UIWidget;
class FieldValue;
class LoadContext;
}  // namespace engine

// Runs `backEvent` while the back key is held, at most once a second.
class UIAndroidBackButton : public engine::Component {
public:
    engine::Event backEvent;
    float delay = 0;  // scene time of the last run; runs need more than 1 s after it

    void Update() override;
    static void Describe(engine::Fields& f);
};

// Sets its label to a text of the text table at start.
class UIApplyLabelText : public engine::Component {
public:
    int textID = 0;

    void Start() override;
    static void Describe(engine::Fields& f);
};

// Types its UIApplyLabelText's text out, one character per `speed` seconds,
// each time it is enabled; then activates `showObject`.
class UITweenLabel : public engine::Component {
public:
    float speed = 0.5f;                   // seconds per character
    float delay = 0;                      // seconds before the first character
    float showObjectDelay = 0;            // seconds after the last character
    engine::Ref<engine::Object> showObject;
    std::string originalText;             // the whole text, taken at creation

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The rest of the scene types at 0.01 s per character.
    void OnSpeedUp();
    static void Describe(engine::Fields& f);

private:
    engine::Routine IE_Typing();
    engine::RoutineHandle typingCo;
};

// Clicks its button again and again while the finger stays down: 0.5 s after
// the press, then after waits shrinking by 0.1 s down to 0.2 s.
class UIButtonAutoPress : public engine::Component, public engine::UIEventHandler {
public:
    void Awake() override;
    void OnPress(bool pressed) override;

private:
    engine::Routine IE_AutoPress();
    engine::UIButton* button = nullptr;
    engine::RoutineHandle pressCo;
};

// Press and release events, with a minimum time between accepted presses.
class UIButtonPressCallback : public engine::Component, public engine::UIEventHandler {
public:
    engine::Event pressOnEvent;
    engine::Event pressOutEvent;
    float pressDelay = 0;  // seconds between two accepted presses

    void OnPress(bool pressed) override;
    static void Describe(engine::Fields& f);

private:
    float pressTime = 0;   // scene time of the last accepted press
    bool bPressed = false;
};

// Enables its button `delay` seconds after creation.
class UIDelayedButton : public engine::Component {
public:
    float delay = 0;

    void Awake() override;
    static void Describe(engine::Fields& f);
};

// Fades `targetUI` in at start, after `delay` over `duration` seconds.
class UIDelayedShowSprite : public engine::Component {
public:
    engine::Ref<engine::UIWidget> targetUI;
    float delay = 0;
    float duration = 0;

    void Start() override;
    static void Describe(engine::Fields& f);
};

// One language's choice: `Nation` is a language code ("KR", "EN", "JP", "CH", "SP").
struct LTInfo {
    std::string Nation;
    std::string targetFont;     // font name; "" keeps the label's font
    int targetSize = 0;         // label font size, virtual pixels
    std::string targetTexture;  // picture name; "" clears the picture
};
bool ReadField(const engine::FieldValue& v, LTInfo& out, engine::LoadContext& ctx);

// The label's font and size for the current language (first entry that matches).
class UIFontLocalization : public engine::Component {
public:
    std::vector<LTInfo> listLTInfo;

    void Start() override;
    static void Describe(engine::Fields& f);
};

// The texture widget's picture for the current language (first entry that matches).
class UILocalizationTexture : public engine::Component {
public:
    std::vector<LTInfo> listLTInfo;

    void Start() override;
    static void Describe(engine::Fields& f);
};

// Draws its renderer's material `AddQueue` places after the panel's first
// widget (two before it unless set), then switches itself off.
class UIParticleRenderQueue : public engine::Component {
public:
    engine::Ref<engine::UIPanel> panel;
    int AddQueue = -2;

    void Start() override;
    static void Describe(engine::Fields& f);
};
