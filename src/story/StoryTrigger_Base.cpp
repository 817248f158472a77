/*
 * Directs story scenes: string codes and direct calls become changes to actors, screen, captions,
 * dialogues, quests and energy. A code is split at ";", run as a shared command if its first part
 * names one, reported to the quest tracker and then matched against the scene's own list. Delayed
 * operations run as routines that wait first and look up actors and panels afterwards, so one that
 * has gone in the meantime is skipped. Dialogue requests share one waiting line, talkTurns, which
 * hands them to the panel one at a time in the order they were asked for.
 */
#include "story/StoryTrigger_Base.h"

#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "core/TableRows.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "engine/scene/Registry.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"
#include "screens/AppRating.h"
#include "screens/UIItemShop.h"
#include "screens/UIQuest.h"
#include "screens/UIUtility.h"
#include "screens/UIYesNoButton.h"
#include "services/GooglePlayServiceManager.h"
#include "story/UICharacter.h"
#include "story/UIStory.h"
#include "world/Actor_Base.h"
#include "world/Sprite_FadeAlpha.h"

ENGINE_COMPONENT(StoryTrigger_Base);

// Points at the script that woke last, until that script is destroyed.
StoryTrigger_Base* StoryTrigger_Base::instance = nullptr;

namespace {

constexpr float kLockFade = 0.75f;          // every lock the director takes fades the HUD menus so
constexpr float kQuestDelay = 1.5f;         // "Quest": the new quest and its popup come after this
constexpr float kCodeSceneFade = 1.5f;      // "ChangeScene": the fade of a scene change by code
constexpr float kTrackerDelay = 1.0f;       // the quest tracker's delay for a reported code
constexpr float kForcedCompleteDelay = 1.0f;
constexpr float kFadeInOutSeconds = 1.25f;  // "FadeInOut": down, and back up from 2 s on
// Must stay above kFadeInOutSeconds, or the way back would start before the way down is done; the
// 0.75 s between them is the time in full dark.
constexpr float kFadeInOutReturn = 2.0f;
constexpr float kActorFade = 1.5f;          // ActiveActor with fade
constexpr float kSpriteFade = 1.0f;         // AppearCharacter and HideCharacter
// Must stay longer than kSpriteFade, or the object would vanish in the middle of its fade; 1.1 s
// against 1.0 s leaves a small margin.
constexpr float kHideDeactivate = 1.1f;     // HideCharacter: the object goes off after the fade
constexpr int kEnergyPacket = 20;           // energy flies in packets of this much
constexpr float kEnergyPacketGap = 0.2f;
constexpr float kSharedEnergyStart = 0.5f;  // shared energy: the first flight, then one every 0.3 s
constexpr float kSharedEnergyGap = 0.3f;
constexpr float kButtonMarkDelay = 1.0f;    // the arrow over a HUD button shows after this
constexpr float kUnlockMarkSeconds = 5.0f;  // and, after an unlock, stays this long
constexpr float kAppRatingDelay = 1.5f;
constexpr int kAppRatingText = 701;
constexpr double kAchievementComplete = 100.0;
const engine::Vec2 kButtonMarkOffset{0, 70};  // virtual pixels above the button

// A member of `E` named by `token`: its exact name or, for these two kinds,
// the decimal value of a member. Anything else is not a member.
template <engine::DeclaredEnum E>
std::optional<E> MemberByNameOrValue(const std::string& token) {
    // The name is tried first, then the number. A number counts only if the enum has a member with
    // that value, so the cast below cannot produce a value outside the enum.
    if (auto byName = engine::EnumFromName<E>(token)) return byName;
    bool isNumber = false;
    const int value = engine::ParseInt(token, &isNumber);
    if (isNumber && engine::IsEnumMember<E>(value)) return static_cast<E>(value);
    return std::nullopt;
}

// Drops the parse flag, so callers cannot tell a malformed token from a number; ChangeScene asks
// for the flag itself.
int Int(const std::string& token) { return engine::ParseInt(token); }

float HalfColliderHeight(const Actor_Base* actor) {
    // Half the box height in the collider's own units, without the object's scale: a size.y of 2
    // gives 1. An actor without a box gives 0 and is then placed by its bare position.
    const engine::BoxCollider2D* box = actor->object()->GetComponent<engine::BoxCollider2D>();
    return box ? box->size.y * 0.5f : 0.0f;
}

void SetChildActive(engine::Object* parent, const std::string& name, bool active) {
    // An empty name or a child that is not found changes nothing, so a character that lacks one of
    // the two shadows can still go through SwitchShadow.
    if (name.empty()) return;
    if (engine::Object* child = parent->Find(name)) child->SetActive(active);
}

// A new child of the character carrying a started sprite fade over its sprites.
void StartSpriteFade(Actor_Base* actor, bool fadeOut, float startDelay) {
    engine::Object* holder = engine::CreateObject("Sprite_FadeAlpha", actor->object());
    auto* fade = holder->AddComponent<Sprite_FadeAlpha>();
    // The flag reads the other way round from its name: HideCharacter passes true to fade out,
    // AppearCharacter false to fade in.
    fade->bShow = fadeOut;
    fade->duration = kSpriteFade;
    fade->startDelay = startDelay;
    fade->StartFade();
}

// Shortcut values from 100 up have side buttons, lower ones menu buttons. The two kinds use
// different HUD calls, so test this before asking the HUD for a button.
bool IsSideMenu(ShortcutType shortcut) { return static_cast<int>(shortcut) >= 100; }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void StoryTrigger_Base::Awake() { instance = this; }

void StoryTrigger_Base::Start() { OnStart(); }

void StoryTrigger_Base::OnDestroy() {
    // A newer scene's script may already have taken the place.
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- story event codes

void StoryTrigger_Base::OnTriggerEvent(std::string code, TriggerSource source) {
    const std::vector<std::string> tokens = engine::Split(code, ";");
    // False means a bad name or number was logged; the tracker and the scene's own list then do
    // not hear of the code.
    if (!RunCommonCode(tokens)) return;
    if (QuestTrigger::instance) QuestTrigger::instance->OnTriggerActivated(tokens[0], source, kTrackerDelay);
    // Own codes are compared with the whole string, not with the first part: "A;1" needs an entry
    // spelled "A;1". A shared command can have an entry too, and then both run. The first match
    // ends the search, even when it has no function.
    for (const StoryCode& own : Codes())
        if (own.code == code) {
            if (own.run) own.run(*this);
            return;
        }
}

bool StoryTrigger_Base::RunCommonCode(const std::vector<std::string>& t) {
    // The result is false only through reject. An unknown name and a command with too few parts
    // both return true, since the code may still mean something to the tracker or the scene's
    // list. The list must hold at least one part, because t[0] is read unchecked.
    const std::string& name = t[0];
    const size_t n = t.size();
    GameSaveData* save = GameSaveData::instance;

    // A bad name ends the code here: logged, and not reported.
    auto reject = [&](std::string_view what, const std::string& token) {
        // Joins the parts again so that the log shows the whole code next to the part that was
        // refused.
        std::string code = name;
        for (size_t i = 1; i < t.size(); ++i) code += ";" + t[i];
        engine::Log::Error("Story code \"" + code + "\" dropped: \"" + token + "\" is not " + std::string(what));
        return false;
    };

    if (name == "ChangeScene") {
        if (n < 3) return true;
        std::optional<SceneType> scene = MemberByNameOrValue<SceneType>(t[1]);
        if (!scene) return reject("a scene", t[1]);
        bool isNumber = false;
        const float delay = engine::ParseFloat(t[2], &isNumber);
        // An infinite or undefined delay is refused like a malformed one, because IE_ChangeScene
        // locks the screen before it waits that long.
        if (!isNumber || !std::isfinite(delay)) return reject("a number", t[2]);
        // None and Max are members of the enum and so pass the lookup, but they start no scene
        // change. The code still counts as handled and is reported.
        if (*scene != SceneType::None && *scene != SceneType::Max)
            StartRoutine(IE_ChangeScene(*scene, delay, kCodeSceneFade));
    } else if (name == "FadeInOut") {
        // Both fades are asked for in the same step and only the second one's delay puts them in
        // order; the whole takes 3.25 s.
        FadeScreen(true, kFadeInOutSeconds, 0);
        FadeScreen(false, kFadeInOutSeconds, kFadeInOutReturn);
    } else if (name == "HideCaption") {
        if (n < 3) return true;
        // The parts are delay and strip: "HideCaption;2;1" hides the caption of strip 1 after 2 s.
        // The text id is 0 because nothing new is shown.
        StartRoutine(IE_ShowCaption(false, 0, engine::ParseFloat(t[1]), Int(t[2])));
    } else if (name == "DisableQuestMark") {
        if (UICharacter::instance) UICharacter::instance->ShutDownNpcMark(true);
    } else if (name == "CloseShop") {
        if (UIItemShop::instance) UIItemShop::instance->OnCloseUI();
    } else if (name == "AskReview") {
        OpenAppRating();
    } else if (name == "Quest") {
        if (n < 2) return true;
        const int questId = Int(t[1]);
        // Ids below 1 start nothing. The routine waits, so the code goes to the tracker before the
        // quest itself begins.
        if (questId >= 1) StartRoutine(IE_DelayedNewQuest(questId, kQuestDelay));
    } else if (name == "QuestClearPopUp") {
        if (n < 2) return true;
        const int questId = Int(t[1]);
        if (questId >= 1 && UIQuest::instance) UIQuest::instance->OnShowClearPopup(questId);
    } else if (name == "ClearQuest") {
        if (n < 2) return true;
        const int questId = Int(t[1]);
        if (questId >= 1 && save) save->OnClearQuest(questId);
    } else if (name == "CompleteQuest") {
        if (n < 2) return true;
        const int questId = Int(t[1]);
        // Ignored unless the quest is in progress, so this code cannot complete a quest that was
        // never started.
        if (QuestTrigger::instance && IsQuestProgress(questId))
            QuestTrigger::instance->OnQuestCompelete(questId, kForcedCompleteDelay, true);
    } else if (name == "Item") {
        if (n < 3) return true;
        const int itemId = Int(t[1]);
        const int count = Int(t[2]);
        if (save) save->AddItem(itemId, count);
        if (UIQuest::instance) UIQuest::instance->OnShowItemPopUp(itemId, count, 0);
    } else if (name == "ShowActor") {
        if (n < 3) return true;
        std::optional<CharacterType> actor = MemberByNameOrValue<CharacterType>(t[1]);
        if (!actor) return reject("a character", t[1]);
        // Characters with a value below 1 are valid names but are not written to the save. The
        // last part shows the actor only when it is 1; another number passes false.
        if (static_cast<int>(*actor) >= 1 && save) save->ShowActor(*actor, Int(t[2]) == 1);
    } else if (name == "AddCafeNPC" || name == "RemoveCafeNPC") {
        if (n < 2) return true;
        std::optional<CharacterType> actor = MemberByNameOrValue<CharacterType>(t[1]);
        if (!actor) return reject("a character", t[1]);
        if (static_cast<int>(*actor) >= 1 && save) {
            if (name == "AddCafeNPC")
                save->AddCafeAvailableCharacter(*actor);
            else
                save->RemoveCafeAvailableCharacter(*actor);
        }
    } else if (name == "Weather") {
        if (n < 2) return true;
        // The number is cast without a member check, unlike scenes and characters, so the code has
        // to carry a valid weather value.
        if (save) save->ChangeWeather(static_cast<WeatherType>(Int(t[1])), true);
    } else if (name == "Shortcut") {
        if (n < 3) return true;
        // Names only; an unknown one does nothing.
        if (std::optional<ShortcutType> shortcut = engine::EnumFromName<ShortcutType>(t[1]))
            UnlockShortcut(*shortcut, Int(t[2]) == 1, true);
    } else if (name == "Energy") {
        if (n < 2 || !UIStory::instance) return true;
        const int amount = Int(t[1]);
        // The third part picks the giver: "Energy;50;3" comes from character 3, "Energy;50" or
        // "Energy;50;0" is shared among the characters in the scene, and a negative value gives
        // nothing.
        const int character = n > 2 ? Int(t[2]) : 0;
        if (character >= 1)
            OnIncreaseForestEnergy(amount, static_cast<CharacterType>(character));
        else if (character == 0)
            StartRoutine(IE_RandomCharacterEnegerGain(amount));
    } else if (name == "UnlockAchievement") {
        if (n < 2) return true;
        GooglePlayServiceManager::UnlockAchievement(static_cast<AchievementType>(Int(t[1])), kAchievementComplete);
    }
    return true;
}

// ---------------------------------------------------------------- state queries

bool StoryTrigger_Base::IsQuestProgress(int questId) const {
    return GameSaveData::instance && GameSaveData::instance->IsPlayingQuest(questId);
}

bool StoryTrigger_Base::IsQuestClear(int questId) const {
    return GameSaveData::instance && GameSaveData::instance->IsClearQuest(questId);
}

bool StoryTrigger_Base::IsQuestClear(const std::string& questIds) const {
    return GameSaveData::instance && GameSaveData::instance->IsClearQuest(std::string_view(questIds));
}

bool StoryTrigger_Base::IsQuestClearOrProgress(int questId) const {
    return IsQuestProgress(questId) || IsQuestClear(questId);
}

bool StoryTrigger_Base::IsQuestCanPlay(int questId) const {
    const GameSaveData* save = GameSaveData::instance;
    // Without a save, the tables or the quest's row the answer is no, so a quest is not offered on
    // missing data.
    if (!save || !TableData::instance) return false;
    const NpcQuestRow* row = TableData::instance->GetNpcQuestDataFromID(questId);
    if (!row) return false;
    const bool needQuests = save->IsClearQuest(std::string_view(row->NeedQuest));
    // An empty NeedEvent means that the quests alone decide; otherwise both conditions must hold.
    // Whether the quest is already playing or finished is not looked at here.
    if (row->NeedEvent.empty()) return needQuests;
    return needQuests && save->IsClearSpecialEvent(std::string_view(row->NeedEvent));
}

bool StoryTrigger_Base::HasQuestEventValue(int questId, const std::string& tag) const {
    // The order matters: IsQuestProgress is false without a save, which is why the instance can be
    // used unchecked after it.
    return IsQuestProgress(questId) && GameSaveData::instance->HasQuestEventValue(questId, tag);
}

void StoryTrigger_Base::AddQuestEventValue(int questId, const std::string& tag) {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    const QuestInfo* quest = save->GetPlayingQuest(questId);
    // Tags are appended to one string and searched for as substrings. With "door1" stored, adding
    // "door" changes nothing, so no tag should be contained in another. A quest that is not in
    // progress takes no tag.
    if (!quest || quest->EventValue.find(tag) != std::string::npos) return;
    save->SetQuestEventValue(questId, quest->EventValue + tag);
}

bool StoryTrigger_Base::IsClearSpecialEvent(SpecialEventType flag) const {
    return GameSaveData::instance && GameSaveData::instance->IsClearSpecialEvent(flag);
}

void StoryTrigger_Base::ClearSpecialEvent(SpecialEventType flag) {
    if (GameSaveData::instance) GameSaveData::instance->UnlockSpecialEvent(flag);
}

int StoryTrigger_Base::GetForestLevel() const {
    // Without a save the level counts as 1, not 0.
    return GameSaveData::instance ? GameSaveData::instance->GetForestLevel() : 1;
}

Actor_Base* StoryTrigger_Base::GetActorByType(CharacterType type) const {
    return GameLoader::instance ? GameLoader::instance->GetActorByType(type) : nullptr;
}

engine::Object* StoryTrigger_Base::FindAnchor(const std::string& name) const {
    // Anchors are searched from this script's own object, so stage places have to be kept beneath
    // it.
    return name.empty() ? nullptr : object()->Find(name);
}

// ---------------------------------------------------------------- stage operations

void StoryTrigger_Base::ActiveActor(CharacterType type, bool active, bool fade, const std::string& anchor) {
    Actor_Base* actor = GetActorByType(type);
    if (!actor) return;
    // The character's interface element switches at once, even when the body takes 1.5 s to fade.
    if (UICharacter::instance) UICharacter::instance->ShowElement(actor->characterType, active);
    // The renderer is asked for only when a fade is wanted, so null covers both "no fade" and
    // "nothing to fade", and both switch the object directly.
    engine::Renderer* renderer = fade ? actor->object()->GetComponent<engine::Renderer>() : nullptr;
    if (renderer)
        StartRoutine(UIUtility::IE_AlphaRenderer(active, renderer, 0, kActorFade, true));
    else
        actor->object()->SetActive(active);  // no renderer to fade: at once
    // The move happens in the same step, while a fade may still be running. It stands the actor on
    // the anchor and starts no animation.
    if (!anchor.empty()) SetActorPosition(type, anchor, "", true);
}

void StoryTrigger_Base::SetActorPosition(CharacterType type, const std::string& anchor, const std::string& animation,
                                         bool onGround) {
    Actor_Base* actor = GetActorByType(type);
    if (!actor) return;
    // A running order could walk the actor away from its new place, so it is stopped first. This
    // also happens when the anchor is not found.
    actor->StopActionOrder();
    if (engine::Object* place = FindAnchor(anchor)) {
        engine::Vec3 at = place->position();
        // The anchor marks the ground while the actor's position lies half a box higher: an anchor
        // at y 3 and a box 2 high give y 4.
        if (onGround) at.y += HalfColliderHeight(actor);
        actor->object()->SetPosition(at);
    }
    if (!animation.empty()) actor->PlayAnimation(animation);
}

void StoryTrigger_Base::ChangeActorScale(CharacterType type, float scale) {
    // Overwrites x together with its sign, so a positive scale undoes an earlier flip; call
    // FlipActor after this, not before.
    if (Actor_Base* actor = GetActorByType(type)) actor->object()->localScale = {scale, scale, 1};
}

void StoryTrigger_Base::FlipActor(CharacterType type, bool flip) {
    Actor_Base* actor = GetActorByType(type);
    if (!actor) return;
    auto& x = actor->object()->localScale.x;
    // Taking the absolute value first makes repeated calls harmless: flipping an x of -1 leaves
    // -1, and the size of the scale is kept.
    x = flip ? -std::fabs(x) : std::fabs(x);
}

void StoryTrigger_Base::SitDownActor(CharacterType type, const std::string& anchor, bool faceLeft,
                                     const std::string& animation) {
    Actor_Base* actor = GetActorByType(type);
    if (!actor) return;
    // Without an anchor the actor sits where it is, and its action order is not stopped. With one
    // it is put exactly on the anchor, not raised by half its height, because the anchor marks the
    // seat.
    if (anchor.empty())
        StartRoutine(IE_ActorPlayAnimation(type, animation, 0));
    else
        SetActorPosition(type, anchor, animation, false);
    // Replaces the whole scale, not just the sign of x, so a size set by ChangeActorScale is lost.
    if (faceLeft) actor->object()->localScale = {-1, 1, 1};
    SwitchShadow(type, "Shadow", "Shadow_Sit");
}

void StoryTrigger_Base::StandUpActor(CharacterType type) {
    Actor_Base* actor = GetActorByType(type);
    if (!actor) return;
    // Ends the left turn of SitDownActor and sets the size back to 1, whatever it was before
    // sitting down.
    actor->object()->localScale = {1, 1, 1};
    SwitchShadow(type, "Shadow_Sit", "Shadow");
}

void StoryTrigger_Base::SwitchShadow(CharacterType type, const std::string& hideChild, const std::string& showChild) {
    Actor_Base* actor = GetActorByType(type);
    if (!actor) return;
    SetChildActive(actor->object(), hideChild, false);
    SetChildActive(actor->object(), showChild, true);
}

void StoryTrigger_Base::DisableActorMove(CharacterType type) {
    if (Actor_Base* actor = GetActorByType(type)) actor->canSelected = false;
}

void StoryTrigger_Base::StopActionOrder(CharacterType type) {
    if (Actor_Base* actor = GetActorByType(type)) actor->StopActionOrder();
}

void StoryTrigger_Base::SetActionOrder(CharacterType type, const std::string& orderName) {
    Actor_Base* actor = GetActorByType(type);
    if (!actor) return;
    // The old order is stopped first, so that two orders do not drive the same actor.
    actor->StopActionOrder();
    actor->StartActionOrder(orderName);
}

void StoryTrigger_Base::AppearCharacter(CharacterType type, float startDelay) {
    Actor_Base* actor = GetActorByType(type);
    if (!actor) return;
    // Must come before the fade, which is carried by a child of the actor: under an inactive
    // parent the child would be inactive too.
    actor->object()->SetActive(true);
    StartSpriteFade(actor, false, startDelay);
}

void StoryTrigger_Base::MoveCharacter_Name(CharacterType type, const std::string& anchor, float moveSpeed,
                                           float delay, float animationSpeed) {
    // The place is read now and the routine keeps its own copy, so moving the anchor during the
    // delay has no effect. If it is not found, no walk starts, but the animation speed below still
    // changes.
    if (engine::Object* place = FindAnchor(anchor))
        StartRoutine(IE_MoveCharacter(type, place->position(), moveSpeed, delay));
    // A speed of 1 means "leave it alone", so this call cannot set an actor back to normal speed;
    // ChangeCharacterAnimationSpeed can.
    if (animationSpeed != 1.0f) StartRoutine(IE_CharacterAnimationSpeed(type, animationSpeed, delay));
}

void StoryTrigger_Base::MoveCharacter(CharacterType type, engine::Vec3 position, float moveSpeed, float delay) {
    StartRoutine(IE_MoveCharacter(type, position, moveSpeed, delay));
}

void StoryTrigger_Base::ActorPlayAnimation(CharacterType type, const std::string& animation, float delay) {
    StartRoutine(IE_ActorPlayAnimation(type, animation, delay));
}

void StoryTrigger_Base::ChangeCharacterAnimationSpeed(CharacterType type, float speed, float delay) {
    StartRoutine(IE_CharacterAnimationSpeed(type, speed, delay));
}

void StoryTrigger_Base::HideCharacter(CharacterType type, float delay) { StartRoutine(IE_HideCharacter(type, delay)); }

void StoryTrigger_Base::OnShowStroy_ID(int storyId, float startDelay, std::function<void()> onClose) {
    // If the routine ends early, for want of a panel or a row, onClose is dropped without being
    // called. Do not let the scene's progress hang on it alone.
    StartRoutine(IE_ShowTalk(storyId, startDelay, std::move(onClose)));
}

void StoryTrigger_Base::OnShowStory_Custom(int textId, CharacterType speaker, float startDelay,
                                           std::function<void()> onClose) {
    // The speaker argument selects the other IE_ShowTalk, which takes a text id in place of a
    // story row.
    StartRoutine(IE_ShowTalk(textId, speaker, startDelay, std::move(onClose)));
}

void StoryTrigger_Base::OnShowCaption(bool show, int textId, float delay, int strip) {
    StartRoutine(IE_ShowCaption(show, textId, delay, strip));
}

void StoryTrigger_Base::OnShowCloseCaption(int textId, float delay, float seconds, int strip) {
    StartRoutine(IE_ShowCloseCaption(textId, delay, seconds, strip));
}

void StoryTrigger_Base::OnShowChatMessage(CharacterType type, int textId, float delay, engine::Vec2 offset) {
    if (!UICharacter::instance || !TableData::instance) return;
    // The text is looked up now and only its display is delayed, by UICharacter and not by a
    // routine here.
    UICharacter::instance->ShowChatMessage(type, TableData::GetText(textId), offset, delay);
}

void StoryTrigger_Base::OnShowMark(bool show, engine::Object* target, engine::Vec2 offset, float delay, bool world,
                                   int markType) {
    StartRoutine(IE_ShowMark(show, target, offset, delay, world, markType));
}

void StoryTrigger_Base::ShowButtonMark(ShortcutType shortcut, float seconds) {
    StartRoutine(IE_ShowButtonMark(shortcut, seconds));
}

void StoryTrigger_Base::UnlockShortcut(ShortcutType shortcut, bool showButton, bool mark) {
    GameSaveData* save = GameSaveData::instance;
    UIGameHUD* hud = UIGameHUD::instance;
    // Needs both the save and the HUD; with either one missing, nothing is unlocked.
    if (!save || !hud) return;
    save->UnlockShorcut(shortcut);
    if (!showButton) return;
    // A side button is refreshed in place. A menu button is inserted only when absent, so
    // unlocking the same shortcut twice adds no second one.
    if (IsSideMenu(shortcut))
        hud->RefreshSideButton(shortcut, false);
    else if (!hud->HasMenuButton(shortcut))
        hud->InsertMenuButton(shortcut);
    // Comes last because the mark needs its button: IE_ShowButtonMark gives up when the HUD has
    // none.
    if (mark) StartRoutine(IE_ShowButtonMark(shortcut, kUnlockMarkSeconds));
}

void StoryTrigger_Base::FadeScreen(bool dark, float seconds, float delay) {
    if (UIGameHUD::instance) UIGameHUD::instance->OnFadeScreen(dark ? 1.0f : 0.0f, seconds, delay);
}

void StoryTrigger_Base::FadeScreenWhite(bool white, float seconds, float delay) {
    if (UIGameHUD::instance) UIGameHUD::instance->OnFadeScreenWhite(white ? 1.0f : 0.0f, seconds, delay);
}

void StoryTrigger_Base::ChangeScene(SceneType scene, float delay, float fadeSeconds) {
    StartRoutine(IE_ChangeScene(scene, delay, fadeSeconds));
}

void StoryTrigger_Base::OnChangeWeather(WeatherType weather, float delay) {
    StartRoutine(IE_ChangeWeather(weather, delay));
}

void StoryTrigger_Base::DelayedEvent(std::function<void()> callback, float delay, bool lock) {
    // Taken at the call, not after the delay, and not released here: with lock set, the callback
    // has to lead to something that unlocks the screen.
    if (lock && UIStory::instance) UIStory::instance->EnableUILock(true, kLockFade);
    engine::Event event;
    // A null callback leaves the event empty, and the routine then only waits.
    if (callback) event.Add(std::move(callback));
    StartRoutine(IE_DelayedEvent(std::move(event), delay));
}

void StoryTrigger_Base::OnIncreaseForestEnergy(int amount, CharacterType type) {
    if (!UIStory::instance) return;
    if (Actor_Base* actor = GetActorByType(type)) StartRoutine(IE_EnergyGain(actor->object(), amount));
}

void StoryTrigger_Base::OpenAppRating() {
    // The confirm callback is a static method, so it holds no pointer to this script, which may be
    // destroyed while the question is still open.
    if (UIYesNoButton::instance)
        UIYesNoButton::instance->ShowUI(TableData::GetText(kAppRatingText), "voza_c", &OnConfirmAppRating, nullptr,
                                        kAppRatingDelay);
}

void StoryTrigger_Base::OnConfirmAppRating() {
    AppRating::OpenAppRating();
}

void StoryTrigger_Base::ActiveActorAll() {
    // The range is fixed at 1 to 24, so a character with a higher value has to be added here.
    // Those without an actor in the scene are skipped.
    for (int value = 1; value <= 24; ++value) {
        const auto type = static_cast<CharacterType>(value);
        Actor_Base* actor = GetActorByType(type);
        if (!actor) continue;
        if (UICharacter::instance) UICharacter::instance->ShowElement(type, true);
        actor->object()->SetActive(true);
    }
}

void StoryTrigger_Base::HideShortcut(ShortcutType shortcut) {
    if (!UIGameHUD::instance) return;
    // Switches the button off and leaves the save alone, so the shortcut stays unlocked. Side
    // buttons are not looked up here.
    if (engine::Object* button = UIGameHUD::instance->GetMenuButton(shortcut)) button->SetActive(false);
}

void StoryTrigger_Base::MoveToTarget(CharacterType type, CharacterType targetType, float distance, float moveSpeed,
                                     float delay) {
    Actor_Base* actor = GetActorByType(type);
    Actor_Base* target = GetActorByType(targetType);
    if (!actor || !target) return;
    const engine::Vec3 from = actor->object()->position();
    const engine::Vec3 to = target->object()->position();
    engine::Vec3 direction{to.x - from.x, to.y - from.y, to.z - from.z};
    // The depth difference counts in the length too, so an actor and target at different z make
    // the step in x and y shorter than distance.
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // Actors on the same spot would mean dividing by zero; the zero direction used then gives no
    // step towards the target.
    direction = length > 0.00001f ? engine::Vec3{direction.x / length, direction.y / length, direction.z / length}
                                  : engine::Vec3{0, 0, 0};
    // The distance is measured from the mover, not from the target: with the target 10 to the
    // right, 3 walks 3 units and 12 goes past it. The y is lowered by half the box to give the
    // point at the feet, and z stays the mover's own.
    const engine::Vec3 destination{from.x + direction.x * distance,
                                   from.y + direction.y * distance - HalfColliderHeight(actor), from.z};
    StartRoutine(IE_MoveCharacter(type, destination, moveSpeed, delay));
}

void StoryTrigger_Base::ShowRenderer(engine::Object* root, bool show, float delay, float seconds) {
    if (!root) return;
    // Starts one routine per renderer with the same delay and length, so the whole tree fades
    // together.
    for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>())
        StartRoutine(UIUtility::IE_AlphaRenderer(show, renderer, delay, seconds, false));
}

void StoryTrigger_Base::DelayedActivate(engine::Object* target, bool active, float delay) {
    StartRoutine(IE_DelayedActivate(target, active, delay));
}

void StoryTrigger_Base::ChangeAudioVolumn(engine::AudioSource* source, float targetVolume, float seconds) {
    StartRoutine(IE_ChangeVolumn(source, targetVolume, seconds));
}

// ---------------------------------------------------------------- timed routines

engine::Routine StoryTrigger_Base::IE_ActorPlayAnimation(CharacterType type, std::string animation, float delay) {
    // The animation name is taken by value because the caller's string may be gone when the wait
    // ends.
    co_await engine::Wait(delay);
    if (Actor_Base* actor = GetActorByType(type)) actor->PlayAnimation(animation);
}

engine::Routine StoryTrigger_Base::IE_CharacterAnimationSpeed(CharacterType type, float speed, float delay) {
    co_await engine::Wait(delay);
    Actor_Base* actor = GetActorByType(type);
    if (actor && UICharacter::instance) actor->ChangeAnimationSpeed(speed);
}

engine::Routine StoryTrigger_Base::IE_MoveCharacter(CharacterType type, engine::Vec3 position, float moveSpeed,
                                                    float delay) {
    co_await engine::Wait(delay);
    Actor_Base* actor = GetActorByType(type);
    if (!actor) co_return;
    // The walking actor puts its own speed back on arrival: this lasts one walk.
    actor->moveSpeed = moveSpeed;
    // Given after the speed, so the walk starts with the new speed in place.
    actor->SetDestinationPosition(position);
}

engine::Routine StoryTrigger_Base::IE_ChangeWeather(WeatherType weather, float delay) {
    co_await engine::Wait(delay);
    if (GameSaveData::instance) GameSaveData::instance->ChangeWeather(weather, true);
}

engine::Routine StoryTrigger_Base::IE_DelayedActivate(engine::Ref<engine::Object> target, bool active, float delay) {
    co_await engine::Wait(delay);
    // The reference tells whether the target still exists; one destroyed during the wait is
    // skipped.
    if (target) target->SetActive(active);
}

engine::Routine StoryTrigger_Base::IE_DelayedEvent(engine::Event event, float delay) {
    co_await engine::Wait(delay);
    event.Invoke();
}

engine::Routine StoryTrigger_Base::IE_DelayedNewQuest(int questId, float delay) {
    co_await engine::Wait(delay);
    bool started = false;
    if (GameSaveData* save = GameSaveData::instance) {
        // Announced when in progress after the start, newly or already; not when refused for want of room.
        save->StartQuest(questId);
        started = save->IsPlayingQuest(questId);
    }
    if (started && UIQuest::instance) UIQuest::instance->OnShowQuestPopup(questId, true, 0);
}

engine::Routine StoryTrigger_Base::IE_ShowCaption(bool show, int textId, float delay, int strip) {
    co_await engine::Wait(delay);
    if (UIStory::instance) UIStory::instance->ShowCaption(show, textId, strip, "");
}

engine::Routine StoryTrigger_Base::IE_ShowCloseCaption(int textId, float delay, float seconds, int strip) {
    co_await engine::Wait(delay);
    if (UIStory::instance) UIStory::instance->ShowAndCloseCaption(textId, strip, seconds, "");
}

engine::Routine StoryTrigger_Base::IE_ShowMark(bool show, engine::Ref<engine::Object> target, engine::Vec2 offset,
                                               float delay, bool world, int markType) {
    co_await engine::Wait(delay);
    UIStory* panel = UIStory::instance;
    if (!panel) co_return;
    // The world flag picks the call for a target in the scene or for one in the interface. When
    // hiding, the target may be null, as in IE_ShowButtonMark.
    if (world)
        panel->OnShowMarkFromWorld(show, target.get(), offset, markType);
    else
        panel->OnShowMarkFromLocal(show, target.get(), offset, markType);
}

// The panel shows a new line in place of the one on show, so two dialogues
// asked for in one start would lose the first (and its one-time flag is
// already set). The script's requests therefore take turns: each waits its
// delay, then for the requests before it and for the chain last handed over.
struct StoryTalkTurns {
    std::deque<int> waiting;  // tickets of the requests not yet handed over, in request order
    int next = 0;             // the next ticket
    // Set when a request hands its chain over, and cleared by IsTalkTurn once the panel is found
    // idle.
    bool onShow = false;      // a chain handed over may still be on the panel
};

// A request's place in the line, left when the request ends (also unfinished,
// with its scene or script).
class StoryTalkTicket {
public:
    // The number is drawn and queued in one step, so the line stays sorted with the oldest request
    // in front.
    explicit StoryTalkTicket(const std::shared_ptr<StoryTalkTurns>& t) : turns(t), id(t->next++) {
        t->waiting.push_back(id);
    }
    ~StoryTalkTicket() {
        // Removes by number and not from the front, since a request may end while others are still
        // ahead of it.
        if (auto t = turns.lock()) std::erase(t->waiting, id);
    }
    // A copy would carry the same number, and its destruction would take a request that is still
    // waiting out of the line.
    StoryTalkTicket(const StoryTalkTicket&) = delete;
    StoryTalkTicket& operator=(const StoryTalkTicket&) = delete;
    bool IsFirst() const {
        auto t = turns.lock();
        return t && !t->waiting.empty() && t->waiting.front() == id;
    }

private:
    // Weak, because a routine can outlive the script that owns the line; the ticket then finds
    // nothing to leave and is never first.
    std::weak_ptr<StoryTalkTurns> turns;
    int id;
};

std::shared_ptr<StoryTalkTurns> StoryTrigger_Base::MakeTalkTurns() { return std::make_shared<StoryTalkTurns>(); }

bool StoryTrigger_Base::IsTalkTurn(const StoryTalkTicket& ticket) {
    // WaitUntil asks this repeatedly, so it must stay cheap and may change nothing but onShow.
    // Being first is not enough: the chain handed over before must have ended too.
    if (!ticket.IsFirst()) return false;
    if (talkTurns->onShow) {
        const UIStory* panel = UIStory::instance;
        // One of the three signs is enough to count as busy: a current row, a line being shown, or
        // the earlier talk routine still running. A panel that no longer exists cannot be busy, so
        // onShow is cleared.
        if (panel && (panel->currentStoryID != 0 || panel->IsTalking() || panel->prevTalkCo.IsRunning())) return false;
        talkTurns->onShow = false;
    }
    return true;
}

engine::Routine StoryTrigger_Base::IE_ShowTalk(int storyId, float startDelay, std::function<void()> onClose) {
    if (!UIStory::instance) co_return;
    // Known before the lock: a missing row would leave the screen locked for good.
    if (!TableData::instance || !TableData::instance->GetStoryFromItemID(storyId)) {
        engine::Log::Warning("Story row " + std::to_string(storyId) + " is missing; no dialogue starts");
        co_return;
    }
    UIStory::instance->EnableUILock(true, kLockFade);
    // The place in line is taken before the delay: a request with a 5 s delay made first holds
    // back a later one with no delay. The ticket lives until the routine ends, and that is what
    // lets the next request move up.
    const StoryTalkTicket ticket(talkTurns);
    co_await engine::Wait(startDelay);
    // Asked once directly, so a request with a free panel goes on without waiting further. The
    // lambda may hold the ticket by reference because the ticket lives in this suspended routine.
    if (!IsTalkTurn(ticket)) co_await engine::WaitUntil([this, &ticket] { return IsTalkTurn(ticket); });
    UIStory* panel = UIStory::instance;
    if (!panel) co_return;
    // The panel locks again, should the chain before have just unlocked.
    panel->ShowTalk(storyId, std::move(onClose), 0, CharacterType::None, false, -1);
    // Nothing waits between the hand-over and this line. The ticket is released just after it, so
    // the next request already finds onShow set and waits for this chain.
    talkTurns->onShow = true;
}

engine::Routine StoryTrigger_Base::IE_ShowTalk(int textId, CharacterType speaker, float startDelay,
                                               std::function<void()> onClose) {
    // There is no row to check here, since the text id and speaker go to the panel directly.
    if (!UIStory::instance) co_return;
    UIStory::instance->EnableUILock(true, kLockFade);
    const StoryTalkTicket ticket(talkTurns);
    // With a startDelay of 2 the line is handed over after 2 s at the earliest, and its box fades
    // in about 2 s after that.
    co_await engine::Wait(startDelay);
    if (!IsTalkTurn(ticket)) co_await engine::WaitUntil([this, &ticket] { return IsTalkTurn(ticket); });
    UIStory* panel = UIStory::instance;
    if (!panel) co_return;
    // The talk box waits the delay once more before it fades in.
    panel->ShowTalk(textId, speaker, std::move(onClose), startDelay, -1);
    talkTurns->onShow = true;
}

engine::Routine StoryTrigger_Base::IE_ChangeScene(SceneType scene, float delay, float fadeSeconds) {
    // Locked before the delay, so the player cannot start anything else while the scene change is
    // pending.
    if (UIStory::instance) UIStory::instance->EnableUILock(true, kLockFade);
    co_await engine::Wait(delay);
    if (GameLoader::instance) GameLoader::instance->ChangeScene(scene, fadeSeconds, false);
}

engine::Routine StoryTrigger_Base::IE_HideCharacter(CharacterType type, float delay) {
    co_await engine::Wait(delay);
    Actor_Base* actor = GetActorByType(type);
    if (!actor) co_return;
    // The actor may be destroyed during the 1.1 s of the fade, so its object is held by a
    // reference that can be tested afterwards.
    engine::Ref<engine::Object> body(actor->object());
    StartSpriteFade(actor, true, 0);
    co_await engine::Wait(kHideDeactivate);
    if (body) body->SetActive(false);
}

engine::Routine StoryTrigger_Base::IE_ShowButtonMark(ShortcutType shortcut, float seconds) {
    UIGameHUD* hud = UIGameHUD::instance;
    if (!hud) co_return;
    engine::Object* button = IsSideMenu(shortcut) ? hud->GetSideButton(shortcut) : hud->GetMenuButton(shortcut);
    if (!button) co_return;
    // Both times count from here: with 5 s the mark appears after 1 s and goes at 5 s, so it is
    // seen for about 4 s. Keep seconds above kButtonMarkDelay, or the mark would be hidden before
    // it is shown.
    OnShowMark(true, button, kButtonMarkOffset, kButtonMarkDelay, false, 1);
    co_await engine::Wait(seconds);
    OnShowMark(false, nullptr, {0, 0}, 0, true, 1);
}

engine::Routine StoryTrigger_Base::IE_EnergyGain(engine::Ref<engine::Object> source, int amount) {
    // An amount of 50 makes packets of 20 at 0 s and 0.2 s, then the remaining 10 at 0.4 s.
    const int packets = amount / kEnergyPacket;
    const int rest = amount % kEnergyPacket;
    for (int i = 0; i < packets; ++i) {
        if (UIGameHUD::instance) UIGameHUD::instance->OnIncreaseForestEnergy(source.get(), kEnergyPacket, true);
        co_await engine::Wait(kEnergyPacketGap);
    }
    // Skipped when the amount divides evenly: 40 makes just two packets.
    if (rest > 0 && UIGameHUD::instance) UIGameHUD::instance->OnIncreaseForestEnergy(source.get(), rest, true);
}

engine::Routine StoryTrigger_Base::IE_RandomCharacterEnegerGain(int amount) {
    co_await engine::Wait(kSharedEnergyStart);
    // Collected after the opening wait, so it counts the characters active at that moment. They
    // are kept as references because the flights below are spread over several waits.
    std::vector<engine::Ref<engine::Object>> givers;
    if (GameLoader::instance)
        for (const engine::Ref<Actor_Base>& ref : GameLoader::instance->listSceneActor)
            if (Actor_Base* actor = ref.get(); actor && actor->object()->activeInHierarchy())
                givers.emplace_back(actor->object());
    const int count = static_cast<int>(givers.size());
    // Leaves before the divisions by count below; with no active character no energy is given.
    if (count == 0) co_return;
    for (int i = 0; i < count; ++i) {
        // Drawn anew for each flight, so one character may give twice and another not at all. The
        // index must stay below count.
        engine::Object* giver = givers[engine::Random::Range(0, count)].get();
        // Whole-number shares: 50 among 4 characters makes four flights of 12, and the last call
        // after the loop sends the other 2.
        if (UIGameHUD::instance) UIGameHUD::instance->OnIncreaseForestEnergy(giver, amount / count, true);
        co_await engine::Wait(kSharedEnergyGap);
    }
    // The remainder flies too, also when it is 0.
    engine::Object* giver = givers[engine::Random::Range(0, count)].get();
    if (UIGameHUD::instance) UIGameHUD::instance->OnIncreaseForestEnergy(giver, amount % count, true);
}

engine::Routine StoryTrigger_Base::IE_ChangeVolumn(engine::Ref<engine::AudioSource> source, float targetVolume,
                                                   float seconds) {
    if (!source) co_return;
    const float start = source->volume;
    // Compute, then advance: the loop ends without a last set, short of the target.
    float elapsed = 0;
    // A length of 0 or less skips the loop and leaves the volume as it was. The source is tested
    // each frame because it may be destroyed between two of them.
    while (elapsed < seconds && source) {
        // Goes in a straight line from the starting volume: from 1 to 0 over 2 s, the value at 0.5
        // s is 0.75.
        source->volume = engine::Clamp01(start + (targetVolume - start) * (elapsed / seconds));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

engine::Routine StoryTrigger_Base::IE_MoveObject(engine::Ref<engine::Object> target,
                                                 engine::Ref<engine::Object> destination, float seconds, float delay,
                                                 const engine::AnimationCurve* curve, float force) {
    // Not a coroutine itself: it packs the timing and returns the routine of IE_Glide, which does
    // the waiting and moving.
    return IE_Glide(target, destination, GlideTiming{seconds, delay, nullptr, curve, force});
}
