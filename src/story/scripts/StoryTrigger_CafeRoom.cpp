/*
 * Sets up the cafe hall on each entry from the state of the quests, and plays the hall's scripted
 * scenes. OnStart runs a row of independent checks, so more than one can act in the same visit;
 * some are held to one run by a marker, others repeat until their quest moves on. Story codes then
 * drive walks, fades, unlocks and longer routines through the table in Codes. The hall also closes
 * a service begun in the serving scene, using the ended flag of that script and the customer kept
 * in UICafe.
 */
#include "story/scripts/StoryTrigger_CafeRoom.h"

#include <utility>

#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/KM_GameManager.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "screens/UICafe.h"
#include "screens/UIUtility.h"
#include "services/GooglePlayServiceManager.h"
#include "story/UICharacter.h"
#include "story/UIStory.h"
#include "story/scripts/StoryTrigger_CafeRoomServing.h"
#include "world/Actor_Normal.h"
#include "world/CafeRoomActorGenerator.h"

ENGINE_COMPONENT(StoryTrigger_CafeRoom);

namespace {

using C = CharacterType;

constexpr float kLockFade = 0.75f;
// Counted in audio samples, not seconds: at 44100 samples a second, 28000 would be about 0.63 s.
constexpr uint64_t kHitGroundDelaySamples = 28000;

}  // namespace

void StoryTrigger_CafeRoom::Describe(engine::Fields& f) {
    // Scene content reaches the note and StandUp by these strings, so renaming them here would cut
    // that content off.
    f("littlePaper", &StoryTrigger_CafeRoom::littlePaper);
    f.Method("StandUp", &StoryTrigger_CafeRoom::StandUp);
}

// ---------------------------------------------------------------- staging

void StoryTrigger_CafeRoom::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckTutorial();
    CheckQuest12();
    CheckServingEnd();
    // Quest 40 ends here once Ruby has been talked to.
    if (IsQuestProgress(40) && IsQuestClear(42)) {
        OnShowStroy_ID(105910, 0);
        PlaceActors({{C::Jose, "Pos_11", "", true}});
    }
    // Also unmarked: LittleFuchsia enters again on each visit while quest 46 is in progress.
    if (IsQuestProgress(46)) {
        if (CafeRoomActorGenerator::instance)
            CafeRoomActorGenerator::instance->ActorEnterEvent(C::LittleFuchsia, "Front", 3);
        OnShowStroy_ID(106530, 4);
    }
    // Jose is gone from the end of quest 51 until 52 is cleared, whether or not 52 has started.
    // The dining scene tests the same condition, so change both together.
    if (IsQuestClear(51) && !IsQuestClear(52)) ShowActors({C::Jose}, false);
    if (OnceByQuestMarker(57, "@RecipeBook")) OnShowStroy_ID(107670, 0);
    CheckQuest69();
    if (IsQuestClear(89) && !IsQuestClear(91)) OnShowStroy_ID(111601, 0);
    // This hide and the two below follow the checks that place Jose, so an absence is not undone
    // by an earlier staging.
    if (IsQuestProgress(149)) ShowActors({C::Jose}, false);
    if (IsQuestOnOffer(150)) ShowActors({C::Jose}, false);
    if (IsFestivalDay()) ShowActors({C::Jose}, false);
}

