#include "screens/UIMenuButtonFunction.h"

#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/TableData.h"
#include "engine/base/Handle.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "screens/UIYesNoButton.h"
#include "story/StoryTrigger_Base.h"
#include "story/UIStory.h"

ENGINE_COMPONENT(UIMenuButtonFunction);

namespace {

constexpr float kPressGap = 1.0f;           // seconds between two accepted presses
constexpr int kRestQuestion = 28;
constexpr float kDarken = 1.5f;             // the rest's fades to black and back
constexpr float kRoomRestDelay = 3.0f;      // from the yes to the rest
constexpr float kForestRestDark = 4.0f;     // the forest rest stays dark this long
constexpr float kForestRestUnlock = 1.5f;   // then unlocks after the fade back
constexpr float kLockFade = 0.75f;
constexpr float kGrantStart = 1.0f;         // the first grant waits this plus one gap
constexpr float kGrantGap = 0.25f;
constexpr int kRestGrants[] = {15, 15};

void Lock(bool on) {
    if (UIStory::instance) UIStory::instance->EnableUILock(on, kLockFade);
}

void Darken(float alpha) {
    if (UIGameHUD::instance) UIGameHUD::instance->OnFadeScreen(alpha, kDarken, 0);
}

void TellDirector() {
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnRestComplete();
}

}  // namespace

void UIMenuButtonFunction::Describe(engine::Fields& f) {
    f.Method("OnRest", &UIMenuButtonFunction::OnRest);
    f.Method("OnForestRaccoonRest", &UIMenuButtonFunction::OnForestRaccoonRest);
}

bool UIMenuButtonFunction::CheckButtonDelay() {
    const float now = engine::Time::timeSinceLevelLoad();
    if (now <= sceneChangeDelay + kPressGap) return false;
    sceneChangeDelay = now;
    return true;
}

// ---------------------------------------------------------------- room rest

void UIMenuButtonFunction::OnRest() {
    if (!CheckButtonDelay() || !UIYesNoButton::instance) return;
    GameSaveData* save = GameSaveData::instance;
    const char* portrait = save && save->IsPlayingQuest(120) ? "franky_c" : "vezez_c";
    engine::Ref<UIMenuButtonFunction> self(this);
    UIYesNoButton::instance->ShowUI(TableData::GetText(kRestQuestion), portrait, [self] {
        if (self) self->OnConfirmRest();
    }, nullptr, 0);
}

void UIMenuButtonFunction::OnConfirmRest() {
    Darken(1);
    engine::Ref<UIMenuButtonFunction> self(this);
    StartRoutine(UIUtility::IE_DelayedEvent([self] {
        if (self) self->RestComplete();
    }, kRoomRestDelay));
    Lock(true);
}

void UIMenuButtonFunction::RestComplete() {
    KM_EffectSound::PlaySound("Rest");
    Darken(0);
    Lock(false);
    if (GameSaveData::instance) GameSaveData::instance->OnRoomRest();
    TellDirector();
    StartRoutine(IE_AddRestEnergy());
}

engine::Routine UIMenuButtonFunction::IE_AddRestEnergy() {
    co_await engine::Wait(kGrantStart);
    for (int amount : kRestGrants) {
        co_await engine::Wait(kGrantGap);
        if (UIGameHUD::instance) UIGameHUD::instance->AddRandomCharacterForestEnergy(amount);
    }
}

// ---------------------------------------------------------------- forest rest

void UIMenuButtonFunction::OnForestRaccoonRest() {
    if (CheckButtonDelay()) StartRoutine(IE_ForestRest());
}

engine::Routine UIMenuButtonFunction::IE_ForestRest() {
    KM_EffectSound::PlaySound("Rest");
    Darken(1);
    Lock(true);
    co_await engine::Wait(kForestRestDark);
    if (GameSaveData::instance) GameSaveData::instance->OnForestRest();
    Darken(0);
    co_await engine::Wait(kForestRestUnlock);
    Lock(false);
    TellDirector();
}
