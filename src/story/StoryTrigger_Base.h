#pragma once
// The scene director: the base of every scene's story script. One script per
// scene, reached through `instance`. At scene start (after the scene boot) it
// calls the script's staging hook OnStart; OnTriggerEvent runs the common
// story event codes and reports every code to the quest tracker; the
// protected queries and stage operations are the vocabulary the scripts
// direct their scenes with. Timed operations run as routines on the script
// and end with its scene.
//
// Codes are ";"-separated tokens (empty pieces kept, nothing trimmed); the
// first token names the code. A code whose scene or character name is not a
// member of its enumeration is rejected: logged, and nothing of it runs, not
// even the report. A script's own codes are whole words in its Codes()
// table, matched on the whole code after the base, so a code with arguments
// or a rejected one never reaches them.
//
// The script kit (StoryScriptKit.h) adds the predicates, guards, lists and
// routines that the scene scripts share, and what a script declares for the
// content check (Needs()).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "story/StoryScriptKit.h"

class Actor_Base;
struct StoryTalkTurns;
class StoryTalkTicket;
namespace engine {
class AnimationCurve;
class AudioSource;
class Light;
class Object;
class Renderer;
}  // namespace engine

class StoryTrigger_Base : public engine::Component {
public:
    // The current scene's story script, or none. Set at creation; cleared at
    // destruction when it is still this script.
    static StoryTrigger_Base* instance;

    void Awake() override;
    void Start() override;  // calls OnStart
    void OnDestroy() override;

    // --- hooks: empty here, overridden by the scripts that need them ---

    // Stages the scene: called once when the scene starts, after the boot.
    virtual void OnStart() {}
    virtual void OnCloseMinimap() {}
    virtual void OnShowMinimap() {}
    virtual void OnSelectFood() {}
    virtual void OnCloeNpcBookPopUp() {}
    virtual void OnCloseRecipe() {}
    virtual void OnRestComplete() {}
    // A story event code from `source`. Runs the common code named by the
    // first token, reports that token to the quest tracker (delay 1 s), then
    // runs the script's own code that equals the whole code, if any.
    virtual void OnTriggerEvent(std::string code, TriggerSource source);
    virtual void OnGardenUpgrade() {}
    virtual void OnCookingFood(int foodId) {}
    virtual void OnShowInventory() {}
    virtual void OnCookingIngredient(IngredientType type, int count) {}
    // `effect` is the success or failure effect object of the swing.
    virtual void OnSwingWheat(bool success, engine::Object* effect) {}
    virtual void OnAcceptQuest(int questId) {}
    virtual void OnNPCLeave() {}
    virtual void OnShowMarket() {}
    virtual void OnShowRecipe() {}
    virtual void OnSelectRecipeMenu() {}

    // --- public stage operations ---

    // While the dialogue panel exists, the character of `type` (when in the
    // scene) gives `amount` forest energy in packets of 20, one every 0.2 s.
    void OnIncreaseForestEnergy(int amount, CharacterType type);
    // Asks (text 701, Voza's portrait, after 1.5 s) whether to rate the game;
    // yes opens the store page. Nothing without the yes/no popup.
    void OpenAppRating();

    // --- what a script declares (empty here) ---

    // The script's own codes, run after the common codes by OnTriggerEvent.
    virtual const StoryCodeTable& Codes() const;
    // The names the script's steps use by text, for the content check.
    virtual const StoryNeeds& Needs() const;

protected:
    // --- state queries: false (forest level 1) without the save manager ---

