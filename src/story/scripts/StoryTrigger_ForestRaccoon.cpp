/*
 * Drives the raccoons' forest clearing across many quests. On start a fixed chain of quest checks
 * shows, hides and places the actors and may open a talk; a later check overrides an earlier one.
 * The scene then moves by text codes, which Codes() maps to walks, fades, Vezez's magic and the
 * ball play. A throw passes through three routines, from thrower to flight to catcher, and they
 * all work on the one leatherBall, whose parent shows who holds it. Those routines wait between
 * steps, so they look up actors and test the ball again after a pause.
 */
#include "story/scripts/StoryTrigger_ForestRaccoon.h"

#include <algorithm>
#include <utility>

#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/TableData.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "story/UICharacter.h"
#include "story/UIEventScene.h"
#include "story/UIStory.h"
#include "world/Actor_Base.h"
#include "world/DepthMover.h"
#include "world/Sprite_FadeAlpha.h"

ENGINE_COMPONENT(StoryTrigger_ForestRaccoon);

namespace {

using C = CharacterType;
using F = SpecialEventType;
using engine::Vec3;

constexpr const char* kJumpCurve = "CharJump";
constexpr const char* kBallSound = "Ball";
constexpr const char* kDropSound = "Tdong";
constexpr const char* kShadow = "Shadow";
// Written by the code "Quest_151_EventValue" and read by CheckQuest_151, so both must use this one
// constant.
constexpr const char* kBallMarker = "@RaccoonForest";
constexpr float kEventLockFade = 0.75f;

}  // namespace

void StoryTrigger_ForestRaccoon::Describe(engine::Fields& f) {
    using S = StoryTrigger_ForestRaccoon;
    f("vezezMagicEffect", &S::vezezMagicEffect);
    f("sceneLight", &S::sceneLight);
    f("changeColor", &S::changeColor);
    f("vezezLeftHand", &S::vezezLeftHand);
    f("vezezRightHand", &S::vezezRightHand);
    f("listVezezMagicItem", &S::listVezezMagicItem);
    f("festivalDeco", &S::festivalDeco);
    f("passCurveX", &S::passCurveX);
    f("passCurveY", &S::passCurveY);
    f("passShadowCurve", &S::passShadowCurve);
    f("dropBallCurve", &S::dropBallCurve);
    f("leatherBall", &S::leatherBall);
    f("ballPlayTrigger", &S::ballPlayTrigger);
}

// The order of the checks is part of the logic, because the last one to touch an actor wins. With
// quests 47, 80 and 89 cleared and the Quest89_Franky flag set, Fuchsia is shown by 47, hidden by
// 80 and shown again by 90. Moving a check can change who is on screen.
void StoryTrigger_ForestRaccoon::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest_09();
    CheckQuest_37();
    CheckQuest_39();
    CheckQuest_47();
    CheckQuest_50();
    CheckQuest_56();
    CheckQuest_80();
    CheckQuest_89();
    CheckQuest_90();
    CheckQuest_97();
    CheckQuest_116();
    CheckQuest_119();
    CheckQuest_120();
    CheckQuest_126();
    CheckQuest_132();
    CheckQuest_137();
    CheckQuest_140();
    Check_Festival();
    CheckQuest_151();
    CheckQuest_159();
}

void StoryTrigger_ForestRaccoon::OnRestComplete() {
    StoryTrigger_Base::OnRestComplete();
    // The same condition as in CheckQuest_119: the rest that follows that scene opens the next
    // talk, and once quest 120 has begun a rest opens nothing here.
    if (IsQuestClear(119) && !IsQuestClearOrProgress(120)) OnShowStroy_ID(114601, 0);
}

