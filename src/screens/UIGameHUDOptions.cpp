// The HUD's option corner: the option menu's fold, the music switch and the
// buttons that open the options, tip, forest-info and status panels.
#include "core/GameLoader.h"
#include "core/KM_GameManager.h"
#include "core/KM_EffectSound.h"
#include "engine/scene/Object.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/UIGameHUD.h"
#include "screens/UIGameOption.h"
#include "screens/UIInfoPanels.h"
#include "screens/UISideButtonFunction.h"
#include "screens/UIStatusInfo.h"
#include "screens/UITweenTrigger.h"
#include "screens/UIUtility.h"

namespace {

constexpr const char* kMusicSwitch = "BG_Sound";  // 1 on; the switch writes only 0 and 1
// Seconds of scene time that must pass between two accepted presses: after one at 10.0, a press at
// 10.5 is dropped and one at 10.7 is taken.
constexpr float kOptionGap = 0.6f;
constexpr float kConsoleFade = 1.0f;
constexpr float kMusicFadeOut = 1.5f;

// A missing settings store and a key that was never written both read as 1, so music is on by
// default.
int MusicSwitch() {
    engine::SettingsStore* store = engine::Settings::Current();
    return store ? store->GetInt(kMusicSwitch, 1) : 1;
}

// Saves straight after the write, so the choice doesn't wait for some later save. Without a store
// nothing is kept and MusicSwitch goes on answering 1.
void StoreMusicSwitch(int value) {
    if (engine::SettingsStore* store = engine::Settings::Current()) {
        store->SetInt(kMusicSwitch, value);
        store->Save();
    }
}

// The music button's picture, also when the button shows its normal sprite again.
void ShowMusicIcon(engine::UISprite* sprite, const char* name) {
    if (!sprite) return;
    sprite->spriteName = name;
    if (auto* button = sprite->object()->GetComponent<engine::UIButton>()) button->normalSprite = name;
}

void PlaySceneMusic() {
    if (KM_GameManager::instance && GameLoader::instance)
        KM_GameManager::instance->PlaySceneBGM(GameLoader::instance->currentSceneType);
}

}  // namespace

// Finds the menu as the child "MenuButton" of the pressed button's parent, so the button and the
// menu must stay siblings in the scene. The flag optionActivate flips only when that menu is
// found, which keeps it in step with what was done to the menu. The sound plays for an accepted
// press even when there is no menu.
void UIGameHUD::OnToggleOption() {
    const float now = engine::Time::timeSinceLevelLoad();
    if (now < optionDelay + kOptionGap) return;
    optionDelay = now;
    engine::UIButton* pressed = engine::UIButton::current;
    engine::Object* parent = pressed ? pressed->object()->parent() : nullptr;
    if (engine::Object* menu = parent ? parent->Find("MenuButton") : nullptr) {
        auto* tweens = menu->GetComponent<UITweenTrigger>();
        if (optionActivate) {
            if (tweens) tweens->TweenAndActivate(false, true);
            else menu->SetActive(false);
            optionActivate = false;
        } else {
            // The object is made active before its tweens are started. Without a tween trigger,
            // switching it active is all that opening does.
            menu->SetActive(true);
            if (tweens) tweens->PlayFoward();
            optionActivate = true;
        }
    }
    KM_EffectSound::PlaySound("Paper2");
    engine::UIPanel* console = CheatPanel();
    if (console && console->isActiveAndEnabled()) StartRoutine(UIUtility::IE_ShowPanel(false, console, false, 0, kConsoleFade));
}

// Brings both music buttons and the music itself in line with the stored switch. When the switch
// is 0 the volume goes to 0 with a last argument of 0, where a press by the player passes
// kMusicFadeOut.
void UIGameHUD::OnInitSound() {
    const int v = MusicSwitch();
    const char* icon = v == 1 ? "sound_on" : "sound_off";
    ShowMusicIcon(soundSprite.get(), icon);
    ShowMusicIcon(soundOptionSprite.get(), icon);
    if (v != 0) PlaySceneMusic();
    else if (KM_GameManager::instance) KM_GameManager::instance->ChangeBGMVolume(0, true, 0);
}

void UIGameHUD::OnToggleSound() {
    engine::UIButton* pressed = engine::UIButton::current;
    if (!pressed) return;
    auto* sprite = pressed->object()->GetComponent<engine::UISprite>();
    // The stored switch decides the direction, not the picture on the button. A button without a
    // sprite therefore still switches the music; ShowMusicIcon just returns for null.
    if (MusicSwitch() == 1) {
        StoreMusicSwitch(0);
        ShowMusicIcon(sprite, "sound_off");
        if (KM_GameManager::instance) KM_GameManager::instance->ChangeBGMVolume(0, true, kMusicFadeOut);
    } else {
        StoreMusicSwitch(1);
        ShowMusicIcon(sprite, "sound_on");
        PlaySceneMusic();
    }
}

void UIGameHUD::OnGameOption() {
    if (UIGameOption::instance) UIGameOption::instance->OnShowUI();
}

void UIGameHUD::OnShowGameTip() {
    if (UIGameTip::instance) UIGameTip::instance->OnShowUI();
}

void UIGameHUD::OnShowForestInfo() {
    if (UIForestInfo::instance) UIForestInfo::instance->OnShowUI();
}

void UIGameHUD::OnShowStatusInfo() {
    if (UIStatusInfo::instance) UIStatusInfo::instance->OnShowUI();
}

void UIGameHUD::OnShowAchievements() { UISideButtonFunction::ShowAchievements(); }
