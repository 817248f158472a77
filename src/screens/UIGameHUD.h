#pragma once
// The play scene's HUD: the status bar with the hunger gauge, the mood icon
// and the focus-quest box; the forest-energy, silver and wood counters; the
// full-screen black and white fades; the scene-name banner; the flying
// forest-energy sprite; the food icon that flies into the bag; and the fades
// of the whole menu bar and side menu. One per scene under the UI root,
// reached through `instance`. Everything shown is read from the save manager
// when asked.
#include <functional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

namespace engine {
class UILabel;
class UIPanel;
class UISprite;
}
struct ItemRow;

class UIGameHUD : public engine::Component {
public:
    // The play scene's HUD, or none; set at creation, cleared when destroyed.
    static UIGameHUD* instance;

    // The fade-in time and delay (seconds) the next scene's HUD uses once;
    // 0.6 and 0 at program start, reset by the start sequence after use.
    static float s_fTempFadeScreenTime;
    static float s_fTempFadeScreenDelay;

    // Set in the scene.
    engine::Ref<engine::Object> panel;               // HUD root: "FadeScreen" ("Black", "White"), "Menu", "SideMenu", "Cheat"
    engine::Ref<engine::Object> status;              // status bar: "best", "good", "bad", "gauge", "icon", "Quest"
    engine::Ref<engine::Object> title;               // shown only in the Title scene
    engine::Ref<engine::Object> forestEnergy;        // counter with child "count"
    engine::Ref<engine::Object> silverCoin;          // counter with child "count"
    engine::Ref<engine::Object> wood;                // counter with child "count"
    engine::Ref<engine::Object> forestEnergyEffect;  // template of the flying energy sprite; clones go under its parent
    engine::Ref<engine::Object> foodEnterIcon;       // template of the food icon; clones go under its parent
    engine::Ref<engine::Object> sceneNameObject;     // the scene-name banner with child "label"
    engine::Ref<engine::Object> ending;              // the ending's return-to-title panel; inactive at start
    engine::Ref<engine::Object> intro;               // the title card, an object with a panel
    engine::Ref<engine::UISprite> soundSprite;       // the music button on the HUD (may be unset)
    engine::Ref<engine::UISprite> soundOptionSprite; // the music button in the options panel (may be unset)
    engine::Ref<engine::UILabel> cheatLabel;         // the console input's label; its parent holds the input and "ActivateText"
    engine::Ref<engine::UILabel> cheatOutput;        // the console's output

    // Address of the terms-of-service pages, without the path (a setting).
    static std::string termsOfServiceHost;

    // Found at creation under `panel`: "FadeScreen/Black" and "FadeScreen/White".
    engine::Ref<engine::UISprite> fadeSprite;
    engine::Ref<engine::UISprite> fadeSpriteWhite;
    // The last black and white fade started; kept, never used to stop one.
    engine::RoutineHandle curFadeCo;
    engine::RoutineHandle curFadeCoWhite;
    // Forest energy already saved but still flying to the counter.
    int processingEnergy = 0;
    int processingCoin = 0;   // nothing flies silver: always 0
    int proceesingWood = 0;   // nothing flies wood: always 0
    engine::RoutineHandle prevConditionCo;          // the running hunger animation
    std::vector<engine::RoutineHandle> listPrevCo;  // the menu alpha ramps of MenuButtonAlpha
    std::vector<ShortcutType> listMenu;             // this scene's menu-bar buttons, in order
    // Scene-time stamps (seconds) of the last accepted back key, restart and option press.
    float exitDelay = 0;
    float restartDelay = 0;
    float optionDelay = 0;
    bool optionActivate = false;       // the option menu is unfolded
    int curCount = 0;                  // taps on the help button toward the console
    bool bTitleStarted = false;        // the title's start was taken
    bool bEndingReturnTitle = false;   // the ending panel's return was taken
    bool bReturnEndingTitle = false;   // the rating prompt's return was taken
    bool bShowAppRating = false;       // the rating prompt was shown once in this scene

    void Awake() override;
    void Start() override;  // the start sequence
    void Update() override;  // the back key
    void OnDestroy() override;

