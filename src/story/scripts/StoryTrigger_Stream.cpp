/*
 * Sets up the stream at scene start from the state of the quests, then answers story codes with
 * walks, a jump or a routine under a dark screen. The quest rules run in number order and share
 * the same actors, so a later one can undo an earlier one: quest 139 hides heroes that quest 84
 * may have seated, and the festival rule, last of all, hides Jean. Props are scene anchors
 * switched on by name through ShowProp, and Needs has to list those names.
 */
#include "story/scripts/StoryTrigger_Stream.h"

#include <utility>

#include "core/GameLoader.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(StoryTrigger_Stream);

namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr const char* kSit = "Sit_Down";
constexpr const char* kJump = "CharJump";
constexpr const char* kEnterLeft = "Order_EnterLeft";
const engine::Color kCampFireLight{0.75f, 0.75f, 0.75f, 1};

// The fade starts at once and is full at 1.25 s; the change follows at 1.3 s, just inside the
// black.
constexpr BlackoutTiming kEatingBlackout{0, 1.25f, 1.3f, 1.0f, 0.2f};

}  // namespace

void StoryTrigger_Stream::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest_69();
    CheckQuest_84();
    CheckQuest_117();
    CheckQuest_129();
    CheckQuest_139();
    CheckQuest_140();
    Check_Festival();
}

void StoryTrigger_Stream::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

void StoryTrigger_Stream::ShowProp(const char* name) {
    if (engine::Object* prop = FindAnchor(name)) prop->SetActive(true);
}

// Shared by the quest 84 opening and the "StartEating" blackout. Only the two heroes lose their
// movement; Jean is merely seated.
void StoryTrigger_Stream::SeatPicnic() {
    SitDownActor(C::Jean, "Pos_05", false, kSit);
    SitDownActor(C::Vezez, "Pos_06", true, kSit);
    SitDownActor(C::Voza, "Pos_07", false, kSit);
    DisableActorMove(C::Voza);
    DisableActorMove(C::Vezez);
}

void StoryTrigger_Stream::CheckQuest_69() {
    // Jean is away only in the gap between the two quests: 47 cleared, 69 not yet begun.
    if (IsQuestClear(47) && !IsQuestClearOrProgress(69)) ShowActors({C::Jean}, false);
}

void StoryTrigger_Stream::CheckQuest_84() {
    // The one-time event is asked for last, so it is not spent before quest 84 is cleared.
    if (!IsQuestClear(84) || !OnceBySpecialEvent(F::Quest84_BigFish)) return;
    OnShowStroy_ID(110830, 0);
    SeatPicnic();
    ShowProp("FishSitck");
    ShowProp("Camp Fire");
    // Without a light the dialogue, seats and props above still stand; only the dimming is
    // skipped.
    if (!dirLight) return;
    // Stopped before the colour is set, as a light change still running could paint over it.
    if (GameLoader::instance) GameLoader::instance->StopChangeLightColor();
    dirLight->color = kCampFireLight;
}

void StoryTrigger_Stream::CheckQuest_117() {
    if (!IsQuestClear(116)) {
        ShowActors({C::Micheal, C::Jack}, false);
        return;
    }
    // Between quests 116 and 119 Micheal is here with the basket, and Jack too until 117 is
    // cleared. The smoked fish stays from 116 on: with 119 cleared, only it is set out.
    if (!IsQuestClear(119)) {
        ActiveActor(C::Micheal, true, false, "Pos_08");
        if (!IsQuestClear(117)) ActiveActor(C::Jack, true, false, "Pos_09");
        ShowProp("basket");
    }
    ShowProp("Smoke Fish");
}

void StoryTrigger_Stream::CheckQuest_129() {
    if (!IsQuestOnOffer(129)) return;
    SitDownActor(C::Jean, "Pos_10", false, kSit);
    ShowProp("Cheese");
}