// The first quest's visits to the hall, each once.
void StoryTrigger_CafeRoom::CheckTutorial() {
    // The markers of quest 1 double as a record of the tutorial's progress across scenes: the
    // kitchen leaves "@CafeKitchen" and the dining scene "@CafeRoomEat", and the tests below read
    // them.
    if (OnceByQuestMarker(1, "@CafeRoom")) {
        OnShowStroy_ID(100501, 4);
        PlaceActors({{C::Jose, "Pos_01", "", false}});
        ChangeCharacterAnimationSpeed(C::Vezez, 2, 0);
        WalkActors({{C::Vezez, "Pos_02", 2, 1.2f, 1}, {C::Voza, "Pos_04", 1.2f, 4.2f, 1}});
        OnShowChatMessage(C::Voza, 100501, 1.2f, {0, 0});
        OnShowChatMessage(C::Vezez, 100502, 2, {0, 0});
    }
    // Covers entering the hall again before the kitchen has been visited: the block above runs
    // only once, so Jose has to be placed here.
    if (IsQuestProgress(1) && !HasQuestEventValue(1, "@CafeKitchen")) PlaceActors({{C::Jose, "Pos_01", "", false}});
    // The kitchen test must come first. && stops at a false left side, so "@KitchenReturn" is not
    // used up by a visit made too early. The next line relies on the same order.
    if (HasQuestEventValue(1, "@CafeKitchen") && OnceByQuestMarker(1, "@KitchenReturn")) OnShowStroy_ID(100701, 2);
    if (HasQuestEventValue(1, "@CafeRoomEat") && OnceByQuestMarker(1, "@CafeQuest")) OnShowStroy_ID(100901, 2);
}

void StoryTrigger_CafeRoom::CheckQuest12() {
    // Acts only between clearing quest 11 and starting quest 12. UIStory is required as well,
    // since the screen could not be locked without it.
    if (!IsQuestClear(11) || IsQuestClearOrProgress(12) || !UIStory::instance) return;
    // Locked before the routine begins, so the player cannot act during the 1.5 s before the quest
    // starts.
    UIStory::instance->EnableUILock(true, kLockFade);
    StartRoutine(IE_NewQuest12());
    PlaceActors({{C::Jose, "Pos_08", "", true}, {C::Voza, "Pos_09", "", true}, {C::Vezez, "Pos_10", "", true}});
}

engine::Routine StoryTrigger_CafeRoom::IE_NewQuest12() {
    // The start has been tried by the time this returns, so the progress test below can tell
    // whether it was refused.
    co_await IE_DelayedNewQuest(12, 1.5f);
    // The new-quest popup unlocks the screen as it closes; a refused start
    // (no room for another quest) opens no popup, so unlock here.
    if (!IsQuestProgress(12) && UIStory::instance) UIStory::instance->EnableUILock(false, kLockFade);
}

void StoryTrigger_CafeRoom::CheckServingEnd() {
    const KM_GameManager* manager = KM_GameManager::instance;
    // Two conditions have to hold: the player came from the serving scene, and that scene's flag
    // says a service really ended.
    if (!manager || manager->prevSceneType != SceneType::CafeRoomServing) return;
    // A continued game also comes in "from" the serving scene it was left in;
    // only a service that ended in this run is reported, once.
    if (!StoryTrigger_CafeRoomServing::s_bServiceEnded) return;
    // Lowered before the report, so entering the hall again does not report the same service
    // twice.
    StoryTrigger_CafeRoomServing::s_bServiceEnded = false;

    const CharacterType customer = UICafe::curCharacterType;
    if (CafeRoomActorGenerator::instance && UICafe::instance) CafeRoomActorGenerator::instance->ActorLeave(customer);
    if (QuestTrigger::instance) {
        // An invitation counts for one service. It is copied for the report and then reset, so
        // that the next guest does not inherit it.
        const bool invited = UICafe::bInvitedCustomer;
        UICafe::bInvitedCustomer = false;
        bool cleared = false;
        QuestTrigger::instance->OnCustomerServiceEnd(customer, invited, cleared);
    }
    // Each finished service adds one step to both guest achievements.
    GooglePlayServiceManager::IncreamentAchievement(AchievementType::Guest_10, 1);
    GooglePlayServiceManager::IncreamentAchievement(AchievementType::Guest_50, 1);
}

void StoryTrigger_CafeRoom::CheckQuest69() {
    const std::initializer_list<CharacterType> guests = {C::Jean, C::Ruby, C::Micheal, C::Jack};
    // The gathering stands from the end of quest 47 until quest 69 starts. On other visits the
    // four guests are hidden, so the list has to name the same guests for both cases.
    if (!IsQuestClear(47) || IsQuestClearOrProgress(69)) {
        ShowActors(guests, false);
        return;
    }
    ShowActors(guests, true);
    // The guests are made visible first, because other visits leave them hidden; Jose is not in
    // the list and is only given his place.
    PlaceActors({{C::Jose, "Pos_21", "", true}, {C::Jean, "Pos_22", "", true}, {C::Ruby, "Pos_23", "", true}, {C::Jack, "Pos_24", "", true}, {C::Micheal, "Pos_25", "", true}});
    // If the anchor is missing, only the food is left out and the story still starts.
    if (engine::Object* food = FindAnchor("TableFood")) food->SetActive(true);
    OnShowStroy_ID(109301, 0);
}

