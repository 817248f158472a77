/*
 * Shows and hides the game tip and the forest info, two panels that are built alike but take
 * presses differently. The tip uses one stamp for opening and closing, and its close also reports
 * to the quest system. The forest info stamps closes alone, so it can be closed right after it was
 * opened.
 */
#include "screens/UIInfoPanels.h"

#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "engine/ui/UIPanel.h"
#include "screens/ButtonDelay.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(UIGameTip);
ENGINE_COMPONENT(UIForestInfo);

UIGameTip* UIGameTip::instance = nullptr;
UIForestInfo* UIForestInfo::instance = nullptr;

namespace {
constexpr float kFade = 0.5f;
constexpr float kTipPressGap = 0.75f;
constexpr float kInfoCloseGap = 1.0f;
constexpr int kTipQuest = 162;
// Longer than the 0.5 fade, so the quest event comes after the tip has faded out.
constexpr float kTipEventDelay = 1.0f;
}  // namespace

// ---------------------------------------------------------------- tip

void UIGameTip::Describe(engine::Fields& f) {
    f("panel", &UIGameTip::panel);
    f.Method("OnShowUI", &UIGameTip::OnShowUI);
    f.Method("OnCloseUI", &UIGameTip::OnCloseUI);
}

void UIGameTip::Awake() { instance = this; }

void UIGameTip::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool UIGameTip::CheckButtonDelay() { return screens::AcceptPress(buttonDelay, kTipPressGap); }

void UIGameTip::OnShowUI() {
    if (CheckButtonDelay() && panel) StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
}

// A press inside the gap returns before the quest check, so a quick double press sends the event
// once. The event doesn't depend on the panel: it is sent without one too, as long as the quest is
// being played.
void UIGameTip::OnCloseUI() {
    if (!CheckButtonDelay()) return;
    if (panel) StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
    if (GameSaveData::instance && GameSaveData::instance->IsPlayingQuest(kTipQuest) && QuestTrigger::instance)
        QuestTrigger::instance->OnTriggerActivated("ReadGameTip", TriggerSource::Story, kTipEventDelay);
}

// ---------------------------------------------------------------- forest info

void UIForestInfo::Describe(engine::Fields& f) {
    f("panel", &UIForestInfo::panel);
    f.Method("OnShowUI", &UIForestInfo::OnShowUI);
    f.Method("OnCloseUI", &UIForestInfo::OnCloseUI);
}

void UIForestInfo::Awake() { instance = this; }

void UIForestInfo::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIForestInfo::OnShowUI() {
    if (panel) StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
}

// A first press stamps closeDelay and starts the fade; further ones within the gap are dropped, so
// they start no second fade on the same panel.
void UIForestInfo::OnCloseUI() {
    if (!screens::AcceptPress(closeDelay, kInfoCloseGap)) return;
    if (panel) StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
}