void StoryTrigger_ForestRaccoon::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_ForestRaccoon::Codes() const {
    using S = StoryTrigger_ForestRaccoon;
    // The table is static and outlives any one scene, so handlers work only on the trigger passed
    // in. The menu button handlers ignore it and go to the HUD instead.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"MoveVezez", [](S& s) { s.WalkActors({{C::Vezez, "Pos_03", 2, 0, 2}, {C::Voza, "Pos_04", 1.2f, 1, 1}}); }},
        {"MoveVozaVezez", [](S& s) { s.WalkActors({{C::Voza, "Pos_04", 1.2f, 0.5f, 1}, {C::Vezez, "Pos_09", 1.2f, 2, 1}}); }},
        {"MoveVozaVezez2",
         [](S& s) { s.WalkActors({{C::Voza, "Pos_22", 1.7f, 0.5f, 1.3f}, {C::Vezez, "Pos_23", 1.7f, 2, 1.3f}}); }},
        {"MoveVozaVezez3",
         [](S& s) { s.WalkActors({{C::Voza, "Pos_04", 1.2f, 0.5f, 1}, {C::Vezez, "Pos_09", 1.5f, 0, 1.5f}}); }},
        {"ApearFranky", &S::OnApearFranky},
        {"FrankyMoveMushroom", &S::OnFrankyMoveMushroom},
        {"OutLittleFuchsia", &S::OnOutLittleFuchsia},
        {"LittleFuchsiaRunOut", &S::OnLittleFuchsiaRunOut},
        {"JumpLittleFuchsia",
         [](S& s) {
             // A hidden actor can still be found by type, so the active test keeps her from
             // jumping while she is off screen.
             Actor_Base* a = s.GetActorByType(C::LittleFuchsia);
             if (a && a->object()->activeInHierarchy()) a->JumpCharacter(kJumpCurve);
         }},
        {"DaisyCough", [](S& s) { s.ActorPlayAnimation(C::Daisy, "Cough", 0); }},
        {"FrankyStopSob",
         [](S& s) {
             // Ends the sobbing pose and the flip that CheckQuest_132 gave him.
             s.ActorPlayAnimation(C::Franky, "Eat", 0);
             s.FlipActor(C::Franky, false);
         }},
        {"VezezMagic", &S::OnVezezMagic},
        {"VezezMagicEnd", &S::OnVezezMagicEnd},
        {"Quest_151_EventValue", [](S& s) { s.AddQuestEventValue(151, kBallMarker); }},
        {"ShowEventUI_132", &S::OnShowEventUI_132},
        {"EndEventUI_132", [](S& s) { s.OnShowStroy_ID(116329, 1.5f); }},
        {"SwitchMenuButton",
         [](S&) {
             if (UIGameHUD::instance) UIGameHUD::instance->SetCustomMenuButton({ShortcutType::ForestRacconRest});
         }},
        {"ResetMenuButton",
         [](S&) {
             if (!UIGameHUD::instance) return;
             // Replaces the rest button set by "SwitchMenuButton" and turns the side menu button,
             // disabled in CheckQuest_119, back on.
             UIGameHUD::instance->SetCustomMenuButton({ShortcutType::ForestWest});
             UIGameHUD::instance->EnableSideMenuButton(true, 0.5f);
         }},
        {"BallPlayStartPos", [](S& s) { s.StartRoutine(s.IE_PlayPosition()); }},
        {"BallGameEnd", [](S& s) { s.StartRoutine(s.IE_BallGameEnd()); }},
        {"BaronShoot",
         [](S& s) {
             // The ball leaves after 0.2 + 0.5 = 0.7 seconds and flies for 0.7 more if passCurveX
             // stays at 1. Voza plays "Cast_Right" as it leaves, then is pushed 1.15 units over
             // 1.82 seconds once it arrives.
             s.StartRoutine(s.IE_ThrowBall(C::Baron, C::Voza, "Pos_51", {0.85f, -0.18f, -1.5f}, 0.2f, 0.5f, 1.7f, 1.7f,
                                           0.7f, 1.5f, 1, 1.7f, "Cast_Right"));
         }},
        {"AlainShoot",
         [](S& s) {
             s.StartRoutine(s.IE_ThrowBall(C::Alain, C::Franky, "Pos_44", {0.1f, -0.4f, -0.1f}, 0.5f, 0.55f, 1.7f, 1.7f,
                                           1, 1.5f, 0.1f, 0.1f, ""));
         }},
        {"FuchsiaShoot",
         [](S& s) {
             // Voza is the thrower under this code, as he is one of the players PlaceBallPlayers
             // sets out.
             s.StartRoutine(s.IE_ThrowBall(C::Voza, C::Alain, "Pos_43", {-0.1f, -0.4f, -0.1f}, 0.3f, 0.55f, 1.7f, 1.7f,
                                           1, 1.5f, 0.1f, 0.1f, ""));
         }},
        {"DaisyShoot",
         [](S& s) {
             // Vezez throws under this code, and picks the ball up under "DaisyPickUpBall".
             s.StartRoutine(s.IE_ThrowBall(C::Vezez, C::Alain, "Pos_47", {-0.1f, 0.4f, -1.5f}, 1, 0.7f, 1.7f, 1.7f, 1,
                                           1.5f, 0.1f, 0.1f, ""));
             // Takes effect before the ball leaves the hand, since the throw first waits 1 + 0.7
             // seconds. The depth stays until another code sets it.
             s.SetBallDepth(-2);
         }},
        {"AlainHit", [](S& s) { s.StartRoutine(s.IE_DropBall(C::Alain, {-1, -0.5f, 0}, 1, 0.5f, 1, 0.7f)); }},
        {"FuchsiaDropBall", [](S& s) { s.StartRoutine(s.IE_DropBall(C::Fuchsia, {0.5f, -0.5f, 0}, 1, 0.5f, 1, 1.5f)); }},
        {"FrankyDropBall", [](S& s) { s.StartRoutine(s.IE_DropBall(C::Franky, {0.5f, -0.5f, 0}, 1, 0.5f, 0.5f, 0.6f)); }},
        {"BaronPickUpBall",
         [](S& s) {
             s.StartRoutine(s.IE_PickUPBall(C::Baron, "Pos_48", 1.5f, 1.5f, 2, {0.15f, -0.5f, 0}));
             s.SetBallDepth(-1);
         }},
        {"DaisyPickUpBall", [](S& s) { s.StartRoutine(s.IE_PickUPBall(C::Vezez, "Pos_46", 1.5f, 1.5f, 2, {0.15f, -0.5f, 0})); }},
        {"AlainBallOut", [](S& s) { s.WalkActors({{C::Alain, "Pos_49", 1.5f, 0, 1.5f}, {C::Voza, "Pos_50", 1, 0, 1}}); }},
        {"FrankyBallOut", [](S& s) { s.WalkActors({{C::Franky, "Pos_45", 1.5f, 0, 1.5f}}); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_ForestRaccoon::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Covers "Pos_01" to "Pos_51", the numbers used by the checks, the codes and the ball
        // routines. A walk to a higher number needs this range raised.
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 51);
        n.characters = {C::Voza,   C::Vezez, C::Franky, C::Fuchsia, C::LittleFuchsia, C::Daisy,
                        C::Edward, C::Jack,  C::Micheal, C::Baron,  C::Alain};
        // States are matched by name. "Cast_Right" is easy to miss, because it is only passed as
        // the receive action of "BaronShoot".
        n.states = {{C::LittleFuchsia, "Sad_Stand", ""},      {C::LittleFuchsia, "Sad_Walk_Left", ""},
                    {C::LittleFuchsia, "Sad_Walk_Right", ""}, {C::Daisy, "Cough", ""},
                    {C::Franky, "Sob", ""},                   {C::Franky, "Eat", ""},
                    {C::Vezez, "HandsUp", ""},                {C::Vezez, "Idle_Stop", ""},
                    {C::Voza, "Cast_Right", ""},              {C::Voza, "Idle_Stop", ""}};
        n.sounds = {kBallSound, kDropSound};
        n.curves = {kJumpCurve};
        return n;
    }();
    return needs;
}