    bool IsQuestProgress(int questId) const;
    bool IsQuestClear(int questId) const;
    // ";"-separated ids: every part that is a whole number must be cleared;
    // the others are passed over, so "" is true.
    bool IsQuestClear(const std::string& questIds) const;
    bool IsQuestClearOrProgress(int questId) const;
    // Whether the NPC quest whose QuestID is `questId` is open: its NeedQuest
    // list cleared and its NeedEvent flag (when named) recorded. It does not
    // look at whether the quest itself runs or is cleared. False without the
    // tables or such a row.
    bool IsQuestCanPlay(int questId) const;
    // The quest is in progress and its event value contains `tag` (substring, case-sensitive).
    bool HasQuestEventValue(int questId, const std::string& tag) const;
    // Appends `tag` to the event value of a quest in progress, once.
    void AddQuestEventValue(int questId, const std::string& tag);
    bool IsClearSpecialEvent(SpecialEventType flag) const;
    void ClearSpecialEvent(SpecialEventType flag);
    int GetForestLevel() const;
    // The first character of that type in the loader's list, hidden or not; none without a loader.
    Actor_Base* GetActorByType(CharacterType type) const;

    // --- the predicates the scripts share ---

    // The festival day: quest 150 in progress, the flag Quest150_CrossRoad set, 150 not cleared.
    bool IsFestivalDay() const;
    // Jose is away from the cafe: quest 51 cleared and 52 not, quest 149 in progress, or the festival day.
    bool IsJoseAway() const;
    // The festival decorations stand: quest 140 cleared and 150 not.
    bool IsFestivalDecoTime() const;
    // The NPC quest can be offered (IsQuestCanPlay) and is not cleared: the
    // scripts' "can be offered (playable) and not cleared".
    bool IsQuestOnOffer(int questId) const;
    // The NPC quest can be offered and is not begun (neither cleared nor in progress).
    bool IsQuestOpen(int questId) const;

    // --- once-only guards: true the first time, recording that it was ---

    // True when the quest is in progress without `marker`; the marker is then added.
    bool OnceByQuestMarker(int questId, const std::string& marker);
    // True when the flag is not set; it is then set.
    bool OnceBySpecialEvent(SpecialEventType flag);

    // --- anchors: "Pos_01" and "Pos01" alike, by exact name ---

    // A child anchor or prop of this object by name or "a/b" path; none for "" or a missing one.
    engine::Object* FindAnchor(const std::string& name) const;

    // --- stage operations; anchors and props are children of this object ---
    // Operations on a character do nothing when it is not in the scene.

