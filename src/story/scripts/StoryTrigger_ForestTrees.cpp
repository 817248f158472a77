/*
 * Sets up the tree forest from the state of quests 1, 13, 135 and 151 when the scene starts, then
 * stages the story beats that the code table names. The map lesson runs from the opening dialogue
 * through OnShowMap, the map's opening and OnShowButton to the map's closing, with quest 1's
 * marker recording that it has been given. Larger changes of pose or place happen inside
 * black-outs, so the routines hand a rearranging callback to IE_Blackout. Quest 151 keeps Edward
 * and Ruby asleep until OnStandUpActors records the same marker text under that quest.
 */
#include "story/scripts/StoryTrigger_ForestTrees.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "screens/UIMinimap.h"
#include "world/Actor_Base.h"
#include "world/Sprite_FadeAlpha.h"

ENGINE_COMPONENT(StoryTrigger_ForestTrees);

namespace {

using C = CharacterType;

constexpr int kFirstQuest = 1;
constexpr int kWoodQuest = 13;
constexpr int kJoyQuest = 135;
constexpr int kBandQuest = 151;
// One text serves two quests: under quest 1 it means the map lesson was given, under quest 151
// that the party has got up. The quest number passed with it keeps the two apart, but changing the
// text changes both.
constexpr const char* kMarker = "@TreeForest";
constexpr int kPlaceBubble = 100101;  // Vezez: "I've never been here before."
// Equal to kPlaceBubble only in value: this one goes to OnShowStroy_ID, the other to
// OnShowChatMessage, so either can change alone.
constexpr int kMapStory = 100101;
constexpr int kHomeStory = 100104;
constexpr int kMapCaption = 100105;
constexpr int kHomeCaption = 100108;
constexpr int kBottom = 0;
constexpr int kArrow = 1;
constexpr int kFullHunger = 200;
const engine::Vec2 kOverHome{0, 50};  // virtual pixels above the map's Home button
constexpr const char* kJump = "CharJump";
constexpr const char* kSleep = "Sleep";
constexpr const char* kIdle = "Idle_Stop";
constexpr const char* kShadow = "Shadow";
constexpr const char* kShadowSleep = "Shadow_Sleep";
constexpr const char* kRideWalk = "VezezRide_WalkLeft";
constexpr const char* kRideStop = "VezezRide_Stop";
constexpr const char* kGrabFruit = "VezezRide_GrabFruit";

// Wait, fade to black, hold, rearrange, fade back.
constexpr BlackoutTiming kRideBlackout{0.5f, 1.5f, 1.5f, 1.0f, 0};
// Waits 0.5 s, fades over 2 s and rearranges 2.1 s after the fade began, which is 0.1 s after full
// black. Keep the third value above the second, or the poses change in view.
constexpr BlackoutTiming kSleepBlackout{0.5f, 2.0f, 2.1f, 1.5f, 0};

}  // namespace

bool StoryTrigger_ForestTrees::IsMapLesson() const {
    return IsQuestProgress(kFirstQuest) && !HasQuestEventValue(kFirstQuest, kMarker);
}

void StoryTrigger_ForestTrees::OnStart() {
    StoryTrigger_Base::OnStart();
    if (IsMapLesson()) {
        OnShowChatMessage(C::Vezez, kPlaceBubble, 1.7f, {0, 0});
        OnShowStroy_ID(kMapStory, 4.0f);
    }
    // Only the hiding is done here; once quest 13 has begun the pick-ups keep the state the scene
    // gave them.
    if (!IsQuestClearOrProgress(kWoodQuest) && woodObjects) woodObjects->SetActive(false);
    CheckQuest135();
    CheckQuest_151();
}

// The quest test is passed as the flag instead of returning early, so Joy is switched off as
// surely as on.
void StoryTrigger_ForestTrees::CheckQuest135() {
    ActiveActor(C::Joy, IsQuestOnOffer(kJoyQuest), false, "");
}

void StoryTrigger_ForestTrees::CheckQuest_151() {
    // Before quest 151, after it, and once the party has got up, the two are absent. They lie
    // asleep only between the quest's start and the marker that OnStandUpActors adds.
    if (!IsQuestProgress(kBandQuest) || HasQuestEventValue(kBandQuest, kMarker)) {
        ShowActors({C::Edward, C::Ruby}, false);
        return;
    }
    for (C type : {C::Edward, C::Ruby}) {
        ActorPlayAnimation(type, kSleep, 0);
        FlipActor(type, true);
    }
}

void StoryTrigger_ForestTrees::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

