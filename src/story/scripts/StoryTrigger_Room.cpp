/*
 * Stages the room when the scene starts, then serves the story codes that come in while it is
 * played. OnStart runs the quest rules one after another; they show, hide and place actors, and
 * some begin a dialogue. Codes ties each code string to a handler, which walks actors, plays an
 * animation, fades an object or starts a blackout routine. Needs lists the anchors, characters,
 * states, sounds and curves those rules and handlers name, so a name added to one of them belongs
 * there too. The rules share the actors' visibility, so a later rule overrides an earlier one.
 */
#include "story/scripts/StoryTrigger_Room.h"

#include <utility>

#include "core/KM_EffectSound.h"
#include "engine/scene/Object.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "world/Actor_Base.h"
#include "world/SceneCamera.h"

ENGINE_COMPONENT(StoryTrigger_Room);

namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr int kSnackStory = 106320;
constexpr int kIllStory = 109401;
constexpr int kGuestStory = 113910;
constexpr const char* kTea = "Tea2";
constexpr const char* kSnacks = "Snacks";
constexpr const char* kJumpCurve = "CharJump2";
constexpr const char* kShakeCurve = "CameraShake";
constexpr const char* kBirthSound = "Tdong";
constexpr float kTeaFade = 1.0f;
constexpr float kTeaDelay = 2.0f;
constexpr float kMenuFade = 0.5f;
constexpr float kTriggerDelay = 2.5f;
constexpr float kTriggerFade = 0.5f;

// Guests come or go: black from 1 s to 2.25 s, the change at 2.4 s, clear again from 3.4 s.
constexpr BlackoutTiming kGuestsBlackout{1.0f, 1.25f, 1.4f, 1.0f, 1.0f};
// Read as above: the fade to black starts at 2 s and is full at 3.2 s, and the change falls at
// that same 3.2 s. The guests' timing leaves 0.15 s of full black before its change.
constexpr BlackoutTiming kTableBlackout{2.0f, 1.2f, 1.2f, 1.5f, 0};

}  // namespace

void StoryTrigger_Room::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest45();
    CheckQuest69();
    CheckQuest70();
    CheckQuest115();
    // Runs last because it has to win: CheckQuest115 may just have shown Zoredo at Pos_22, and on
    // a festival day Zoredo must be gone again.
    Check_Festival();
}