    // Overlay element and object shown or hidden (over 1.5 s with `fade`),
    // then, with an anchor, placed on the ground there.
    void ActiveActor(CharacterType type, bool active, bool fade, const std::string& anchor);
    // Stops the action order, puts the character at the anchor (raised by
    // half its box collider's height when `onGround`) and plays `animation`
    // when given, also when the anchor is missing.
    void SetActorPosition(CharacterType type, const std::string& anchor, const std::string& animation, bool onGround);
    // Local scale (scale, scale, 1); undoes a flip.
    void ChangeActorScale(CharacterType type, float scale);
    // Mirrors (true) or unmirrors the character by the sign of its x scale.
    void FlipActor(CharacterType type, bool flip);
    // Seated at the anchor (or, with none, `animation` from the next frame),
    // facing left when asked, with the sitting shadow.
    void SitDownActor(CharacterType type, const std::string& anchor, bool faceLeft, const std::string& animation);
    // Scale (1, 1, 1) and the standing shadow.
    void StandUpActor(CharacterType type);
    // The character's child `hideChild` off and `showChild` on, each where it exists.
    void SwitchShadow(CharacterType type, const std::string& hideChild, const std::string& showChild);
    // Taps no longer select the character.
    void DisableActorMove(CharacterType type);
    void StopActionOrder(CharacterType type);
    // Stops the running order and starts the named one.
    void SetActionOrder(CharacterType type, const std::string& orderName);
    // Activates the character; its sprites drop to alpha 0 and fade back over 1 s after `startDelay`.
    void AppearCharacter(CharacterType type, float startDelay);
    // A walk to the anchor's position (read now) after `delay` at `moveSpeed`;
    // an animation speed other than 1 is applied after the same delay, also
    // when the anchor is missing.
    void MoveCharacter_Name(CharacterType type, const std::string& anchor, float moveSpeed, float delay,
                            float animationSpeed);
    void MoveCharacter(CharacterType type, engine::Vec3 position, float moveSpeed, float delay);
    void ActorPlayAnimation(CharacterType type, const std::string& animation, float delay);
    void ChangeCharacterAnimationSpeed(CharacterType type, float speed, float delay);
    // Fades the character out over 1 s after `delay` and deactivates it 1.1 s after the fade began.
    void HideCharacter(CharacterType type, float delay);
    // Locks the screen now and opens the dialogue chain of `storyId` after
    // `startDelay`, or, when a dialogue the script asked for earlier is still
    // waiting or on show, once that one has ended.
    void OnShowStroy_ID(int storyId, float startDelay, std::function<void()> onClose = nullptr);
    // Locks the screen now and shows one free line after `startDelay`; the
    // talk box waits the delay once more, so the line shows after twice it.
    void OnShowStory_Custom(int textId, CharacterType speaker, float startDelay, std::function<void()> onClose = nullptr);
    // Caption strip `strip` (0 bottom, 1 middle, 2 top) shown or hidden after `delay`.
    void OnShowCaption(bool show, int textId, float delay, int strip);
    // The caption shown after `delay` and closed `seconds` later.
    void OnShowCloseCaption(int textId, float delay, float seconds, int strip);
    // A chat bubble with the text over the character after `delay`, shifted
    // by `offset` (virtual pixels). Needs the overlay and the tables.
    void OnShowChatMessage(CharacterType type, int textId, float delay, engine::Vec2 offset);
    // The pointing mark shown or hidden at `target` plus `offset` after
    // `delay`; `world` reads the target as a world object, else as a UI
    // element. Mark type 1 "arrow", 2 "left", 3 "right".
    void OnShowMark(bool show, engine::Object* target, engine::Vec2 offset, float delay, bool world, int markType);
    // The arrow over the shortcut's HUD button from 1 s on, hidden after `seconds`.
    void ShowButtonMark(ShortcutType shortcut, float seconds);
    // With the save manager and the HUD: records the unlock; with
    // `showButton` shows its button and, with `mark`, points at it for 5 s.
    void UnlockShortcut(ShortcutType shortcut, bool showButton, bool mark);
    // The black cover ramps to 1 (`dark`) or 0 over `seconds` after `delay`.
    void FadeScreen(bool dark, float seconds, float delay);
    // The same with the white cover.
    void FadeScreenWhite(bool white, float seconds, float delay);
    // Locks the screen now and changes the scene after `delay` with a fade of `fadeSeconds`, saving.
    void ChangeScene(SceneType scene, float delay, float fadeSeconds);
    void OnChangeWeather(WeatherType weather, float delay);
    // Runs `callback` after `delay` (0: the next frame); with `lock` the
    // screen locks now and stays locked.
    void DelayedEvent(std::function<void()> callback, float delay, bool lock);

    // --- lists in place of written-out sequences ---

    // Each walk by MoveCharacter_Name, in list order.
    void WalkActors(std::initializer_list<ActorWalk> walks);
    // Each placing by SetActorPosition, in list order.
    void PlaceActors(std::initializer_list<ActorPlace> places);
    // Each character shown or hidden at once (ActiveActor without fade or anchor).
    void ShowActors(std::initializer_list<CharacterType> characters, bool show);

    // --- blackout, glide and light ---

    // Waits, fades to black, holds, runs `rearrange` and fades back (see BlackoutTiming).
    void Blackout(BlackoutTiming timing, std::function<void()> rearrange);
    engine::Routine IE_Blackout(BlackoutTiming timing, std::function<void()> rearrange);
    // `target` glides to the anchor's position (see GlideTiming); nothing without either.
    void GlideToAnchor(engine::Object* target, const std::string& anchor, GlideTiming timing);
    engine::Routine IE_Glide(engine::Ref<engine::Object> target, engine::Ref<engine::Object> destination,
                             GlideTiming timing);
    // The light's colour ramps to `color` over `seconds` after `delay`; nothing without a light.
    void BlendLight(engine::Light* light, engine::Color color, float delay, float seconds);