// --- start rules

void StoryTrigger_ForestRaccoon::CheckQuest_09() {
    // The meeting opens only while quest 7 is in progress and quest 9 has not begun. In all other
    // cases Franky simply stands in the clearing, unless a later check hides him.
    if (IsQuestClearOrProgress(9) || !IsQuestProgress(7)) {
        ShowActors({C::Franky}, true);
        return;
    }
    OnShowStroy_ID(102401, 0.5f);
    PlaceActors({{C::Franky, "Pos_01", "", false}});
    if (GameSaveData::instance) GameSaveData::instance->UnlockMap(SceneType::ForestMushroom);
    // He is placed at "Pos_01" but kept hidden; the code "ApearFranky" switches him on and walks
    // him in from there.
    ShowActors({C::Franky}, false);
}

void StoryTrigger_ForestRaccoon::CheckQuest_37() {
    if (IsQuestProgress(37))
        WalkActors({{C::LittleFuchsia, "Pos_06", 1.2f, 0, 1}});
    else if (IsQuestClear(37))
        PlaceActors({{C::LittleFuchsia, "Pos_07", ""}});
    // Shown from the moment quest 37 is in progress. The checks for 47, 50 and 56 run later and
    // can still hide her.
    ShowActors({C::LittleFuchsia}, IsQuestClearOrProgress(37));
}

void StoryTrigger_ForestRaccoon::CheckQuest_39() {
    // The spelling of the marker is part of the key. A corrected one would count as a new marker
    // and let this talk play again.
    if (!OnceByQuestMarker(39, "@ForestRacccoon")) {
        ShowActors({C::Edward}, false);
        return;
    }
    WalkActors({{C::Edward, "Pos_10", 1.2f, 0, 1}});
    OnShowStroy_ID(105810, 0.5f);
    ShowActors({C::Edward}, true);
}

void StoryTrigger_ForestRaccoon::CheckQuest_47() {
    // Two separate rules: an open quest 47 hides LittleFuchsia, while Fuchsia has to wait until it
    // is cleared.
    if (IsQuestOpen(47)) ShowActors({C::LittleFuchsia}, false);
    if (!IsQuestClear(47)) {
        ShowActors({C::Fuchsia}, false);
        return;
    }
    ShowActors({C::Fuchsia}, true);
    // Asked only after quest 47 is known to be clear, as the call uses up the one-time event. On
    // that single visit Edward is shown again, even if CheckQuest_39 has just hidden him.
    if (!OnceBySpecialEvent(F::Quest69_Start)) return;
    ShowActors({C::Edward}, true);
    PlaceActors({{C::Edward, "Pos_12", ""}, {C::Voza, "Pos_13", ""}, {C::Vezez, "Pos_14", ""}});
    OnShowStroy_ID(109201, 0);
}