void StoryTrigger_Room::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Room::Codes() const {
    // Built on the first call and shared from then on. The entries hold no object; each handler
    // gets the script it acts on when it is called.
    static const StoryCodeTable table = MakeStoryCodes<StoryTrigger_Room>({
        {"BirthZoredo", &StoryTrigger_Room::OnBirthZoredo},
        {"EnableButtons", &StoryTrigger_Room::OnEnableButtons},
        {"DisableButtons", &StoryTrigger_Room::OnDisableButtons},
        {"ChichiTea", &StoryTrigger_Room::OnChichiTea},
        {"HideTea", &StoryTrigger_Room::OnHideTea},
        {"ChichiMoveBed", &StoryTrigger_Room::OnChichiMoveBed},
        {"MoveVivi", &StoryTrigger_Room::OnMoveVivi},
        {"ViviTeaTime", &StoryTrigger_Room::OnViviTeaTime},
        {"GatherAgain", &StoryTrigger_Room::OnGatherAgain},
        {"MoveVozaVezez", &StoryTrigger_Room::OnMoveVozaVezez},
        {"MoveVozaVezez2", &StoryTrigger_Room::OnMoveVozaVezez2},
        {"YoyoCough", &StoryTrigger_Room::OnYoyoCough},
        {"YoyoSmile", &StoryTrigger_Room::OnYoyoSmile},
        {"ApearOtherCharacter", [](StoryTrigger_Room& s) { s.StartRoutine(s.IE_ApearCharacters()); }},
        {"OutCharacters", [](StoryTrigger_Room& s) { s.StartRoutine(s.IE_OutCharacters()); }},
        {"SitDownTable", [](StoryTrigger_Room& s) { s.StartRoutine(s.IE_SitTable()); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Room::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = {"Pos_01", "Pos_02"};
        // Pos_03 is left out because no rule or code here sends anyone there.
        for (const std::string& a : StoryAnchors("Pos_{0:00}", 4, 27)) n.anchors.push_back(a);
        n.anchors.push_back(kSnacks);
        n.anchors.push_back(kTea);
        n.characters = {C::Vezez, C::Voza,  C::Jose,  C::Coco, C::Franky, C::Micheal,
                        C::Jack,  C::Edward, C::Chichi, C::Vivi, C::Yoyo,  C::Zoredo};
        // Each state played by name in this script, with the actor that plays it. A new
        // ActorPlayAnimation or seated placement needs its pair here.
        n.states = {{C::Yoyo, "IdleBed_01", ""}, {C::Yoyo, "IdleBed_02", ""}, {C::Yoyo, "IdleBed_Cough", ""},
                    {C::Zoredo, "Crying", ""},   {C::Vezez, "Sit_Down", ""},  {C::Voza, "Sit_Down", ""}};
        n.sounds = {kBirthSound};
        n.curves = {kJumpCurve, kShakeCurve};
        return n;
    }();
    return needs;
}

// --- start rules

void StoryTrigger_Room::CheckQuest45() {
    // No one-time flag guards this, so the snacks and their dialogue come at each start of the
    // room while quest 45 is in progress.
    if (!IsQuestProgress(45)) return;
    if (engine::Object* snacks = FindAnchor(kSnacks)) snacks->SetActive(true);
    OnShowStroy_ID(kSnackStory, 0);
}

void StoryTrigger_Room::CheckQuest69() {
    if (!IsQuestProgress(69)) return;
    ShowActors({C::Chichi}, true);
    PlaceActors({{C::Chichi, "Pos_25", ""}, {C::Yoyo, "Pos_06", "IdleBed_01"}});
    OnShowStroy_ID(kIllStory, 0);
}

void StoryTrigger_Room::CheckQuest70() {
    // The same bedside staging as for quest 69, but without a dialogue.
    if (!IsQuestProgress(70)) return;
    ShowActors({C::Chichi}, true);
    PlaceActors({{C::Chichi, "Pos_25", ""}, {C::Yoyo, "Pos_06", "IdleBed_01"}});
}

void StoryTrigger_Room::CheckQuest115() {
    // Hidden first in all cases. On the birth visit they stay hidden until the codes bring them:
    // Zoredo with "BirthZoredo", the other three with "ApearOtherCharacter".
    ShowActors({C::Zoredo, C::Jose, C::Coco, C::Franky}, false);
    // The quest is tested first, so the one-time event is not used up on a visit before quest 115
    // is cleared.
    if (IsQuestClear(115) && OnceBySpecialEvent(F::Quest115_YoyoBirth)) {
        ActiveActor(C::Chichi, true, false, "Pos_07");
        ShowActors({C::Edward, C::Micheal, C::Jack}, true);
        PlaceActors({{C::Yoyo, "Pos_06", "IdleBed_01"}});
        AppearCharacter(C::Vivi, 3.5f);
        // Vivi's walk waits 4.5 s, a second more than the 3.5 given to the appearance above, so
        // Vivi is not sent off unseen.
        WalkActors({{C::Vivi, "Pos_04", 1.2f, 4.5f}});
        OnShowStroy_ID(kGuestStory, 0);
        // Leaves before the last line, which would hide the guests just shown.
        return;
    }
    // Visits after the birth scene: Zoredo is simply there. Before quest 115 is cleared only the
    // hiding below applies.
    if (IsQuestClear(115)) ActiveActor(C::Zoredo, true, false, "Pos_22");
    ShowActors({C::Edward, C::Micheal, C::Jack, C::Vivi}, false);
}

void StoryTrigger_Room::Check_Festival() {
    if (IsFestivalDay()) ShowActors({C::Yoyo, C::Zoredo}, false);
}

// --- codes

void StoryTrigger_Room::OnBirthZoredo() {
    if (SceneCamera::instance) SceneCamera::instance->CameraShake(0.35f, 0, 1.5f, kShakeCurve, false, true);
    // Zoredo has been hidden since CheckQuest115, so showing comes before the jump and the crying.
    ShowActors({C::Zoredo}, true);
    if (Actor_Base* zoredo = GetActorByType(C::Zoredo)) zoredo->JumpCharacter(kJumpCurve);
    ActorPlayAnimation(C::Zoredo, "Crying", 0.5f);
    KM_EffectSound::PlaySound(kBirthSound);
}

void StoryTrigger_Room::OnEnableButtons() {
    if (!UIGameHUD::instance) return;
    UIGameHUD::instance->EnableMenuButton(true, kMenuFade);
    UIGameHUD::instance->EnableSideMenuButton(true, kMenuFade);
}

void StoryTrigger_Room::OnDisableButtons() {
    if (UIGameHUD::instance) {
        UIGameHUD::instance->EnableMenuButton(false, 0);
        UIGameHUD::instance->EnableSideMenuButton(false, 0);
    }
    // Started with or without a HUD. The zone begins to fade in 2.5 s after the code and is fully
    // there at about 3 s.
    StartRoutine(IE_DelayedShowTrigger(yoyoTrigger, kTriggerDelay));
}

void StoryTrigger_Room::OnChichiTea() {
    // The tea begins to appear after 2 s and takes 1 s; OnHideTea starts its fade at once.
    StartRoutine(UIUtility::IE_RendererAll(true, FindAnchor(kTea), kTeaDelay, kTeaFade, true));
}

void StoryTrigger_Room::OnHideTea() {
    StartRoutine(UIUtility::IE_RendererAll(false, FindAnchor(kTea), 0, kTeaFade, true));
}

void StoryTrigger_Room::OnChichiMoveBed() { WalkActors({{C::Chichi, "Pos_15", 1.2f, 1.0f}}); }

void StoryTrigger_Room::OnMoveVivi() {
    WalkActors({{C::Vivi, "Pos_05", 1.6f, 0, 1.6f},
                {C::Voza, "Pos_08", 1.4f, 2.0f, 1.4f},
                {C::Vezez, "Pos_09", 1.4f, 3.0f, 1.4f}});
}

void StoryTrigger_Room::OnViviTeaTime() {
    // The delays count from the code, not from the walk before. Chichi has two legs, to Pos_13 at
    // 4.7 s and on to Pos_14 at 7.7 s, so the first has 3 s to play out; keep that gap when
    // changing a speed.
    WalkActors({{C::Edward, "Pos_10", 1.3f},
                {C::Vivi, "Pos_11", 1.3f, 1.8f},
                {C::Micheal, "Pos_12", 1.3f, 3.2f},
                {C::Chichi, "Pos_13", 1.3f, 4.7f},
                {C::Chichi, "Pos_14", 1.3f, 7.7f}});
}

void StoryTrigger_Room::OnGatherAgain() {
    // The start order follows the delays, not the list: Vivi at 1 s, Micheal at 2 s, Edward at 3.5
    // s.
    WalkActors({{C::Vivi, "Pos_16", 1.5f, 1.0f}, {C::Edward, "Pos_17", 1.5f, 3.5f}, {C::Micheal, "Pos_18", 1.5f, 2.0f}});
}

void StoryTrigger_Room::OnMoveVozaVezez() { WalkActors({{C::Voza, "Pos_23", 1.4f}, {C::Vezez, "Pos_24", 1.4f, 1.0f}}); }

void StoryTrigger_Room::OnMoveVozaVezez2() {
    WalkActors({{C::Voza, "Pos_26", 1.5f, 0, 1.4f}, {C::Vezez, "Pos_27", 1.5f, 1.0f, 1.5f}});
}

void StoryTrigger_Room::OnYoyoCough() { ActorPlayAnimation(C::Yoyo, "IdleBed_Cough", 0); }

void StoryTrigger_Room::OnYoyoSmile() { ActorPlayAnimation(C::Yoyo, "IdleBed_02", 0); }

// --- routines

engine::Routine StoryTrigger_Room::IE_ApearCharacters() {
    // The change runs later, inside the blackout, so that nobody is seen popping in. Voza, Vezez
    // and Jack appear where they stand; the other three are given a spot.
    return IE_Blackout(kGuestsBlackout, [this] {
        ShowActors({C::Voza, C::Vezez, C::Jack}, true);
        ActiveActor(C::Jose, true, false, "Pos_19");
        ActiveActor(C::Coco, true, false, "Pos_20");
        ActiveActor(C::Franky, true, false, "Pos_21");
    });
}

engine::Routine StoryTrigger_Room::IE_OutCharacters() {
    // Takes out only these three; Jose, Coco and Franky stay in the room.
    return IE_Blackout(kGuestsBlackout, [this] { ShowActors({C::Voza, C::Vezez, C::Jack}, false); });
}

engine::Routine StoryTrigger_Room::IE_SitTable() {
    return IE_Blackout(kTableBlackout, [this] {
        PlaceActors({{C::Voza, "Pos_01", "Sit_Down", false}, {C::Vezez, "Pos_02", "Sit_Down", false}});
        FlipActor(C::Voza, true);
        Actor_Base* voza = GetActorByType(C::Voza);
        // Drops a selection Voza may still have from before the blackout, ahead of the flag below
        // that bars new ones.
        if (voza) voza->OnDeselected();
        // Keeps the seated heroes from being picked. Nothing in this script sets the flag back.
        for (C hero : {C::Voza, C::Vezez})
            if (Actor_Base* actor = GetActorByType(hero)) actor->canSelected = false;
    });
}

// The reference is taken by value because the routine goes on long after the call that started it
// has returned.
engine::Routine StoryTrigger_Room::IE_DelayedShowTrigger(engine::Ref<engine::Object> targetTrigger, float delay) {
    co_await engine::Wait(delay);
    // Tested after the wait, since the zone may be unset or have gone in the meantime.
    if (targetTrigger) StartRoutine(UIUtility::IE_RendererAll(true, targetTrigger.get(), 0, kTriggerFade, true));
}