void StoryTrigger_Stream::CheckQuest_139() {
    // Joy is shown on one visit only: quest 139 open and its start event not yet marked.
    if (!IsQuestOpen(139) || IsClearSpecialEvent(F::Quest139_Start)) {
        ShowActors({C::Joy}, false);
        return;
    }
    ShowActors({C::Joy}, true);
    // The heroes make room for Joy; IE_FadeJoyOut brings them back.
    ShowActors({C::Voza, C::Vezez}, false);
    WalkActors({{C::Joy, "Pos_13", 1.5f, 0, 1.5f}});
    // Marks the event as done rather than resetting it, so the next visit takes the branch above.
    ClearSpecialEvent(F::Quest139_Start);
    OnShowStroy_ID(117001, 0);
}

void StoryTrigger_Stream::CheckQuest_140() {
    // Decided by the decoration time alone, no quest is asked. It is set both ways, so the
    // decoration also goes away outside that time.
    if (festivalDeco) festivalDeco->SetActive(IsFestivalDecoTime());
}

void StoryTrigger_Stream::Check_Festival() {
    if (IsFestivalDay()) ShowActors({C::Jean}, false);
}

const StoryCodeTable& StoryTrigger_Stream::Codes() const {
    using S = StoryTrigger_Stream;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"JeanFindBread", [](S& s) { s.WalkActors({{C::Jean, "Pos_03", 1.5f}, {C::Jean, "Pos_04", 1.5f, 2}}); }},
        {"VozaVezezMove", [](S& s) { s.WalkActors({{C::Voza, "Pos_01", 1.2f}, {C::Vezez, "Pos_02", 1.2f, 0.5f}}); }},
        {"VozaVezezMove2", [](S& s) { s.WalkActors({{C::Voza, "Pos_11", 1.5f}, {C::Vezez, "Pos_12", 1.5f, 0.3f}}); }},
        {"AddSpcialValue_139_Pastel", [](S& s) { s.ClearSpecialEvent(F::Quest139_Pastel); }},
        {"JumpJean", &S::OnJumpJean},
        {"FadeJoyOut", [](S& s) { s.StartRoutine(s.IE_FadeJoyOut()); }},
        {"StartEating", [](S& s) { s.StartRoutine(s.IE_StartEating()); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Stream::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 13);
        n.anchors.insert(n.anchors.end(), {"basket", "Smoke Fish", "FishSitck", "Camp Fire", "Cheese", "EatFood"});
        n.characters = {C::Vezez, C::Voza, C::Jean, C::Micheal, C::Jack, C::Joy};
        n.states = {{C::Jean, kSit}, {C::Vezez, kSit}, {C::Voza, kSit}};
        // The entry order that IE_FadeJoyOut gives both heroes is a child of each character, not a
        // scene anchor.
        n.characterChildren = {{C::Vezez, kEnterLeft}, {C::Voza, kEnterLeft}};
        n.curves = {kJump};
        return n;
    }();
    return needs;
}

void StoryTrigger_Stream::OnJumpJean() {
    if (Actor_Base* jean = GetActorByType(C::Jean)) jean->JumpCharacter(kJump);
}

engine::Routine StoryTrigger_Stream::IE_FadeJoyOut() {
    FadeScreen(true, 1.5f, 1.0f);
    // The fade's two times add up to 2.5 s, so at 3 s the screen is already black and Joy can
    // vanish unseen.
    co_await engine::Wait(3.0f);
    ShowActors({C::Joy}, false);
    FadeScreen(false, 1.5f, 0.2f);
    co_await engine::Wait(0.5f);
    // The heroes are shown before they get their entry order, half a second after the screen was
    // told to clear, so their walk in can be seen.
    ShowActors({C::Voza, C::Vezez}, true);
    SetActionOrder(C::Vezez, kEnterLeft);
    SetActionOrder(C::Voza, kEnterLeft);
}

engine::Routine StoryTrigger_Stream::IE_StartEating() {
    return IE_Blackout(kEatingBlackout, [this] {
        SeatPicnic();
        ShowProp("EatFood");
    });
}