    // Offered, though no script calls them.
    void ActiveActorAll();
    void HideShortcut(ShortcutType shortcut);
    // A walk of `distance` toward the other character, after `delay`.
    void MoveToTarget(CharacterType type, CharacterType targetType, float distance, float moveSpeed, float delay);
    void ChangeAudioVolumn(engine::AudioSource* source, float targetVolume, float seconds);
    // Alpha fade of every active renderer under `root`, its own included; activity untouched.
    void ShowRenderer(engine::Object* root, bool show, float delay, float seconds);
    void DelayedActivate(engine::Object* target, bool active, float delay);

    // --- timed routines (waits in game seconds; 0 lasts until the next frame) ---

    engine::Routine IE_ActorPlayAnimation(CharacterType type, std::string animation, float delay);
    engine::Routine IE_CharacterAnimationSpeed(CharacterType type, float speed, float delay);
    engine::Routine IE_MoveCharacter(CharacterType type, engine::Vec3 position, float moveSpeed, float delay);
    engine::Routine IE_ChangeWeather(WeatherType weather, float delay);
    engine::Routine IE_DelayedActivate(engine::Ref<engine::Object> target, bool active, float delay);
    engine::Routine IE_DelayedEvent(engine::Event event, float delay);
    // Starts the quest after `delay`; the new-quest popup shows only when it did start.
    engine::Routine IE_DelayedNewQuest(int questId, float delay);
    engine::Routine IE_ShowCaption(bool show, int textId, float delay, int strip);
    engine::Routine IE_ShowCloseCaption(int textId, float delay, float seconds, int strip);
    engine::Routine IE_ShowMark(bool show, engine::Ref<engine::Object> target, engine::Vec2 offset, float delay,
                                bool world, int markType);
    // By story id. A story without a row leaves the screen unlocked and shows nothing.
    engine::Routine IE_ShowTalk(int storyId, float startDelay, std::function<void()> onClose);
    // One free line of the text table.
    engine::Routine IE_ShowTalk(int textId, CharacterType speaker, float startDelay, std::function<void()> onClose);
    engine::Routine IE_ChangeScene(SceneType scene, float delay, float fadeSeconds);
    engine::Routine IE_HideCharacter(CharacterType type, float delay);
    engine::Routine IE_ShowButtonMark(ShortcutType shortcut, float seconds);
    // `amount` in packets of 20 every 0.2 s, then the rest, from `source`.
    engine::Routine IE_EnergyGain(engine::Ref<engine::Object> source, int amount);
    // After 0.5 s, N flights of amount / N from randomly picked active
    // characters 0.3 s apart, then one of amount mod N.
    engine::Routine IE_RandomCharacterEnegerGain(int amount);
    // Volume ramp; ends at the last frame's value, short of the target.
    engine::Routine IE_ChangeVolumn(engine::Ref<engine::AudioSource> source, float targetVolume, float seconds);
    // A flight from the object's position to the destination's (both read
    // after `delay`), lifted by curve(t) x `force` when a curve is given;
    // ends at the last frame's position, short of the end.
    engine::Routine IE_MoveObject(engine::Ref<engine::Object> target, engine::Ref<engine::Object> destination,
                                  float seconds, float delay, const engine::AnimationCurve* curve, float force);

private:
    // The yes of the rating question.
    static void OnConfirmAppRating();

    // Runs the common code of `tokens`; false when the code is rejected.
    bool RunCommonCode(const std::vector<std::string>& tokens);

    // Dialogues asked for by the script play one after another, in the order
    // asked: a request waits for the chains asked before it. The turns are
    // shared with the waiting requests, which leave the line however they end.
    std::shared_ptr<StoryTalkTurns> talkTurns = MakeTalkTurns();
    static std::shared_ptr<StoryTalkTurns> MakeTalkTurns();
    // Whether the request holding `ticket` may go to the panel now.
    bool IsTalkTurn(const StoryTalkTicket& ticket);
};
