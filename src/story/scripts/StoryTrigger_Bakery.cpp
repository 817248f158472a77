/*
 * Stages the bakery's story scenes: start-up checks decide who is present and which story opens,
 * and story codes then bring characters in, walk them about and change the props. The checks read
 * quest progress and run in a fixed order, since several of them show or hide the same characters.
 * After quest 150 a one-time ending scene hides the HUD's menus, and its codes lead through the
 * arrivals to the credits music and the ending screen. Entrances are routines, so several can
 * overlap.
 */
#include "story/scripts/StoryTrigger_Bakery.h"

#include <utility>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/KM_GameManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "services/GooglePlayServiceManager.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(StoryTrigger_Bakery);

namespace {

using C = CharacterType;

constexpr int kAnneJoyStory = 110601;
constexpr int kAfterEndingStory = 121220;
constexpr float kBellAt = 2.0f;
constexpr float kDoorAfterBell = 0.5f;
constexpr float kDoorWalkSpeed = 1.4f;
constexpr float kDoorWalkDelay = 0.7f;
constexpr float kShowFade = 1.5f;
constexpr float kMenuFade = 0.5f;
constexpr float kCakeZ = -0.01f;  // just in front of Daisy
constexpr const char* kCake = "Food_Cake";

void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

// Order matters: the quest 82 check may hide Joy before the quest 130 check shows her, and the
// festival check hides Alain after quest 130 has placed him.
void StoryTrigger_Bakery::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest_82();
    CheckQuest_123();
    CheckQuest_130();
    Check_Festival();
    CheckQuest_150_AfterEnding();
}