void StoryTrigger_ForestTrees::OnShowMinimap() {
    if (!IsMapLesson()) return;
    UIMinimap* map = UIMinimap::instance;
    if (!bMinimapTutorial) {
        // Takes down the caption and the arrow that led the player to the map, then goes on to the
        // Home dialogue after 1.5 s.
        OnShowCaption(false, kMapCaption, 0, kBottom);
        OnShowMark(false, nullptr, {0, 0}, 0, true, kArrow);
        OnShowStroy_ID(kHomeStory, 1.5f);
        bMinimapTutorial = true;
    }
    if (bShowHome && map) OnShowMark(true, map->GetButtonObject(SceneType::Home), kOverHome, 0.5f, false, kArrow);
    if (map) map->EnableClosebutton(false);
    // Closes the lesson for later visits, since IsMapLesson tests this marker. It has to come
    // after the check at the top, which would otherwise turn this very opening away.
    AddQuestEventValue(kFirstQuest, kMarker);
    UnlockShortcut(ShortcutType::Home, false, false);
}

void StoryTrigger_ForestTrees::OnCloseMinimap() {
    // Without the flag there is no Home arrow to take down. The flag stays set, so later closings
    // in the same visit just repeat the removal.
    if (bShowHome) OnShowMark(false, nullptr, {0, 0}, 0, true, kArrow);
}

const StoryCodeTable& StoryTrigger_ForestTrees::Codes() const {
    using S = StoryTrigger_ForestTrees;
    // Built once, on the first call, and shared: the lambdas capture nothing and get the trigger
    // as an argument. Some code names differ from the actors they move, as FuchsiaDaisyMove walks
    // Voza and Vezez, so go by the entry and not by the key.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"VezezMove", [](S& s) { s.WalkActors({{C::Vezez, "Pos_03", 1.7f, 0, 1.7f}}); }},
        {"VezezMove2", [](S& s) { s.WalkActors({{C::Vezez, "Pos_06", 2, 0, 2}}); }},
        {"VozaMove", [](S& s) { s.WalkActors({{C::Voza, "Pos_04", 1.5f, 0, 1.5f}}); }},
        {"VozaMove2", [](S& s) { s.WalkActors({{C::Voza, "Pos_09", 1.5f, 0.75f, 1.5f}}); }},
        {"MoveToJewel",
         [](S& s) { s.WalkActors({{C::Voza, "Pos_01", 1.5f, 0, 1.5f}, {C::Vezez, "Pos_02", 1.7f, 0.3f, 1.7f}}); }},
        {"FuchsiaDaisyMove",
         [](S& s) { s.WalkActors({{C::Voza, "Pos_10", 1.8f, 0.5f, 1.8f}, {C::Vezez, "Pos_11", 1.8f, 0, 1.8f}}); }},
        {"JoyMove", [](S& s) { s.WalkActors({{C::Joy, "Pos_05", 1.5f, 0, 1.5f}}); }},
        {"JoyMove2", &S::OnJoyMove2},
        {"VezezJump", &S::OnVezezJump},
        {"VezezRide", [](S& s) { s.StartRoutine(s.IE_VezezRide()); }},
        {"VezezGrabFruit", &S::OnVezezGrabFruit},
        {"EdwardEyeOpen", [](S& s) { s.ActorPlayAnimation(C::Edward, "Sleep_WakeUp", 0); }},
        {"StandUpEdwardRuby", &S::OnStandUpEdwardRuby},
        {"SleepDaisyFuchsia", [](S& s) { s.StartRoutine(s.IE_SleepActors()); }},
        {"StandUpActors", &S::OnStandUpActors},
        {"ShowMap", &S::OnShowMap},
        {"ShowButton", &S::OnShowButton},
    });
    return table;
}

const StoryNeeds& StoryTrigger_ForestTrees::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Covers Pos_01 to Pos_13. A handler that uses a new anchor, state, child or curve needs
        // its name added to these lists.
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 13);
        n.characters = {C::Vezez, C::Voza, C::Edward, C::Ruby, C::Joy};
        n.states = {{C::Edward, kSleep},      {C::Edward, "Sleep_WakeUp"}, {C::Edward, kIdle},
                    {C::Ruby, kSleep},        {C::Ruby, kIdle},            {C::Vezez, kSleep},
                    {C::Vezez, kIdle},        {C::Voza, kSleep},           {C::Voza, kIdle},
                    {C::Joy, kRideWalk},      {C::Joy, kRideStop},         {C::Joy, kGrabFruit}};
        n.characterChildren = {{C::Vezez, kShadow}, {C::Vezez, kShadowSleep}, {C::Voza, kShadow},
                               {C::Voza, kShadowSleep}};
        n.objects = {"ForestFruit", "Effect_Fruit"};
        n.curves = {kJump};
        return n;
    }();
    return needs;
}