    // --- back key, title, ending and exit ---
    // The back key, held: every second a question, to quit on the title and
    // to return to it elsewhere; not while a full screen is open.
    void UpdateBackKey();
    // Whether one of the screens that take the back key is shown.
    static bool IsFullScreenShown();
    void OnConfirmExitGame();   // quits the app
    void OnConfirmTitle();      // to the title without saving
    void OnShowExitGame();      // asks to quit
    void OnShowReturnTitle();   // asks to return to the title
    // The title's start, taken once: reloads the save and continues it.
    void OnTitleGameStart();
    void OnRestartGame();       // asks to start over
    void OnConfirmResetGame();  // every record but the options reset, then the opening
    void OnShowEnding();        // asks to watch the ending again
    void OnConfirmShowEnding(); // starts quest 50 and announces it
    void OnShowEndingReturn();  // shows the ending's return panel
    void OnEndingReturnTitle(); // to the title without saving, once
    // The rating prompt: the first in a scene offers the store page, later
    // ones the return to the title.
    void OpenAppRating();
    void OnConfirmAppRating();
    void OnDenyAppRating();
    void OnConfirmEndingReturnTitle();  // to the title with saving, once
    // The title card fades in; `onEnd` runs 7 s after the call.
    void OnShowGameTitle(std::function<void()> onEnd);
    // Opens the terms of service in the system language's version.
    void OnShowTermOfService();
    // The terms-of-service address for a language code ("KR" or another).
    static std::string TermsOfServiceAddress(const std::string& languageCode);

    // --- options and panels ---
    void OnToggleOption();   // folds or unfolds the option menu beside the pressed button
    void OnInitSound();      // applies the stored music switch
    void OnToggleSound();    // flips the music switch of the pressed button
    void OnGameOption();
    void OnShowGameTip();
    void OnShowForestInfo();
    void OnShowStatusInfo();
    // The platform's achievement list, or a caption without game services.
    void OnShowAchievements();

    // --- developer console ---
    // Every 7th tap opens or closes the console.
    void OnShowHelpButton();
    // Runs the typed command line.
    void OnSumitCheat();

    // --- fades ---
    // Black full-screen fade to `alpha` over `time` seconds after `delay`
    // seconds, from whatever alpha the sprite has when it begins. A new fade
    // does not stop a running one.
    virtual void OnFadeScreen(float alpha, float time, float delay);
    // The same with the white sprite.
    virtual void OnFadeScreenWhite(float alpha, float time, float delay);
    // Sets the next scene's one-shot fade-in time and delay, in seconds.
    static void ChangeSceneFadeTime(float time, float delay);
    // Alpha of the menu bar and side menu over `time` seconds after `delay`;
    // a time of 0 or less hides both at once whatever `alpha` says. A later
    // call takes over from an earlier one. `flag` has no effect.
    virtual void MenuButtonAlpha(float alpha, float time, float delay, bool flag);

    // --- counters ---
    // The saved amount minus what is still in flight; hidden in the Title scene.
    virtual void RefreshForestEnergy();
    virtual void RefreshSilverCoin();
    virtual void RefreshWood();

    // --- hunger and status bar ---
    // Gauge (hunger / 200) and mood icon: "best" above 160, "good" 70..160, "bad" below 70.
    virtual void OnUpdateUserCondition();
    // Moves the gauge and the mood icon from the saved hunger to `target` over
    // 1 s, stopping a running animation first. The save is not written.
    virtual void AnimationUserCondition(int target);
    // The story skins ("daisy", "fuchsia") of the status bar's icon and gauge.
    void RefreshQuestStatusGauge();

    // --- quest box ---
    // Shows the focused quest with its progress, or hides the box when none
    // is focused (fading it out after 1 s over 0.5 s when `animate`).
    virtual void RefreshQuest(bool animate);
    // The quest box's button: opens the quest view of the focused quest.
    void OnShowQuestPopUp();

