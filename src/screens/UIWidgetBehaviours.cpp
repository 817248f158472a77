/*
 * Small components that add one behaviour each to the object they sit on: the back key, label
 * texts and typing, button repeats and delays, language-dependent fonts and textures, and particle
 * draw order. Most look up the widget beside them and do nothing when it is absent.
 * UIApplyLabelText and UITweenLabel cooperate: the first holds the text id, and when both are
 * present the second does the writing. Delays and fades are borrowed from UIUtility, and the
 * localisation pair shares LTInfo and EntryForLanguage.
 */
#include "screens/UIWidgetBehaviours.h"

#include <algorithm>

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/base/Input.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/scene/detail/FieldValue.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(UIAndroidBackButton);
ENGINE_COMPONENT(UIApplyLabelText);
ENGINE_COMPONENT(UITweenLabel);
ENGINE_COMPONENT(UIButtonAutoPress);
ENGINE_COMPONENT(UIButtonPressCallback);
ENGINE_COMPONENT(UIDelayedButton);
ENGINE_COMPONENT(UIDelayedShowSprite);
ENGINE_COMPONENT(UIFontLocalization);
ENGINE_COMPONENT(UILocalizationTexture);
ENGINE_COMPONENT(UIParticleRenderQueue);

namespace {

float Now() { return engine::Time::timeSinceLevelLoad(); }

constexpr float kBackRepeat = 1.0f;       // seconds between two back-key runs
constexpr float kFastTyping = 0.01f;      // seconds per character after a speed-up
constexpr float kFirstRepeat = 0.5f;      // auto press: first click after the press
constexpr float kRepeatShrink = 0.1f;     // each later wait is this much shorter...
constexpr float kFastestRepeat = 0.2f;    // ...down to this

// The first entry for the current language, or none.
const LTInfo* EntryForLanguage(const std::vector<LTInfo>& list) {
    // Save data must exist here; both callers test the instance first. The returned pointer leads
    // into the caller's list and holds only while that list is unchanged.
    const std::string language = GameSaveData::instance->GetCurrentLanguage();
    for (const LTInfo& info : list)
        if (info.Nation == language) return &info;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- back key

void UIAndroidBackButton::Describe(engine::Fields& f) {
    f("backEvent", &UIAndroidBackButton::backEvent);
    f("delay", &UIAndroidBackButton::delay);
}

// The build counts as a touch platform, so the component stays on.
void UIAndroidBackButton::Update() {
    // The scene's delay value doubles as the stamp of the last run. A delay of 2 ignores the key
    // until scene time has passed 3; a run at 5.0 then allows the next one after 6.0.
    if (!engine::Input::BackKey() || Now() <= delay + kBackRepeat) return;
    delay = Now();
    backEvent.Invoke();
}

// ---------------------------------------------------------------- texts

void UIApplyLabelText::Describe(engine::Fields& f) { f("textID", &UIApplyLabelText::textID); }

void UIApplyLabelText::Start() {
    // With a UITweenLabel on the same object the text is left to it; writing it here would show
    // the full text before the typing.
    if (object()->GetComponent<UITweenLabel>() || !TableData::instance) return;
    if (auto* label = object()->GetComponent<engine::UILabel>()) label->text = TableData::GetText(textID);
}

void UITweenLabel::Describe(engine::Fields& f) {
    f("speed", &UITweenLabel::speed);
    f("delay", &UITweenLabel::delay);
    f("showObjectDelay", &UITweenLabel::showObjectDelay);
    f("showObject", &UITweenLabel::showObject);
    f.Method("OnSpeedUp", &UITweenLabel::OnSpeedUp);
}

void UITweenLabel::Awake() {
    auto* source = object()->GetComponent<UIApplyLabelText>();
    // The text is fetched once, so a later change of the id is not picked up. Without the table or
    // a UIApplyLabelText there is nothing to type.
    originalText = TableData::instance && source ? TableData::GetText(source->textID) : "";
    if (auto* label = object()->GetComponent<engine::UILabel>()) label->text.clear();
}

void UITweenLabel::OnEnable() {
    // Typing starts over from the first character at each enabling.
    if (object()->GetComponent<engine::UILabel>()) typingCo = StartRoutine(IE_Typing());
}

void UITweenLabel::OnDisable() {
    if (typingCo) StopRoutine(typingCo);
    // Emptied so that the next enabling does not show old text while the start delay runs.
    if (auto* label = object()->GetComponent<engine::UILabel>()) label->text.clear();
}

void UITweenLabel::OnSpeedUp() { speed = kFastTyping; }

engine::Routine UITweenLabel::IE_Typing() {
    if (delay > 0) co_await engine::Wait(delay);
    // Counted in code points, not bytes, so a multi-byte character is never cut in half.
    const size_t length = engine::CodePointCount(originalText);
    // Both ends are included: "abc" takes four waits, showing "", "a", "ab" and "abc".
    for (size_t k = 0; k <= length; ++k) {
        co_await engine::Wait(speed);  // read at every character: a speed-up counts at once
        if (auto* label = object()->GetComponent<engine::UILabel>()) label->text = engine::CodePointPrefix(originalText, k);
    }
    co_await engine::Wait(showObjectDelay);
    if (showObject) showObject->SetActive(true);
}

// ---------------------------------------------------------------- buttons

void UIButtonAutoPress::Awake() { button = object()->GetComponent<engine::UIButton>(); }

void UIButtonAutoPress::OnPress(bool pressed) {
    if (!button) return;
    if (pressed) {
        // A second press report while the repeat is running does not start another one.
        if (!pressCo) pressCo = StartRoutine(IE_AutoPress());
    } else if (pressCo) {
        StopRoutine(pressCo);
    }
}

engine::Routine UIButtonAutoPress::IE_AutoPress() {
    float wait = kFirstRepeat;
    while (true) {
        co_await engine::Wait(wait);
        // Shortened before the click, for the wait that follows it: waits of 0.5, 0.4, 0.3 and
        // then 0.2 s put the clicks at about 0.5, 0.9, 1.2 and 1.4 s. The loop has no end of its
        // own; releasing the button stops it.
        wait = std::max(wait - kRepeatShrink, kFastestRepeat);
        if (button) button->Click();
    }
}

void UIButtonPressCallback::Describe(engine::Fields& f) {
    f("pressOnEvent", &UIButtonPressCallback::pressOnEvent);
    f("pressOutEvent", &UIButtonPressCallback::pressOutEvent);
    f("pressDelay", &UIButtonPressCallback::pressDelay);
}

void UIButtonPressCallback::OnPress(bool pressed) {
    if (pressed) {
        // A press that comes too early leaves bPressed unset, so its release fires no event
        // either. With a pressDelay of 1 and a press accepted at 10.0, one at 10.4 is dropped.
        if (Now() < pressTime + pressDelay) return;
        pressTime = Now();
        pressOnEvent.Invoke();
        bPressed = true;
    } else if (bPressed) {
        pressOutEvent.Invoke();
        bPressed = false;
    }
}

void UIDelayedButton::Describe(engine::Fields& f) { f("delay", &UIDelayedButton::delay); }

void UIDelayedButton::Awake() {
    // Captured as a Ref because the button may be gone when the delay ends. The button is only
    // switched on here, so it must start disabled in the scene for the delay to have an effect.
    engine::Ref<engine::UIButton> target(object()->GetComponent<engine::UIButton>());
    StartRoutine(UIUtility::IE_DelayedEvent(
        [target] {
            if (target) target->SetEnabled(true);
        },
        delay));
}

void UIDelayedShowSprite::Describe(engine::Fields& f) {
    f("targetUI", &UIDelayedShowSprite::targetUI);
    f("delay", &UIDelayedShowSprite::delay);
    f("duration", &UIDelayedShowSprite::duration);
}

void UIDelayedShowSprite::Start() {
    // Until the delay is over the target stays as the scene left it; it is activated at alpha 0
    // only when the fade begins.
    if (targetUI) StartRoutine(UIUtility::IE_ShowWidget(true, targetUI.get(), false, delay, duration));
}

// ---------------------------------------------------------------- localisation

bool ReadField(const engine::FieldValue& v, LTInfo& out, engine::LoadContext& ctx) {
    const auto& j = v.json;
    if (!j.is_object()) {
        ctx.Report("LTInfo: expected an object");
        return false;
    }
    // Filled separately and assigned at the end, so a rejected value leaves the output untouched.
    // Missing or wrongly typed entries keep LTInfo's defaults; a targetSize of 24.5 or "24" is
    // ignored.
    LTInfo info;
    auto text = [&](const char* key, std::string& slot) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) slot = it->get<std::string>();
    };
    text("Nation", info.Nation);
    text("targetFont", info.targetFont);
    text("targetTexture", info.targetTexture);
    if (auto it = j.find("targetSize"); it != j.end() && it->is_number_integer()) info.targetSize = it->get<int>();
    out = info;
    return true;
}