// ---------------------------------------------------------------- hooks

void StoryTrigger_CafeRoom::OnRestComplete() {
    StoryTrigger_Base::OnRestComplete();
    // Quest 5 is tested first so that a rest taken before it is cleared does not use up the
    // one-time event.
    if (!IsQuestClear(5) || !OnceBySpecialEvent(SpecialEventType::Tutorial_CafeRoomRestComplete)) return;
    OnShowStroy_ID(102001, 0.5f);
    PlaceActors({{C::Jose, "Pos_01", "", false}});
}

void StoryTrigger_CafeRoom::OnNPCLeave() {
    StoryTrigger_Base::OnNPCLeave();
    // Runs whenever an NPC leaves; the "@Invite" marker keeps the explanation to one showing.
    CheckServingTutorial();
}

// After the first guest of quest 12 has left: how to invite the next.
void StoryTrigger_CafeRoom::CheckServingTutorial() {
    if (GameSaveData::instance && OnceByQuestMarker(12, "@Invite")) OnShowStroy_ID(102910, 0.5f);
}

void StoryTrigger_CafeRoom::OnWaitCustomer() {
    WalkActors({{C::Voza, "Wait_01", 1.4f, 0, 1}, {C::Vezez, "Wait_02", 1.4f, 0.3f, 1}, {C::Jose, "Wait_03", 1.4f, 0.5f, 1}});
    // While the heroes swap places (quest 120) Jose wonders at them.
    const bool swapped = GameSaveData::instance && GameSaveData::instance->IsPlayingQuest(120);
    OnShowChatMessage(C::Jose, swapped ? 600006 : 600003, 0.4f, {0, 0});
}

// ---------------------------------------------------------------- codes