    // --- forest energy ---
    // Adds `amount` (cut to the room under the cap) to the save at once and
    // flies a sprite from `source` to the counter, which shows the amount on
    // arrival. `fromWorld`: the source is a world object seen by the main camera.
    virtual void OnIncreaseForestEnergy(engine::Object* source, int amount, bool fromWorld);
    // The same from Vezez or Voza, picked with equal chance; nothing when the
    // picked one is not in the scene.
    virtual void AddRandomCharacterForestEnergy(int amount);
    // `amount` has landed: the counter shows it.
    void OnForestEnergyArrived(int amount);
    void EnableForestEnergyEffect(bool show);

    // --- other ---
    // A copy of the food icon with the dish's sprite flies into the bag.
    void OnAddFoodInventory(const ItemRow* food);
    // Shows the scene-name banner of the scenes that have one.
    virtual void OnEnterScene(SceneType scene);
    // The text id of a scene's banner; 0 for scenes without one.
    static int SceneNameText(SceneType scene);
    // The menu bar or the side menu faded in or out over `time` seconds.
    void EnableMenuButton(bool show, float time);
    void EnableSideMenuButton(bool show, float time);
    // Fades the status bar and the counters out over 1.5 s.
    void HideTopBars();
    // Moves the status bar by `offset` (virtual pixels).
    void ChangeStatusIconPosition(engine::Vec3 offset);

    // --- menu bar and side menu ---
    // The menu-bar button named after the member ("Menu/ListButton/<name>"), or none.
    virtual engine::Object* GetMenuButton(ShortcutType type);
    // The side-menu button named after the member ("SideMenu/<name>"), or none.
    virtual engine::Object* GetSideButton(ShortcutType type);
    // Whether this scene's menu bar lists the button.
    virtual bool HasMenuButton(ShortcutType type);
    // Appends the button (also when listed already) and lays the whole bar
    // out again in the absolute row: slot i at (i x 120 + 25, 10).
    virtual void InsertMenuButton(ShortcutType type);
    // Replaces the bar by `types`, laid out in the absolute row. A kind
    // without a button keeps its slot empty.
    void SetCustomMenuButton(const std::vector<ShortcutType>& types);
    // Hides every listed button and empties the list.
    void ClearMenuButton();
    // Lists the kind when it is unlocked; with `unlockNow` unlocks it first.
    void RefreshMenuButton(ShortcutType type, bool unlockNow);
    // Builds this scene's menu bar: its kinds that are shown take
    // consecutive slots, each moved right by slot x 115 from where the
    // scene put it.
    void RefreshMenuButtonAll();
    // Shows the side-menu button exactly when its shortcut is unlocked (first unlocking it with `unlockNow`).
    virtual void RefreshSideButton(ShortcutType type, bool unlockNow);
    // Builds this scene's side menu.
    void RefreshSideButtonAll();
    // The serving scene's place of the NPC book button.
    void SetRoomservingMode();

    // --- rest button ---
    // The RoomRest button's countdown "mm : ss", grey tint and disabled
    // state while fewer than 600 s have passed since the last room rest.
    void RefreshRestLeftTime();
    // Starts one more refresher of the rest button (the start sequence runs one).
    void StartRefreshRestButton();

    static void Describe(engine::Fields& f);

protected:
    // Shows hunger `value` on the gauge and the mood icon.
    void ShowCondition(int value);
    engine::Routine IE_Alpha(engine::Ref<engine::UISprite> sprite, float time, float targetAlpha, float delay);
    engine::Routine IE_UpdateHungry(int target);
    // Refreshes the rest button every 0.1 s until the scene ends.
    engine::Routine IE_UpdateRestButton();
    engine::Routine IE_ShowGameTitle(std::function<void()> onEnd);

private:
    bool IsTitle() const;
    void RefreshCounter(engine::Object* counter, int amount);
    // Absolute placement of the whole bar.
    void PlaceMenuButtons();
    // The console panel "Cheat" under `panel`, or none.
    engine::UIPanel* CheatPanel() const;
    // A yes/no question with no action on no; nothing without the popup.
    static void Ask(int textId, const char* portrait, std::function<void()> onYes);
    // Runs one console command with its argument.
    void RunCheat(const std::string& command, const std::string& argument);
};