void UIFontLocalization::Describe(engine::Fields& f) { f("listLTInfo", &UIFontLocalization::listLTInfo); }

void UIFontLocalization::Start() {
    auto* label = object()->GetComponent<engine::UILabel>();
    if (!label || !GameSaveData::instance) return;
    const LTInfo* info = EntryForLanguage(listLTInfo);
    if (!info || info->targetFont.empty()) return;  // the first match decides, even without a font
    label->font = info->targetFont;
    label->fontSize = info->targetSize;
}

void UILocalizationTexture::Describe(engine::Fields& f) { f("listLTInfo", &UILocalizationTexture::listLTInfo); }

void UILocalizationTexture::Start() {
    auto* texture = object()->GetComponent<engine::UITexture>();
    if (!texture || !GameSaveData::instance) return;
    const LTInfo* info = EntryForLanguage(listLTInfo);
    if (!info) return;
    // Unlike the font, an empty name is applied too; only the resizing to the texture's own size
    // is skipped for it.
    texture->texture = info->targetTexture;
    if (!info->targetTexture.empty()) texture->MakePixelPerfect();
}

// ---------------------------------------------------------------- draw order

void UIParticleRenderQueue::Describe(engine::Fields& f) {
    f("panel", &UIParticleRenderQueue::panel);
    f("AddQueue", &UIParticleRenderQueue::AddQueue);
}

void UIParticleRenderQueue::Start() {
    // Read once at start: a panel queue of 3000 with an AddQueue of 1 gives 3001. A later change
    // of the panel's queue is not followed, as the component switches itself off below.
    if (panel)
        if (auto* renderer = object()->GetComponent<engine::Renderer>())
            renderer->material.renderQueue = panel->startingRenderQueue + AddQueue;
    SetEnabled(false);
}