void StoryTrigger_CafeRoom::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_CafeRoom::Codes() const {
    using S = StoryTrigger_CafeRoom;
    // One table serves all instances, so handlers act on the script passed in and capture nothing.
    // A short reaction stays in its lambda, while one with pauses is a routine started on that
    // script. "ClearTutorial" is listed without a handler.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"CafeRoom_Move01", [](S& s) { s.WalkActors({{C::Voza, "Pos_06", 1.5f, 0, 1}, {C::Vezez, "Pos_07", 1.5f, 3, 1}}); }},
        {"CafeRoom_Move02",
         [](S& s) {
             s.WalkActors({{C::Voza, "Pos_06", 1.2f, 0, 1}, {C::Vezez, "Pos_07", 1.5f, 3, 1}, {C::Jose, "Pos_27", 1.5f, 3.2f, 1}});
         }},
        {"VezezRush", &S::VezezRush},
        {"SceneCafeKitchen",
         [](S& s) {
             // The change waits 1.5 s, and the walk started below plays during that time.
             s.ChangeScene(SceneType::CafeKitchen, 1.5f, 1);
             s.ChangeCharacterAnimationSpeed(C::Voza, 1.5f, 0.75f);
             s.WalkActors({{C::Voza, "Pos_01", 2, 0.25f, 1}});
         }},
        {"VezezMovePaper",
         [](S& s) {
             s.WalkActors({{C::Vezez, "Pos_18", 1.7f, 0, 1}});
             s.ChangeCharacterAnimationSpeed(C::Vezez, 1.7f, 0);
             s.WalkActors({{C::Voza, "Pos_19", 1.5f, 2, 1}});
         }},
        {"MoveFryingFan",
         [](S& s) {
             s.WalkActors({{C::Vezez, "Pos_28", 1.7f, 0, 1.7f}, {C::Jose, "Pos_29", 1.2f, 0.3f, 1.2f},
                           {C::Voza, "Pos_30", 1.4f, 0.5f, 1.4f}});
         }},
        {"MoveJose", [](S& s) { s.WalkActors({{C::Jose, "Pos_12", 1.2f, 0, 1}}); }},
        {"MoveJoseBook", [](S& s) { s.WalkActors({{C::Jose, "Pos_20", 1.2f, 0, 1}}); }},
        {"MoveJose2", [](S& s) { s.WalkActors({{C::Jose, "Pos_26", 2, 0, 2}}); }},
        {"MoveJose3", [](S& s) { s.WalkActors({{C::Jose, "Pos_26", 1.5f, 0, 1.5f}}); }},
        {"JoseServingCake",
         [](S& s) {
             s.WalkActors({{C::Jose, "Pos_16", 1.2f, 0, 1}});
             // The pie is optional: Jose walks even when the scene has no such anchor.
             if (engine::Object* pie = s.FindAnchor("ApplePie")) s.StartRoutine(UIUtility::IE_RendererAll(true, pie, 2, 0.5f, true));
         }},
        {"HidePaper",
         [](S& s) {
             // The note is a reference set from outside, so it may be empty; true as the first
             // argument fades in, as for the pie, and false fades out.
             if (s.littlePaper) s.StartRoutine(UIUtility::IE_RendererAll(false, s.littlePaper.get(), 0.5f, 1, true));
         }},
        {"LittleFuchsiaFade", [](S& s) { s.StartRoutine(s.IE_FuchsiaSitTable()); }},
        {"JoseLeaving", [](S& s) { s.StartRoutine(s.IE_JoseLeaving()); }},
        {"Start_Quest_42",
         [](S& s) {
             if (CafeRoomActorGenerator::instance) CafeRoomActorGenerator::instance->ActorEnterEvent(C::Ruby, "Counter", 0);
             s.OnShowStroy_ID(106001, 0);
         }},
        {"UnlockExpertRecipe",
         [](S&) {
             if (GameSaveData::instance) GameSaveData::instance->ChangeFoodGrade(FoodGrade::Expert);
         }},
        {"UnlockMasterRecipe",
         [](S&) {
             if (GameSaveData::instance) GameSaveData::instance->ChangeFoodGrade(FoodGrade::Master);
         }},
        {"ButtonRest", [](S& s) { s.UnlockShortcut(ShortcutType::RoomRest, true, true); }},
        {"ButtonKitchen", [](S& s) { s.UnlockShortcut(ShortcutType::CafeKitchen, true, true); }},
        {"ButtonCaferoomOut", [](S& s) { s.UnlockShortcut(ShortcutType::CafeRoomOut, true, true); }},
        {"ButtonRoomEat", [](S& s) { s.UnlockShortcut(ShortcutType::CafeRoomEat, true, true); }},
        {"ButtonDiary", [](S& s) { s.UnlockShortcut(ShortcutType::NpcBook, true, true); }},
        {"ButtonWait",
         [](S& s) {
             s.UnlockShortcut(ShortcutType::WaitCustomer, true, true);
             if (GameSaveData::instance) GameSaveData::instance->AddCafeDefaultCharacter();
         }},
        {"EnableQuestTutorial",
         [](S&) {
             if (UIStory::instance) UIStory::instance->EnableQuestTutorial();
         }},
        {"ClearTutorial", nullptr},
    });
    return table;
}

const StoryNeeds& StoryTrigger_CafeRoom::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Covers the numbered places used in this script; the highest is Pos_30, in
        // "MoveFryingFan".
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 30);
        for (const std::string& a : StoryAnchors("Wait_{0:00}", 1, 3)) n.anchors.push_back(a);
        for (const char* prop : {"TableFood", "ApplePie", "AddChair"}) n.anchors.emplace_back(prop);
        n.characters = {C::Vezez, C::Voza, C::Jose, C::Jean, C::Ruby, C::Micheal, C::Jack};
        n.states = {{C::Voza, "Sit_Down", ""}};
        // The child object whose audio source StandUp plays.
        n.characterChildren = {{C::Vezez, "StandUp", ""}};
        // Both are played by name in VezezSlip.
        n.sounds = {"Dding", "HitGround"};
        n.curves = {"Slip", "SlipBounce"};
        return n;
    }();
    return needs;
}