void StoryTrigger_ForestRaccoon::CheckQuest_50() {
    if (IsQuestProgress(50)) ShowActors({C::LittleFuchsia}, false);
}

void StoryTrigger_ForestRaccoon::CheckQuest_56() {
    // An open quest 56 puts her in place, sad, and starts the talk on each visit; from progress
    // onwards she is gone.
    if (IsQuestOpen(56)) {
        PlaceActors({{C::LittleFuchsia, "Pos_07", "Sad_Stand"}});
        OnShowStroy_ID(107501, 0);
    } else if (IsQuestClearOrProgress(56)) {
        ShowActors({C::LittleFuchsia}, false);
    }
}

void StoryTrigger_ForestRaccoon::CheckQuest_80() {
    if (IsQuestClearOrProgress(80)) ShowActors({C::Fuchsia}, false);
}

void StoryTrigger_ForestRaccoon::CheckQuest_89() {
    // The order of the two tests matters: the right side sets the flag, so it must not run before
    // quest 89 is clear, or the scene would be spent unseen.
    if (!IsQuestClear(89) || !OnceBySpecialEvent(F::Quest89_Franky)) return;
    ShowActors({C::Fuchsia}, true);
    // Holds for this one visit. Later visits stop at the flag above and leave Vezez and Voza as
    // they are.
    ShowActors({C::Vezez, C::Voza}, false);
    PlaceActors({{C::Fuchsia, "Pos_15", ""}});
    WalkActors({{C::Fuchsia, "Pos_16", 2.5f, 0, 2.5f}});
    OnShowStroy_ID(111301, 0);
}

void StoryTrigger_ForestRaccoon::CheckQuest_90() {
    // Step 89 sets the flag first, so a first visit shows her here too.
    if (IsQuestClear(89) && IsClearSpecialEvent(F::Quest89_Franky)) ShowActors({C::Fuchsia}, true);
}

void StoryTrigger_ForestRaccoon::CheckQuest_97() {
    if (!IsQuestClear(97)) {
        ShowActors({C::Daisy}, false);
        return;
    }
    PlaceActors({{C::Daisy, "Pos_17", ""}, {C::Fuchsia, "Pos_18", ""}});
}

void StoryTrigger_ForestRaccoon::CheckQuest_116() {
    // Here too the quest is tested first, so the one-time chat is not used up while quest 116 is
    // not yet open.
    if (IsQuestOpen(116) && OnceBySpecialEvent(F::Quest116_Chat)) OnShowStroy_ID(114001, 0);
}

void StoryTrigger_ForestRaccoon::CheckQuest_119() {
    // No marker guards this scene, so it plays on every visit between the end of quest 119 and the
    // start of quest 120.
    if (!IsQuestClear(119) || IsQuestClearOrProgress(120)) return;
    ShowActors({C::Fuchsia, C::Voza, C::Vezez}, false);
    PlaceActors({{C::Daisy, "Pos_19", ""}});
    WalkActors({{C::Daisy, "Pos_20", 1.2f, 0, 1}, {C::Franky, "Pos_21", 1.2f, 1, 1}});
    OnShowStroy_ID(114501, 0);
    // Stays off until the code "ResetMenuButton" enables it again.
    if (UIGameHUD::instance) UIGameHUD::instance->EnableSideMenuButton(false, 0.5f);
}

void StoryTrigger_ForestRaccoon::CheckQuest_120() {
    if (IsQuestProgress(120)) ShowActors({C::Fuchsia, C::Franky, C::Daisy}, false);
}

void StoryTrigger_ForestRaccoon::CheckQuest_126() {
    // The condition is on quest 125: as soon as that one can be played, Fuchsia is hidden, until a
    // later check shows her.
    if (IsQuestCanPlay(125)) ShowActors({C::Fuchsia}, false);
}

void StoryTrigger_ForestRaccoon::CheckQuest_132() {
    if (!IsQuestOnOffer(132)) return;
    ShowActors({C::Daisy}, false);
    // The sobbing goes together with the chat message, so without UICharacter Franky keeps his
    // normal pose.
    if (!UICharacter::instance) return;
    ActorPlayAnimation(C::Franky, "Sob", 0);
    FlipActor(C::Franky, true);
    UICharacter::instance->ShowChatMessage(C::Franky, TableData::GetText(116310), {0, 0}, 1);
}

void StoryTrigger_ForestRaccoon::CheckQuest_137() {
    // Until quest 137 can be played nothing changes. After that Daisy is away while it is
    // unfinished, and clearing it brings back Fuchsia, whom CheckQuest_126 may have hidden.
    if (!IsQuestCanPlay(137)) return;
    if (IsQuestClear(137))
        ShowActors({C::Fuchsia}, true);
    else
        ShowActors({C::Daisy}, false);
}

void StoryTrigger_ForestRaccoon::CheckQuest_140() {
    if (festivalDeco) festivalDeco->SetActive(IsFestivalDecoTime());
}