void StoryTrigger_Bakery::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Bakery::Codes() const {
    using B = StoryTrigger_Bakery;
    // The entrances return a routine that has to be started, hence the lambdas; the other handlers
    // are plain methods and are bound directly. The table is built on the first call and shared
    // afterwards.
    static const StoryCodeTable table = MakeStoryCodes<B>({
        {"ApearCoco", [](B& b) { b.StartRoutine(b.IE_ApearCoco()); }},
        {"ApearChichi", [](B& b) { b.StartRoutine(b.IE_ApearChichi()); }},
        {"ApearFuchsia", [](B& b) { b.StartRoutine(b.IE_ApearFuchsia()); }},
        {"ApearJean", [](B& b) { b.StartRoutine(b.IE_ApearJean()); }},
        {"ApearAlain", [](B& b) { b.StartRoutine(b.IE_ApearAlain()); }},
        {"ApearDaisy", [](B& b) { b.StartRoutine(b.IE_ApearDaisy()); }},
        {"MoveAnne", &B::OnMoveAnne},
        {"RunVezez", &B::OnRunVezez},
        {"MoveDaisy02", &B::OnMoveDaisy02},
        {"MoveVozaVezez2", &B::OnMoveVozaVezez2},
        {"MoveVozaVezez3", &B::OnMoveVozaVezez3},
        {"JumpVezez", &B::OnJumpVezez},
        {"HoneyFadeInOut", &B::OnHoneyFadeInOut},
        {"ChocoletCakeShow", &B::OnChocoletCakeShow},
        {"ShowEndingUI", &B::OnShowEndingUI},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Bakery::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Names every anchor, character, sound and curve that the handlers below use; a new one in
        // a handler belongs here as well.
        n.anchors = {"Pos_01", "Pos_02", "Pos_03", "Pos_04", "Pos_05", "Pos_06", "Pos_07", "Pos_08",
                     "Pos_09", "Pos_10", "Pos_11", "Pos_12", "Pos_13", "Pos_14", "Pos_15",
                     "CakeTable", "CakeTable/FestivalCake", "CakeTable/FestivalCake2", kCake};
        n.characters = {C::Anne, C::Joy, C::Alain, C::Vezez_Npc, C::Fuchsia, C::Daisy,
                        C::Coco, C::Chichi, C::Jean, C::Vezez, C::Voza};
        n.sounds = {"Bell", "Door"};
        n.curves = {"CharJump2"};
        return n;
    }();
    return needs;
}

// The story opens in the gap between two quests: 71 cleared and 82 not yet started. At other times
// Anne and Joy are hidden.
void StoryTrigger_Bakery::CheckQuest_82() {
    if (IsQuestClear(71) && !IsQuestClearOrProgress(82))
        OnShowStroy_ID(kAnneJoyStory, 0);
    else
        ShowActors({C::Anne, C::Joy}, false);
}

// Vezez_Npc is present only between two event values of the quest: the first recorded, the second
// not yet. The same call hides him outside that span.
void StoryTrigger_Bakery::CheckQuest_123() {
    const bool shown = IsQuestProgress(123) && HasQuestEventValue(123, "@Quest_123_2") &&
                       !HasQuestEventValue(123, "@Quest_123_3");
    ActiveActor(C::Vezez_Npc, shown, false, "");
}

// Acts only while the quest is on offer and does not hide anything otherwise, so the results of
// the earlier checks stand.
void StoryTrigger_Bakery::CheckQuest_130() {
    if (!IsQuestOnOffer(130)) return;
    ActiveActor(C::Joy, true, false, "Pos_03");
    SetActorPosition(C::Alain, "Pos_04", "", true);
    SetActive(FindAnchor("CakeTable"), true);
}

void StoryTrigger_Bakery::Check_Festival() {
    if (IsFestivalDay()) ActiveActor(C::Alain, false, false, "");
}

void StoryTrigger_Bakery::CheckQuest_150_AfterEnding() {
    // The short circuit matters: the one-time event is not asked about until quest 150 is cleared.
    // On later visits the five guests are hidden.
    if (!IsQuestClear(150) || !OnceBySpecialEvent(SpecialEventType::Ending_After04)) {
        ShowActors({C::Fuchsia, C::Daisy, C::Coco, C::Chichi, C::Jean}, false);
        return;
    }
    OnShowStroy_ID(kAfterEndingStory, 0);
    ActiveActor(C::Fuchsia, true, false, "");
    if (Actor_Base* alain = GetActorByType(C::Alain)) {
        // His running orders are stopped before he is hidden, so they do not carry on into his
        // later entrance.
        alain->StopActionOrder();
        // He comes back later with a fade: from full colour.
        if (auto* sprite = alain->object()->GetComponent<engine::SpriteRenderer>())
            sprite->color = engine::Color::White();
    }
    ShowActors({C::Alain, C::Daisy}, false);
    if (UIGameHUD* hud = UIGameHUD::instance) {
        hud->EnableMenuButton(false, kMenuFade);
        hud->EnableSideMenuButton(false, kMenuFade);
        hud->HideTopBars();
    }
}

// The bell rings at 2.0 s and the door sounds at 2.5 s; the walk is then ordered with a further
// 0.7 s delay, so it begins about 3.2 s in. The anchor is taken by value because the routine still
// needs it after the waits.
engine::Routine StoryTrigger_Bakery::IE_ApearThroughDoor(CharacterType type, std::string anchor, float animationSpeed) {
    co_await engine::Wait(kBellAt);
    KM_EffectSound::PlaySound("Bell", 0);
    co_await engine::Wait(kDoorAfterBell);
    KM_EffectSound::PlaySound("Door", 0);
    MoveCharacter_Name(type, anchor, kDoorWalkSpeed, kDoorWalkDelay, animationSpeed);
}

// These four are not coroutines themselves: they hand back the shared door routine with their own
// anchor and animation speed.
engine::Routine StoryTrigger_Bakery::IE_ApearCoco() { return IE_ApearThroughDoor(C::Coco, "Pos_12", 1.4f); }
engine::Routine StoryTrigger_Bakery::IE_ApearChichi() { return IE_ApearThroughDoor(C::Chichi, "Pos_13", 1.2f); }
engine::Routine StoryTrigger_Bakery::IE_ApearFuchsia() { return IE_ApearThroughDoor(C::Fuchsia, "Pos_07", 1.4f); }
engine::Routine StoryTrigger_Bakery::IE_ApearJean() { return IE_ApearThroughDoor(C::Jean, "Pos_15", 1.2f); }

// Alain fades in where he stands instead of using the door, so there is no bell; the "ApearAlain"
// code starts this.
engine::Routine StoryTrigger_Bakery::IE_ApearAlain() {
    co_await engine::Wait(2);
    ActiveActor(C::Alain, true, true, "");
    MoveCharacter_Name(C::Alain, "Pos_10", 1.3f, 1.5f, 1);
}

engine::Routine StoryTrigger_Bakery::IE_ApearDaisy() {
    co_await engine::Wait(5);
    ActiveActor(C::Daisy, true, true, "");
    MoveCharacter_Name(C::Daisy, "Pos_11", 1.3f, 2, 1);
    Actor_Base* daisy = GetActorByType(C::Daisy);
    // The cake becomes Daisy's child so that it travels with her as she walks. If either is absent
    // she still gets her walk order, and the weather and music still change.
    if (engine::Object* cake = FindAnchor(kCake); cake && daisy) {
        cake->SetParent(daisy->object(), false);
        // Set after the parenting, because the depth is relative to Daisy.
        cake->localPosition.z = kCakeZ;
        StartRoutine(UIUtility::IE_RendererAll(true, cake, 0, kShowFade, true));
    }
    if (GameSaveData::instance) GameSaveData::instance->ChangeWeather(WeatherType::None, false);
    if (KM_GameManager::instance && GameLoader::instance)
        KM_GameManager::instance->ChangeAudio(BGMType::EndingCredit, true, 3, 3, 0);
}

void StoryTrigger_Bakery::OnMoveAnne() { WalkActors({{C::Anne, "Pos_01", 1.5f, 0, 1.5f}}); }

// This moves Vezez_Npc, the townsperson form; the paired walks below move Vezez, a separate
// character.
void StoryTrigger_Bakery::OnRunVezez() { WalkActors({{C::Vezez_Npc, "Pos_02", 3, 0, 2.2f}}); }

void StoryTrigger_Bakery::OnMoveDaisy02() { WalkActors({{C::Daisy, "Pos_14", 1.2f, 0, 1}}); }

void StoryTrigger_Bakery::OnMoveVozaVezez2() {
    WalkActors({{C::Voza, "Pos_05", 1.2f, 0, 1}, {C::Vezez, "Pos_06", 1.2f, 0.7f, 1}});
}

void StoryTrigger_Bakery::OnMoveVozaVezez3() {
    WalkActors({{C::Voza, "Pos_09", 1.4f, 0, 1}, {C::Vezez, "Pos_08", 1.4f, 1, 1.4f}});
}

void StoryTrigger_Bakery::OnJumpVezez() {
    // Only a shown one can hop: a hidden one is away from the bakery.
    Actor_Base* vezez = GetActorByType(C::Vezez_Npc);
    if (vezez && vezez->object()->activeInHierarchy()) vezez->JumpCharacter("CharJump2");
}

void StoryTrigger_Bakery::OnHoneyFadeInOut() {
    // Both fades are requested at once, so the last arguments, 1 and 3, are what keep the second
    // from starting with the first.
    FadeScreen(true, 1.25f, 1);
    FadeScreen(false, 1.25f, 3);
}

void StoryTrigger_Bakery::OnChocoletCakeShow() {
    // Swaps two children of CakeTable without activating the table itself, so the new cake is seen
    // only if the table is already active.
    SetActive(FindAnchor("CakeTable/FestivalCake"), false);
    SetActive(FindAnchor("CakeTable/FestivalCake2"), true);
}

// The achievement does not depend on the HUD: it is unlocked even when there is no HUD to show the
// ending screen.
void StoryTrigger_Bakery::OnShowEndingUI() {
    if (UIGameHUD::instance) UIGameHUD::instance->OnShowEndingReturn();
    GooglePlayServiceManager::UnlockAchievement(AchievementType::GameEnding, 100);
}
