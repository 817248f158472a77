/*
 * Sets up Daisy's house from quest progress and one-time events, then runs the arrivals and poses
 * the dialogues ask for by code. The start rules run from the oldest quest to the newest, and each
 * works on what the earlier ones left, so a later rule can seat, show or hide someone an earlier
 * one placed. One-time events pick the dialogue for a visit and make the next visit fall through
 * to the following stage. The stage pieces for bed, seat and heroes are shared by the rules, and
 * the seat also by a code.
 */
#include "story/scripts/StoryTrigger_RabbitHome.h"

#include <utility>

#include "core/KM_EffectSound.h"
#include "engine/scene/Registry.h"
#include "story/UICharacter.h"

ENGINE_COMPONENT(StoryTrigger_RabbitHome);

namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr const char* kBed = "Pos_01";
constexpr const char* kSeat = "Pos_07";
constexpr const char* kDoor = "Pos_05";
constexpr const char* kDoorSound = "Door";
constexpr int kRebirthStory = 111401;
constexpr int kAwakeStory = 111712;
constexpr int kRememberStory = 111920;
constexpr int kFuchsiaComingStory = 111930;
constexpr int kBasketStory = 112230;
constexpr int kPastEndStory = 112240;
// Black from 1 s to 2.25 s, the arrivals at 2.5 s, clearing from 3.7 s to 4.7 s.
constexpr BlackoutTiming kArrival{1.0f, 1.25f, 1.5f, 1.0f, 1.2f};
constexpr float kEdwardWalkDelay = 2.0f;

}  // namespace

void StoryTrigger_RabbitHome::OnStart() {
    StoryTrigger_Base::OnStart();
    // Two of these may each ask for a dialogue in one start (89 with 92, 94
    // and 97 on their second visits): the director plays them in turn.
    CheckQuest_89();
    // These rules rely on running after CheckQuest_89: it hides Fuchsia and Franky on later
    // visits, and CheckQuest97 shows them again for its dialogues.
    CheckQuest92();
    CheckQuest94();
    CheckQuest97();
    CheckQuest_144();
    Check_Festival();
}

void StoryTrigger_RabbitHome::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_RabbitHome::Codes() const {
    using S = StoryTrigger_RabbitHome;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"ApearFuchsia", [](S& s) { s.StartRoutine(s.IE_ApearFuchsia()); }},
        {"ApearEdward", [](S& s) { s.StartRoutine(s.IE_ApearEdward()); }},
        {"DaisyWakeUp", [](S& s) { s.SeatDaisy("Sit_Down2"); }},
        {"DaisyFeelGood", &S::OnDaisyFeelGood},
        {"RunVoza", &S::OnRunVoza},
    });
    // The table is a function static, so the returned reference stays valid after the call.
    return table;
}

const StoryNeeds& StoryTrigger_RabbitHome::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 10);
        n.characters = {C::Daisy, C::Edward, C::Vezez, C::Voza, C::Micheal, C::Jack, C::Fuchsia, C::Franky};
        n.states = {{C::Daisy, "Sleep", ""}, {C::Daisy, "Sit_Down", ""}, {C::Daisy, "Sit_Down2", ""}};
        n.characterChildren = {{C::Daisy, "Shadow", ""}, {C::Daisy, "Shadow_Sleep", ""}, {C::Daisy, "Shadow_Sit", ""}};
        n.sounds = {kDoorSound};
        return n;
    }();
    return needs;
}

// --- stage pieces

void StoryTrigger_RabbitHome::PutDaisyToBed() {
    PlaceActors({{C::Daisy, kBed, "Sleep"}});
    SwitchShadow(C::Daisy, "Shadow", "Shadow_Sleep");
}

void StoryTrigger_RabbitHome::SeatDaisy(const std::string& state) {
    SitDownActor(C::Daisy, kSeat, false, state);
    SwitchShadow(C::Daisy, "Shadow_Sleep", "Shadow_Sit");
}

void StoryTrigger_RabbitHome::PlaceHeroesAtDaisy(bool withEdward) {
    // Edward is optional because CheckQuest97 uses the same places for Vezez and Voza in a scene
    // where he is hidden.
    if (withEdward) PlaceActors({{C::Edward, "Pos_02", ""}});
    PlaceActors({{C::Vezez, "Pos_03", ""}, {C::Voza, "Pos_04", ""}});
}

void StoryTrigger_RabbitHome::KeepQuestMarksOff() {
    if (UICharacter::instance) UICharacter::instance->ShutDownNpcMark(true);
}

// --- start rules