void StoryTrigger_ForestRaccoon::Check_Festival() {
    // Placed after the checks that show these three, so the festival clears them away.
    // CheckQuest_151 runs later and can still bring Franky back.
    if (IsFestivalDay()) ShowActors({C::Fuchsia, C::Daisy, C::Franky}, false);
}

void StoryTrigger_ForestRaccoon::CheckQuest_151() {
    if (!IsQuestProgress(151)) {
        ShowActors({C::Jack, C::Micheal, C::Alain, C::Baron}, false);
        return;
    }
    PlaceActors({{C::Micheal, "Pos_24", ""}, {C::Jack, "Pos_25", ""}});
    // Franky may have been hidden by an earlier check, so he is switched on as well as moved.
    ActiveActor(C::Franky, true, false, "Pos_26");
    PlaceActors({{C::Baron, "Pos_27", ""}, {C::Alain, "Pos_28", ""}});
    if (leatherBall) leatherBall->SetActive(true);
    // The players and the ball are set out on every visit during the quest, but the opening throws
    // and the talk stop once the marker has been stored.
    if (HasQuestEventValue(151, kBallMarker)) return;
    StartRoutine(IE_BallPlayStart());
    OnShowStroy_ID(118801, 0);
}

void StoryTrigger_ForestRaccoon::CheckQuest_159() {
    // Last in the chain, so no other start check can undo this.
    if (IsQuestOnOffer(159)) ShowActors({C::Fuchsia, C::Daisy}, false);
}

// --- codes

Sprite_FadeAlpha* StoryTrigger_ForestRaccoon::StartNewFade(CharacterType type, bool show, float startDelay,
                                                           float duration) {
    // Gives nullptr for an actor that is missing or inactive, so callers must switch the actor on
    // first and test the result if they keep it.
    Actor_Base* actor = GetActorByType(type);
    if (!actor || !actor->object()->activeInHierarchy()) return nullptr;
    // Each fade gets a child object of its own, which keeps it apart from other fades under the
    // same actor. The settings must be in place before StartFade is called.
    engine::Object* holder = engine::CreateObject("Sprite_FadeAlpha", actor->object());
    auto* fade = holder->AddComponent<Sprite_FadeAlpha>();
    fade->bShow = show;
    fade->startDelay = startDelay;
    fade->duration = duration;
    fade->StartFade();
    return fade;
}

void StoryTrigger_ForestRaccoon::OnApearFranky() {
    if (Actor_Base* franky = GetActorByType(C::Franky)) {
        // Has to come before StartNewFade, which refuses an inactive actor. In this class bShow is
        // false for an actor who comes in and true for one who leaves.
        franky->object()->SetActive(true);
        frankyFade = StartNewFade(C::Franky, false, 1, 1);
    }
    WalkActors({{C::Franky, "Pos_02", 1.2f, 2.5f, 1}});
}

void StoryTrigger_ForestRaccoon::OnFrankyMoveMushroom() {
    WalkActors({{C::Franky, "Pos_05", 1.2f, 0.8f, 1}});
    // The fade "ApearFranky" made, not whichever fade comes first among his
    // children (an action order carries one of its own).
    if (frankyFade) {
        frankyFade->bShow = true;
        frankyFade->startDelay = 4;
        frankyFade->duration = 1;
        frankyFade->StartFade();
    }
    // Stands outside the fade test, so the way to the mushrooms opens even when there is no fade
    // to replay.
    UnlockShortcut(ShortcutType::ForestMushroom, true, true);
}

void StoryTrigger_ForestRaccoon::OnOutLittleFuchsia() {
    WalkActors({{C::LittleFuchsia, "Pos_08", 1.2f, 0.8f, 1}});
    StartNewFade(C::LittleFuchsia, true, 4, 1);
}

void StoryTrigger_ForestRaccoon::OnLittleFuchsiaRunOut() {
    // The sad walk names are set before the walk is ordered, so she does not start out with her
    // usual steps.
    if (Actor_Base* a = GetActorByType(C::LittleFuchsia)) a->ChangeWalkAnimationName("Sad_Walk_Left", "Sad_Walk_Right");
    WalkActors({{C::LittleFuchsia, "Pos_11", 1.8f, 0, 1}});
    ChangeCharacterAnimationSpeed(C::LittleFuchsia, 1.8f, 0);
}

void StoryTrigger_ForestRaccoon::OnShowEventUI_132() {
    // Only the pictures end this lock (their last page sends "EndEventUI_132"):
    // without them the screen stays free.
    if (!UIEventScene::instance) return;
    UIEventScene::instance->OnShowFranky();
    if (UIStory::instance) UIStory::instance->EnableUILock(true, kEventLockFade);
}

void StoryTrigger_ForestRaccoon::SetBallDepth(float depth) {
    // Replaces the extra depth instead of adding to it: -2 followed by -1 leaves -1. Without a
    // ball or a DepthMover nothing happens.
    if (DepthMover* mover = leatherBall ? leatherBall->GetComponent<DepthMover>() : nullptr)
        mover->additionalDepth = depth;
}

