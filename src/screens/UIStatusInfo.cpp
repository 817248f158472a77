/*
 * Fades the status panel in and out and chooses its portrait while opening. Awake publishes the
 * component as the shared instance, and both fades run as routines started on this component.
 */
#include "screens/UIStatusInfo.h"

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/ButtonDelay.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(UIStatusInfo);

UIStatusInfo* UIStatusInfo::instance = nullptr;

namespace {
constexpr float kFade = 0.5f;
constexpr float kCloseGap = 1.0f;
constexpr int kDaisyQuest = 120;
}  // namespace

void UIStatusInfo::Describe(engine::Fields& f) {
    f("panel", &UIStatusInfo::panel);
    f.Method("OnShowUI", &UIStatusInfo::OnShowUI);
    f.Method("OnCloseUI", &UIStatusInfo::OnCloseUI);
}

void UIStatusInfo::Awake() { instance = this; }

void UIStatusInfo::OnDestroy() {
    // A newer component may already have registered itself; destroying the older one must not
    // clear that entry.
    if (instance == this) instance = nullptr;
}

void UIStatusInfo::OnShowUI() {
    if (!panel) return;
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
    // Asked at each opening, so a quest that starts while the panel is open changes the portrait
    // at the next one.
    const bool daisy = GameSaveData::instance && GameSaveData::instance->IsPlayingQuest(kDaisyQuest);
    UIUtility::ApplyIconAndAtlas(engine::FindComponent<engine::UISprite>(panel->object(), "Info/icon"),
                                 daisy ? "daisy_c" : "voza_c");
}

void UIStatusInfo::OnCloseUI() {
    if (!screens::AcceptPress(closeDelay, kCloseGap)) return;
    if (panel) StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
}