void StoryTrigger_RabbitHome::CheckQuest_89() {
    // Until quest 89 is clear the house stands without these five, and no later step of this rule
    // may run.
    if (!IsQuestClear(89)) {
        ShowActors({C::Micheal, C::Jack, C::Fuchsia, C::Franky, C::Daisy}, false);
        return;
    }
    if (IsClearSpecialEvent(F::Quest89_RabbitHome)) {
        ShowActors({C::Micheal, C::Jack, C::Fuchsia, C::Franky}, false);
    } else {
        // Marked as done when the dialogue is requested, so the next start takes the branch above
        // and does not play it again.
        ClearSpecialEvent(F::Quest89_RabbitHome);
        PutDaisyToBed();
        PlaceHeroesAtDaisy(true);
        OnShowStroy_ID(kRebirthStory, 0);
        KeepQuestMarksOff();
    }
    // Keeps Daisy in bed on repeat visits too. Once quest 92 is clear this is skipped and
    // CheckQuest92 seats her instead.
    if (!IsQuestClear(92)) PutDaisyToBed();
}

void StoryTrigger_RabbitHome::CheckQuest92() {
    if (!IsQuestClear(92)) return;
    if (OnceBySpecialEvent(F::Quest92_RabbitHome)) {
        // The waking dialogue starts in "Sit_Down2"; the code "DaisyFeelGood" changes her to
        // "Sit_Down", the state that later visits use from the start.
        SeatDaisy("Sit_Down2");
        OnShowStroy_ID(kAwakeStory, 0);
    } else {
        SeatDaisy("Sit_Down");
    }
}

void StoryTrigger_RabbitHome::CheckQuest94() {
    if (!IsQuestClear(94)) return;
    // At most one dialogue per start: the first visit after quest 94 takes this branch, the second
    // takes the next one, and from the third on this rule does nothing.
    if (OnceBySpecialEvent(F::Quest94_DaisyRemember)) {
        OnShowStroy_ID(kRememberStory, 0);
    } else if (OnceBySpecialEvent(F::Quest94_FuchsiaCome)) {
        PlaceHeroesAtDaisy(true);
        OnShowStroy_ID(kFuchsiaComingStory, 0);
        KeepQuestMarksOff();
    }
}

void StoryTrigger_RabbitHome::CheckQuest97() {
    if (!IsQuestClear(97)) return;
    if (OnceBySpecialEvent(F::Quest97_BerryBasket)) {
        OnShowStroy_ID(kBasketStory, 0);
    } else if (OnceBySpecialEvent(F::Quest97_PastEnd)) {
        OnShowStroy_ID(kPastEndStory, 0);
    } else {
        // From the third visit after quest 97 both events are used up: Daisy, seated by
        // CheckQuest92 just before, is hidden, and the return skips the staging below.
        ShowActors({C::Daisy}, false);
        return;
    }
    // Staging common to both dialogues above. Edward is hidden explicitly because CheckQuest94 may
    // have placed him in this same start.
    PlaceHeroesAtDaisy(false);
    ShowActors({C::Edward}, false);
    ShowActors({C::Fuchsia, C::Franky}, true);
}

void StoryTrigger_RabbitHome::CheckQuest_144() {
    // Runs after the quest rules, so Edward is hidden even if one of them has just placed him.
    if (IsQuestOnOffer(144)) ShowActors({C::Edward}, false);
}

void StoryTrigger_RabbitHome::Check_Festival() {
    if (IsFestivalDay()) ShowActors({C::Edward}, false);
}

// --- codes

void StoryTrigger_RabbitHome::OnDaisyFeelGood() { ActorPlayAnimation(C::Daisy, "Sit_Down", 0); }

void StoryTrigger_RabbitHome::OnRunVoza() { WalkActors({{C::Voza, "Pos_10", 1.5f, 0.3f, 1.5f}}); }

engine::Routine StoryTrigger_RabbitHome::IE_ApearFuchsia() {
    // Not a coroutine itself: it passes on the routine of IE_Blackout, which runs the lambda while
    // the screen is black, so the heroes' jump to their new places is not seen. The lambda holds
    // this object by pointer.
    return IE_Blackout(kArrival, [this] {
        ShowActors({C::Fuchsia, C::Franky}, true);
        PlaceActors({{C::Vezez, "Pos_08", ""}, {C::Voza, "Pos_09", ""}});
    });
}

engine::Routine StoryTrigger_RabbitHome::IE_ApearEdward() {
    // Placed before he is activated, so that he first shows at the door and not where he stood
    // before. The walk follows 2 s after the door sound.
    PlaceActors({{C::Edward, kDoor, ""}});
    ActiveActor(C::Edward, true, true, "");
    KM_EffectSound::PlaySound(kDoorSound);
    co_await engine::Wait(kEdwardWalkDelay);
    WalkActors({{C::Edward, "Pos_06", 1.2f}});
}