// --- Vezez's magic

void StoryTrigger_ForestRaccoon::OnVezezMagic() {
    ActorPlayAnimation(C::Vezez, "HandsUp", 0);
    // Three things overlap from here: the tint runs for 2 seconds, the effect starts after 1, and
    // the first item appears after 3.75.
    StartRoutine(IE_Light(changeColor, 2));
    if (vezezMagicEffect) StartRoutine(UIUtility::IE_DelayedActivate(vezezMagicEffect.get(), 1));
    StartRoutine(IE_GenerateVegies());
}

void StoryTrigger_ForestRaccoon::OnVezezMagicEnd() {
    // Fades from whatever colour the light has now. The 2-second tint should be over by then,
    // because two running IE_Light routines would both write the colour in each frame.
    StartRoutine(IE_Light(engine::Color::White(), 1));
    ActorPlayAnimation(C::Vezez, "Idle_Stop", 0);
    VezezEffectEnd();
}

engine::Routine StoryTrigger_ForestRaccoon::IE_GenerateVegies() {
    co_await engine::Wait(3);
    struct Burst {
        int count;
        float pause;
    };
    // A count of 0 is a plain pause; otherwise the pause comes before each item. That makes nine
    // items, at 3.75 and 4.5 seconds, five from 5.2 to 6.0, then 6.87 and 6.99, counted from the
    // start of the routine.
    const Burst bursts[] = {{2, 0.75f}, {0, 0.5f}, {5, 0.2f}, {0, 0.75f}, {2, 0.12f}};
    for (const Burst& b : bursts) {
        if (b.count == 0) {
            co_await engine::Wait(b.pause);
            continue;
        }
        for (int i = 0; i < b.count; ++i) {
            co_await engine::Wait(b.pause);
            GenerateMagicItem();
        }
    }
}

void StoryTrigger_ForestRaccoon::GenerateMagicItem() {
    if (listVezezMagicItem.empty()) return;
    // Wraps round to the first entry: with four templates, nine calls starting at index 0 use 0 1
    // 2 3 0 1 2 3 0.
    if (itemIndex >= static_cast<int>(listVezezMagicItem.size()) || itemIndex < 0) itemIndex = 0;
    const engine::ObjectTemplate& item = listVezezMagicItem[itemIndex++];
    engine::Object* hand = randomPosition > 0 ? vezezLeftHand.get() : vezezRightHand.get();
    // Flipping the sign makes the hands take turns. An unset template still uses up its turn, as
    // both the index and the hand have moved on before the test.
    randomPosition = -randomPosition;
    if (!item) return;  // an unset entry makes nothing
    engine::Object* copy = item.Instantiate();
    if (!copy) return;
    if (hand) copy->SetPosition(hand->position());
    if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) {
        const int x = engine::Random::Range(-100, -150);
        const int y = engine::Random::Range(200, 300);
        const int torque = engine::Random::Range(30, -30);
        body->AddForce({static_cast<float>(x), static_cast<float>(y)});
        body->AddTorque(static_cast<float>(torque));
    }
}

engine::Routine StoryTrigger_ForestRaccoon::IE_Light(engine::Color target, float duration) {
    engine::Ref<engine::Light> light = sceneLight;
    if (!light) co_return;
    // Read once, so the blend is a straight line from the starting colour: with a duration of 2,
    // half a second gives t = 0.25.
    const engine::Color from = light->color;
    float elapsed = 0;
    while (true) {
        co_await engine::NextFrame();
        // The light may have gone while the routine slept, so it is tested before each write.
        if (!light) co_return;
        elapsed += engine::Time::deltaTime();
        const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        light->color = engine::Color::Lerp(from, target, t);
        if (elapsed >= duration) co_return;
    }
}

void StoryTrigger_ForestRaccoon::VezezEffectEnd() {
    if (!vezezMagicEffect) return;
    // Only the emitters are stopped and the light below switched off; the effect object itself
    // stays active.
    for (engine::ParticleSystem* p : vezezMagicEffect->GetComponentsInChildren<engine::ParticleSystem>(true)) p->Stop(false);
    if (auto* light = vezezMagicEffect->GetComponentInChildren<engine::Light>(true)) light->object()->SetActive(false);
}

// --- the ball play

