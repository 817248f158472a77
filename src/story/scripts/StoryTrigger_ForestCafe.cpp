/*
 * Decides at scene start who stands before the cafe and which story plays, then answers the codes
 * that follow. Several checks set Jose, so their order settles whether Jose ends up visible. Two
 * codes lead to longer sequences: the title show, which locks the screen and changes scene from a
 * callback, and Joy's exit, which swaps actors behind a screen fade.
 */
#include "story/scripts/StoryTrigger_ForestCafe.h"

#include <utility>

#include "engine/scene/Object.h"
#include "screens/UIGameHUD.h"
#include "story/UIStory.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(StoryTrigger_ForestCafe);

namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr float kTitleLockFade = 0.75f;
constexpr const char* kRideWalk = "VezezRide_WalkLeft";
constexpr const char* kRideStop = "VezezRide_Stop";

}  // namespace

void StoryTrigger_ForestCafe::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckTutorial();
    CheckQuest_07();
    CheckQuest_11();
    CheckQuest_46();
    CheckQuest_107();
    CheckQuest_135();
    CheckQuest_140();
    CheckQuest_150();
    Check_Festival();
}

void StoryTrigger_ForestCafe::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_ForestCafe::Codes() const {
    using S = StoryTrigger_ForestCafe;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"CafeEnter", [](S& s) { s.UnlockShortcut(ShortcutType::CafeRoom, true, true); }},
        {"ShowGameTitle", &S::OnShowGameTitle},
        {"VozaVezezMove", [](S& s) { s.WalkActors({{C::Voza, "Pos_06", 1.5f, 0, 1.5f}, {C::Vezez, "Pos_07", 1.5f, 0.3f, 1.5f}}); }},
        {"VozaVezezJoseMove",
         [](S& s) {
             s.WalkActors({{C::Jose, "Pos_10", 1.3f, 0, 1.3f},
                           {C::Voza, "Pos_10", 1.3f, 0.5f, 1.3f},
                           {C::Vezez, "Pos_10", 1.3f, 1, 1.3f}});
         }},
        {"JoyDisapear", [](S& s) { s.StartRoutine(s.IE_DisapearJoy()); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_ForestCafe::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 10);
        n.characters = {C::Voza, C::Vezez, C::Jose, C::LittleFuchsia, C::Franky, C::Joy};
        n.states = {{C::Joy, kRideWalk, ""}, {C::Joy, kRideStop, ""}};
        return n;
    }();
    return needs;
}

// --- start rules

void StoryTrigger_ForestCafe::CheckTutorial() {
    if (OnceByQuestMarker(1, "@ForestCafe")) OnShowStroy_ID(100401, 2);
}

void StoryTrigger_ForestCafe::CheckQuest_07() {
    if (OnceByQuestMarker(7, "@ForestCafe")) OnShowStroy_ID(102201, 2.5f);
}

// Gives the first ruling on Jose: outside the one introduction, Jose is hidden. CheckQuest_150 and
// Check_Festival may overrule this, so it can't move below them.
void StoryTrigger_ForestCafe::CheckQuest_11() {
    if (!IsQuestClear(11) || !OnceBySpecialEvent(F::Tutorial_ForestCafeIntro)) {
        ShowActors({C::Jose}, false);
        return;
    }
    PlaceActors({{C::Jose, "Pos_01", ""}, {C::Voza, "Pos_02", ""}, {C::Vezez, "Pos_03", ""}});
    OnShowStroy_ID(102800, 1);
    ShowActors({C::Jose}, true);
}

void StoryTrigger_ForestCafe::CheckQuest_46() {
    if (!IsQuestProgress(46)) {
        ShowActors({C::LittleFuchsia}, false);
        return;
    }
    ShowActors({C::LittleFuchsia}, true);
    WalkActors({{C::LittleFuchsia, "Pos_04", 1.2f, 0, 1}});
}

void StoryTrigger_ForestCafe::CheckQuest_107() {
    if (!IsQuestOpen(107)) {
        ShowActors({C::Franky}, false);
        return;
    }
    ShowActors({C::Franky}, true);
    PlaceActors({{C::Franky, "Pos_05", ""}});
}

// Joy takes Vezez's place on screen here, using the ride animations. The JoyDisapear code brings
// Vezez back through IE_DisapearJoy.
void StoryTrigger_ForestCafe::CheckQuest_135() {
    if (!IsQuestClear(135) || !OnceBySpecialEvent(F::Quest135_JoyHome)) {
        ShowActors({C::Joy}, false);
        return;
    }
    ShowActors({C::Joy}, true);
    ShowActors({C::Vezez}, false);
    if (Actor_Base* joy = GetActorByType(C::Joy)) {
        // Set before WalkActors so that the walk already has the ride states. One state fills both
        // walk slots, as Needs lists a single ride walk.
        joy->ChangeWalkAnimationName(kRideWalk, kRideWalk);
        joy->ChangeStopAnimationName(kRideStop);
    }
    WalkActors({{C::Joy, "Pos_08", 1.3f, 0, 1.3f}});
    OnShowStroy_ID(116640, 0);
}

void StoryTrigger_ForestCafe::CheckQuest_140() {
    if (festivalDeco) festivalDeco->SetActive(IsFestivalDecoTime());
}

// While 150 is on offer Jose gets Pos_09 whatever CheckQuest_11 decided. When it is neither on
// offer nor cleared, no branch runs and that earlier decision stands.
void StoryTrigger_ForestCafe::CheckQuest_150() {
    if (IsQuestOnOffer(150))
        ActiveActor(C::Jose, true, false, "Pos_09");
    else if (IsQuestClear(150))
        ShowActors({C::Jose}, false);
}

// Last, so that a festival day hides Jose even when quest 150 is on offer.
void StoryTrigger_ForestCafe::Check_Festival() {
    if (IsFestivalDay()) ShowActors({C::Jose}, false);
}

// --- codes

void StoryTrigger_ForestCafe::OnShowGameTitle() {
    // Only the HUD's show ends the lock: without it the screen stays free.
    if (!UIGameHUD::instance) return;
    if (UIStory::instance) UIStory::instance->EnableUILock(true, kTitleLockFade);
    // The callback may run after this object has gone with its scene; the captured reference is
    // tested then, and no scene change is asked for if it is empty.
    engine::Ref<StoryTrigger_ForestCafe> self(this);
    UIGameHUD::instance->OnShowGameTitle([self] {
        if (self) self->OnEndShowGameTitle();
    });
}

void StoryTrigger_ForestCafe::OnEndShowGameTitle() { ChangeScene(SceneType::CafeRoom, 0.5f, 1.5f); }

// The second wait equals the fade's 1.5 seconds, so the swap happens once the screen is covered:
// fade from 0.5, swap at 2, clear again by 3. Vezez appears at Pos_08, the anchor Joy walked to. A
// longer fade needs an equally longer wait, or the swap would show.
engine::Routine StoryTrigger_ForestCafe::IE_DisapearJoy() {
    co_await engine::Wait(0.5f);
    FadeScreen(true, 1.5f, 0);
    co_await engine::Wait(1.5f);
    ShowActors({C::Vezez}, true);
    ShowActors({C::Joy}, false);
    PlaceActors({{C::Vezez, "Pos_08", ""}});
    FadeScreen(false, 1, 0);
}