void StoryTrigger_ForestTrees::OnJoyMove2() {
    if (Actor_Base* joy = GetActorByType(C::Joy)) {
        // The riding names must be in place before the walk below is ordered, so that Joy both
        // walks and stops with Vezez in the picture. Without Joy only the renaming is skipped.
        joy->ChangeWalkAnimationName(kRideWalk, kRideWalk);
        joy->ChangeStopAnimationName(kRideStop);
    }
    WalkActors({{C::Joy, "Pos_07", 1.5f, 0, 1.5f}});
}

void StoryTrigger_ForestTrees::OnVezezJump() {
    if (Actor_Base* vezez = GetActorByType(C::Vezez)) vezez->JumpCharacter(kJump);
}

void StoryTrigger_ForestTrees::OnVezezGrabFruit() {
    // Played on Joy because IE_VezezRide has hidden Vezez, and Joy's riding states show the pair.
    // It plays even when no fruit object is set.
    ActorPlayAnimation(C::Joy, kGrabFruit, 0);
    if (!forestFruit) return;
    if (engine::Object* fruit = forestFruit->Find("ForestFruit"))
        if (auto* fade = fruit->GetComponent<Sprite_FadeAlpha>()) fade->StartFade();
    if (engine::Object* effect = forestFruit->Find("ForestFruit/Effect_Fruit"))
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Stop();
}

void StoryTrigger_ForestTrees::OnStandUpEdwardRuby() {
    // Undoes the sleeping pose and the flip together. Both the StandUpEdwardRuby code and the
    // black-out in IE_StandUpActors use it.
    for (C type : {C::Edward, C::Ruby}) {
        ActorPlayAnimation(type, kIdle, 0);
        FlipActor(type, false);
    }
}

void StoryTrigger_ForestTrees::OnStandUpActors() {
    // The routine waits and fades before it moves anyone, while the hunger refill and the marker
    // below are done at once. Leaving during the fade therefore still counts as having slept.
    StartRoutine(IE_StandUpActors());
    if (GameSaveData::instance) GameSaveData::instance->ForceRefreshHunger(kFullHunger);
    AddQuestEventValue(kBandQuest, kMarker);
}

void StoryTrigger_ForestTrees::OnShowMap() {
    OnShowCaption(true, kMapCaption, 0, kBottom);
    UnlockShortcut(ShortcutType::Minimap, true, true);
}

void StoryTrigger_ForestTrees::OnShowButton() {
    // The map's Home button is revealed on the open map only.
    UIMinimap* map = UIMinimap::instance;
    if (!map || !map->IsShow()) return;
    map->ForceShowMinimap(SceneType::Home);
    OnShowMark(true, map->GetButtonObject(SceneType::Home), kOverHome, 0.5f, false, kArrow);
    OnShowCaption(true, kHomeCaption, 0.5f, kBottom);
    // Set only after the arrow is up, so OnCloseMinimap knows there is one to remove.
    bShowHome = true;
}

engine::Routine StoryTrigger_ForestTrees::IE_VezezRide() {
    return IE_Blackout(kRideBlackout, [this] {
        // Joy's riding pose replaces two characters, so Vezez must vanish in the same dark moment
        // or would be seen twice. The callback runs later and uses this trigger, which has to live
        // until then.
        ActiveActor(C::Vezez, false, false, "");
        SetActorPosition(C::Joy, "Pos_08", kRideStop, true);
    });
}

engine::Routine StoryTrigger_ForestTrees::IE_SleepActors() {
    return IE_Blackout(kSleepBlackout, [this] {
        // Repeated from CheckQuest_151 because StandUpEdwardRuby may have raised the two since the
        // scene started.
        for (C type : {C::Edward, C::Ruby}) {
            ActorPlayAnimation(type, kSleep, 0);
            FlipActor(type, true);
        }
        SetActorPosition(C::Vezez, "Pos_12", kSleep, true);
        // The lying pose has its own shadow child; IE_StandUpActors passes the same two names in
        // reverse order.
        SwitchShadow(C::Vezez, kShadow, kShadowSleep);
        FlipActor(C::Vezez, true);
        SetActorPosition(C::Voza, "Pos_13", kSleep, true);
        SwitchShadow(C::Voza, kShadow, kShadowSleep);
    });
}

engine::Routine StoryTrigger_ForestTrees::IE_StandUpActors() {
    return IE_Blackout(kSleepBlackout, [this] {
        OnStandUpEdwardRuby();
        for (auto [type, anchor] : {std::pair{C::Vezez, "Pos_10"}, {C::Voza, "Pos_11"}}) {
            ActorPlayAnimation(type, kIdle, 0);
            // The state name is left empty because the idle was already started on the line above.
            SetActorPosition(type, anchor, "", true);
            SwitchShadow(type, kShadowSleep, kShadow);
        }
        // Of these two only Vezez was flipped on lying down, so only Vezez is turned back.
        FlipActor(C::Vezez, false);
    });
}