engine::Routine StoryTrigger_ForestRaccoon::IE_BallPlayStart() {
    // The pauses leave room for each throw to finish. The first takes 1 + 0.55 + 1.1 + 0.12 = 2.77
    // seconds with passCurveX at 1, and the next starts after 2.9; the third takes 2.97 against a
    // pause of 3.5. Longer throws need longer pauses.
    co_await engine::Wait(1);
    StartRoutine(IE_ThrowBall(C::Franky, C::Alain, "Pos_29", {-0.1f, -0.4f, -0.1f}, 1, 0.55f, 1.7f, 1.5f, 1.1f, 1.5f,
                              0, 0, ""));
    co_await engine::Wait(2.9f);
    WalkActors({{C::Jack, "Pos_31", 1.2f, 0.2f, 1}});
    StartRoutine(IE_ThrowBall(C::Alain, C::Jack, "Pos_30", {0.1f, -0.35f, -0.1f}, 1, 0.55f, 1.7f, 1.5f, 1.1f, 1.5f,
                              0, 0, ""));
    co_await engine::Wait(3);
    WalkActors({{C::Franky, "Pos_32", 1, 0.3f, 1}});
    StartRoutine(IE_ThrowBall(C::Jack, C::Baron, "Pos_33", {-0.1f, -0.5f, -0.1f}, 1, 0.55f, 1.7f, 1.5f, 1.3f, 1.5f,
                              0, 0, ""));
    co_await engine::Wait(3.5f);
    WalkActors({{C::Alain, "Pos_34", 1.5f, 0.2f, 1}});
    co_await engine::Wait(2);
    if (ballPlayTrigger) StartRoutine(UIUtility::IE_RendererAll(true, ballPlayTrigger.get(), 0, 1, true));
}

engine::Routine StoryTrigger_ForestRaccoon::IE_ThrowBall(CharacterType type, CharacterType catchType, std::string pos,
                                                         Vec3 offset, float startDelay, float throwDelay, float speed,
                                                         float anispeed, float duration, float yForce,
                                                         float receiveForce, float receiveDuration,
                                                         std::string receiveAction) {
    Actor_Base* thrower = GetActorByType(type);
    Actor_Base* catcher = GetActorByType(catchType);
    if (!thrower || !catcher || !leatherBall) co_return;
    // The ball hangs on the thrower during the run-up and so moves along with the walk.
    leatherBall->SetParent(thrower->object(), true);
    co_await engine::Wait(startDelay);
    MoveCharacter_Name(type, pos, speed, 0, anispeed);
    co_await engine::Wait(throwDelay);
    // Looked up afresh, because the pointer from before the two waits may no longer be valid.
    catcher = GetActorByType(catchType);
    if (!catcher || !leatherBall) co_return;
    leatherBall->SetParent(object(), true);
    // The target is fixed at the moment of release. A catcher who walks on during the flight is
    // not followed, so the offset has to allow for that.
    const Vec3 target = catcher->object()->position() + offset;
    KM_EffectSound::PlaySound(kBallSound);
    StartRoutine(IE_MoveBall(target, duration, yForce, catchType, receiveForce, receiveDuration));
    // Starts as the ball leaves, not when it arrives.
    if (!receiveAction.empty()) catcher->PlayAnimation(receiveAction);
}