// ---------------------------------------------------------------- Vezez's fall

void StoryTrigger_CafeRoom::VezezRush() {
    ChangeCharacterAnimationSpeed(C::Vezez, 2.5f, 0);
    WalkActors({{C::Vezez, "Pos_03", 2.5f, 0, 1}});
    // The fall is set off by time, not by reaching Pos_03. Changing the run's speed or its
    // distance means tuning this 2.5 s too, or he slips before or after the spot.
    DelayedEvent([this] { VezezSlip(); }, 2.5f, false);
    OnShowChatMessage(C::Voza, 100504, 0.5f, {0, 0});
    ChangeCharacterAnimationSpeed(C::Voza, 1.5f, 0.75f);
    WalkActors({{C::Voza, "Pos_05", 2, 1, 1}});
}

void StoryTrigger_CafeRoom::VezezSlip() {
    // The cast gives null when Vezez is absent or is not an Actor_Normal; then neither the fall
    // nor its sounds happen.
    auto* vezez = dynamic_cast<Actor_Normal*>(GetActorByType(C::Vezez));
    if (!vezez || !UICharacter::instance) return;
    // VezezRush raised the animation speed to 2.5 for the run; without this reset the fall would
    // play at that speed.
    ChangeCharacterAnimationSpeed(C::Vezez, 1, 0);
    vezez->SlipCharacter(false);
    vezez->ChangeAnimationSpeed(1);
    KM_EffectSound::PlaySound("Dding");
    // Started together with the first sound but held back by the sample delay, so that the thud
    // follows it.
    KM_EffectSound::PlaySound("HitGround", kHitGroundDelaySamples);
}

void StoryTrigger_CafeRoom::StandUp() {
    auto* vezez = dynamic_cast<Actor_Normal*>(GetActorByType(C::Vezez));
    if (!vezez || !UICharacter::instance) return;
    // The second half of the fall. VezezSlip does not lead here by itself, so something else has
    // to call StandUp when he should rise.
    vezez->SlipStandUp();
    // The sound sits on a child of Vezez. If the child or its audio source is missing, he gets up
    // silently.
    if (engine::Object* sound = vezez->object()->Find("StandUp"))
        if (auto* source = sound->GetComponent<engine::AudioSource>()) source->Play();
}

// ---------------------------------------------------------------- routines

engine::Routine StoryTrigger_CafeRoom::IE_FuchsiaSitTable() {
    FadeScreen(true, 1.25f, 0);
    // Waits exactly as long as the fade takes, so that the seating below changes behind a covered
    // screen. If one of the two times changes, the other must follow.
    co_await engine::Wait(1.25f);
    SitDownActor(C::Voza, "Pos_13", true, "Sit_Down");
    PlaceActors({{C::Vezez, "Pos_14", "", true}});
    SitDownActor(C::LittleFuchsia, "Pos_15", false, "Sit_Down");
    if (engine::Object* chair = FindAnchor("AddChair")) chair->SetActive(true);
    PlaceActors({{C::Jose, "Pos_01", "", true}});
    DisableActorMove(C::Voza);
    DisableActorMove(C::Vezez);
    // A short pause with everyone seated before the picture comes back.
    co_await engine::Wait(0.2f);
    FadeScreen(false, 1, 0);
}

engine::Routine StoryTrigger_CafeRoom::IE_JoseLeaving() {
    WalkActors({{C::Jose, "Pos_17", 1.8f, 0, 1}});
    ChangeCharacterAnimationSpeed(C::Jose, 1.3f, 0);
    co_await engine::Wait(2);
    FadeScreen(true, 1.25f, 0);
    // The fade takes 1.25 s, so the screen has been covered for 0.25 s when Jose disappears, 3.5 s
    // after he set off.
    co_await engine::Wait(1.5f);
    ShowActors({C::Jose}, false);
    FadeScreen(false, 1.25f, 0);
}
