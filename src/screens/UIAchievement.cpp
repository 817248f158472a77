/*
 * Shows and hides a toast by running the panel's fade and the slide of its child "Box" side by
 * side. ShowUI fills the texts, plays the slide forward and stamps `buttonDelay`; OnCloseUI tests
 * that same stamp and plays the slide backwards. Other code reaches the live toast through
 * `instance`.
 */
#include "screens/UIAchievement.h"

#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "screens/ButtonDelay.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(UIAchievement);

UIAchievement* UIAchievement::instance = nullptr;

namespace {
constexpr float kFade = 0.8f;
constexpr float kCloseGuard = 2.0f;

engine::TweenPosition* BoxTween(engine::UIPanel* panel) {
    return panel ? engine::FindComponent<engine::TweenPosition>(panel->object(), "Box") : nullptr;
}
}  // namespace

void UIAchievement::Describe(engine::Fields& f) {
    f("panel", &UIAchievement::panel);
    f("labelTitle", &UIAchievement::labelTitle);
    f("labelDesc", &UIAchievement::labelDesc);
    f.Method("OnCloseUI", &UIAchievement::OnCloseUI);
}

void UIAchievement::Awake() { instance = this; }

void UIAchievement::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIAchievement::ShowUI(const std::string& title, const std::string& description) {
    if (labelTitle) labelTitle->text = title;
    if (panel) StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
    if (engine::TweenPosition* slide = BoxTween(panel.get())) {
        slide->ResetToBeginning();
        slide->PlayForward();
    }
    if (labelDesc) labelDesc->text = description;
    // Stamping the opening makes AcceptPress refuse early closes: shown at 10 s, the toast closes
    // at the first press after 12 s. An accepted close stamps again, so a second tap during the
    // fade does not restart it.
    buttonDelay = engine::Time::timeSinceLevelLoad();
}

void UIAchievement::OnCloseUI() {
    if (!screens::AcceptPress(buttonDelay, kCloseGuard)) return;
    if (panel) StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
    if (engine::TweenPosition* slide = BoxTween(panel.get())) slide->PlayReverse();
}