engine::Routine StoryTrigger_ForestRaccoon::IE_MoveBall(Vec3 destination, float duration, float yForce,
                                                        CharacterType catchActor, float receiveForce,
                                                        float receiveDuration) {
    engine::Ref<engine::Object> ball = leatherBall;
    if (!ball) co_return;
    const Vec3 start = ball->position();
    engine::Ref<engine::Object> shadow = ball->Find(kShadow);
    const Vec3 rest = shadow ? Vec3(shadow->localPosition) : Vec3{};
    float e = 0;
    // The pace is floored: a curve at 0 would hold the ball in the air for good.
    constexpr float kMinPace = 0.05f;
    co_await engine::NextFrame();
    while (ball) {
        // The curve sets how fast flight time passes, so duration is not in real seconds: a steady
        // 0.5 turns 1 second into 2, and a steady 0, floored to 0.05, into 20.
        const float pace = duration > 0 ? passCurveX.Evaluate(e / duration) : 1.0f;
        e += engine::Time::deltaTime() * std::max(pace, kMinPace);
        const float t = duration > 0 ? e / duration : 1.0f;
        // The straight path is clamped and ends exactly at the destination. The arc is added on
        // top, so passCurveY must come back to 0 for the ball to land there.
        Vec3 p = start + (destination - start) * std::clamp(t, 0.0f, 1.0f);
        p.y += yForce * passCurveY.Evaluate(t);
        ball->SetPosition(p);
        // Only the height moves, measured from where the shadow was when the throw began.
        // passShadowCurve has to end at 0, or the next throw starts from a shifted rest.
        if (shadow) shadow->localPosition = {rest.x, rest.y + passShadowCurve.Evaluate(t), rest.z};
        if (e >= duration) {
            // The additions give every catch a small push: a force and duration of 0 still move
            // the catcher 0.15 units over 0.12 seconds, along the line of flight.
            StartRoutine(IE_ReceiveAction(catchActor, (destination - start).Normalized(), receiveForce + 0.15f,
                                          receiveDuration + 0.12f));
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine StoryTrigger_ForestRaccoon::IE_ReceiveAction(CharacterType target, Vec3 dir, float force,
                                                             float duration) {
    Actor_Base* actor = GetActorByType(target);
    if (!actor || !leatherBall) co_return;
    engine::Ref<engine::Object> catcher = actor->object();
    // Makes the ball ride along while the catcher is pushed back.
    leatherBall->SetParent(catcher.get(), true);
    KM_EffectSound::PlaySound(kBallSound);
    const Vec3 start = catcher->position();
    const Vec3 end = start + dir * force;
    float e = 0;
    co_await engine::NextFrame();
    while (catcher) {
        e += engine::Time::deltaTime();
        catcher->SetPosition(start + (end - start) * std::clamp(duration > 0 ? e / duration : 1.0f, 0.0f, 1.0f));
        if (e >= duration) {
            // Lets go of the ball at the end of the push. A new throw must not start before this,
            // or the ball would be taken from its thrower.
            if (leatherBall) leatherBall->SetParent(object(), true);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine StoryTrigger_ForestRaccoon::IE_DropBall(CharacterType type, Vec3 dir, float force, float duration,
                                                        float yForce, float delay) {
    co_await engine::Wait(delay);
    // The type only has to exist; the ball falls from wherever it is at that moment, not from the
    // actor.
    if (!GetActorByType(type) || !leatherBall) co_return;
    engine::Ref<engine::Object> ball = leatherBall;
    KM_EffectSound::PlaySound(kDropSound);
    const Vec3 start = ball->position();
    // The direction is used as given, without being normalised: {-1, -0.5, 0} with force 1 ends
    // one unit to the left and half a unit down.
    const Vec3 end = start + dir * force;
    float e = 0;
    co_await engine::NextFrame();
    while (ball) {
        e += engine::Time::deltaTime();
        const float t = duration > 0 ? e / duration : 1.0f;
        Vec3 p = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
        p.y += yForce * dropBallCurve.Evaluate(t);
        ball->SetPosition(p);
        if (e >= duration) {
            // The old parent is kept during the fall, which does no harm to the path because the
            // position is set anew in every frame.
            ball->SetParent(object(), true);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine StoryTrigger_ForestRaccoon::IE_PickUPBall(CharacterType type, std::string movePos, float speed,
                                                          float anispeed, float pickDelay, Vec3 offset) {
    MoveCharacter_Name(type, movePos, speed, 0, anispeed);
    co_await engine::Wait(pickDelay);
    if (!leatherBall) co_return;
    StartRoutine(UIUtility::IE_RendererAll(false, leatherBall.get(), 0, 0.5f, false));
    // Slightly longer than the 0.5 given to the hiding, so the ball is out of sight when it jumps
    // to the actor.
    co_await engine::Wait(0.6f);
    if (!leatherBall) co_return;
    StartRoutine(UIUtility::IE_RendererAll(true, leatherBall.get(), 0, 0.5f, false));
    // If the actor is gone, the ball comes back into view where it lay. It is not attached here;
    // the next IE_ThrowBall does that.
    if (Actor_Base* actor = GetActorByType(type)) leatherBall->SetPosition(actor->object()->position() + offset);
}

void StoryTrigger_ForestRaccoon::PlaceBallPlayers() {
    // Called by both fade routines below while the screen is dark, since everyone jumps to a new
    // place at once.
    PlaceActors({{C::Voza, "Pos_35", ""},
                 {C::Vezez, "Pos_36", ""},
                 {C::Franky, "Pos_37", ""},
                 {C::Jack, "Pos_38", ""},
                 {C::Alain, "Pos_39", ""},
                 {C::Baron, "Pos_40", ""},
                 {C::Micheal, "Pos_41", ""}});
    engine::Object* spot = FindAnchor("Pos_42");
    if (leatherBall && spot) leatherBall->SetPosition(spot->position());
}

engine::Routine StoryTrigger_ForestRaccoon::IE_PlayPosition() {
    co_await engine::Wait(0.5f);
    FadeScreen(true, 1.5f, 0);
    // Half a second longer than the fade, so the jump is not seen.
    co_await engine::Wait(2);
    PlaceBallPlayers();
    FadeScreen(false, 1.5f, 0);
}

engine::Routine StoryTrigger_ForestRaccoon::IE_BallGameEnd() {
    co_await engine::Wait(0.5f);
    FadeScreen(true, 2, 0);
    co_await engine::Wait(3);
    PlaceBallPlayers();
    // Voza may still be in the "Cast_Right" pose from Baron's throw.
    ActorPlayAnimation(C::Voza, "Idle_Stop", 0);
    // Only the object is switched off; CheckQuest_151 turns it on again at the next start if the
    // quest is still in progress.
    if (leatherBall) leatherBall->SetActive(false);
    FadeScreen(false, 2, 0);
}

engine::Routine StoryTrigger_ForestRaccoon::IE_BallPlayStartPosition() { co_await engine::Wait(0); }
