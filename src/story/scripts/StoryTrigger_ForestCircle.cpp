/*
 * Plays the rebirth scene in the forest circle: a one-time start requests the story, and codes
 * then move the cast, reveal triggers and run the magic. Codes builds some handlers from two small
 * factories, one that reveals an object after a delay and one that activates it at once. Delayed
 * steps run as routines, so their handlers don't block and several can overlap.
 */
#include "story/scripts/StoryTrigger_ForestCircle.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "screens/UIUtility.h"
#include "world/Actor_Base.h"
#include "world/Effect_DaisyRebirth.h"

ENGINE_COMPONENT(StoryTrigger_ForestCircle);

namespace {

using C = CharacterType;

constexpr int kRebirthStory = 111201;
constexpr const char* kBread = "Food_Bread";
constexpr const char* kJumpCurve = "CharJump";
constexpr float kFadeIn = 0.5f;
constexpr float kBlinkDelay = 4.0f;

}  // namespace

void StoryTrigger_ForestCircle::Describe(engine::Fields& f) {
    using S = StoryTrigger_ForestCircle;
    f("effect_DaisyRebirth", &S::effect_DaisyRebirth);
    f("teleportEffect", &S::teleportEffect);
    f("trigger_Circle", &S::trigger_Circle);
    f("trigger_Tree", &S::trigger_Tree);
    f("trigger_MagicGate", &S::trigger_MagicGate);
    f("trigger_Vezez", &S::trigger_Vezez);
    f("trigger_Rebirth", &S::trigger_Rebirth);
    f("risingEffect", &S::risingEffect);
}

// After the base start, everything hangs on the once-only event: when it has been used up, no
// story is requested and Vezez isn't sent to Pos_06.
void StoryTrigger_ForestCircle::OnStart() {
    StoryTrigger_Base::OnStart();
    if (!OnceBySpecialEvent(SpecialEventType::Quest89_Rebirth)) return;
    OnShowStroy_ID(kRebirthStory, 0);
    WalkActors({{C::Vezez, "Pos_06", 2, 0, 2.5f}});
}

void StoryTrigger_ForestCircle::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_ForestCircle::Codes() const {
    using S = StoryTrigger_ForestCircle;
    // Captures a pointer to member, not the object itself. The table is static and shared by all
    // instances, so the reference must be read from `s` when the code arrives; reading it here
    // would tie the table to the first instance.
    auto show = [](engine::Ref<engine::Object> S::*trigger, float delay) {
        return [trigger, delay](S& s) { s.StartRoutine(s.IE_DelayedShowTrigger(s.*trigger, delay)); };
    };
    // Shows the object at once, without a fade; an empty reference does nothing.
    auto activate = [](engine::Ref<engine::Object> S::*object) {
        return [object](S& s) {
            if (s.*object) (s.*object)->SetActive(true);
        };
    };
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"MoveDownFuchsia", &S::OnMoveDownFuchsia},
        {"MoveFuchsaCircle", [](S& s) { s.WalkActors({{C::Fuchsia, "Pos_09", 1.5f, 0, 1.5f}}); }},
        {"MoveFuchsiaTree", [](S& s) { s.WalkActors({{C::Fuchsia, "Pos_10", 1.5f, 0, 1.5f}}); }},
        {"MoveFuchsiaGate", [](S& s) { s.WalkActors({{C::Fuchsia, "Pos_11", 1.5f, 0, 1.5f}}); }},
        {"MoveFuchsiaVezez", [](S& s) { s.WalkActors({{C::Fuchsia, "Pos_12", 1.5f, 0, 1.5f}}); }},
        {"MoveAll", &S::OnMoveAll},
        {"MoveAllDaisy",
         [](S& s) {
             s.WalkActors({{C::Voza, "Pos_16", 1.5f, 0, 1.5f},
                           {C::Vezez, "Pos_17", 1.5f, 0.25f, 1.5f},
                           {C::Fuchsia, "Pos_18", 2, 0.5f, 2}});
         }},
        {"SitDownVezezVoza", [](S& s) { s.StartRoutine(s.IE_SitDownVezezVoza()); }},
        {"JumpFuchsia",
         [](S& s) {
             Actor_Base* fuchsia = s.GetActorByType(C::Fuchsia);
             if (fuchsia && fuchsia->object()->activeInHierarchy()) fuchsia->JumpCharacter(kJumpCurve);
         }},
        {"HandsUpFuchsia", [](S& s) { s.ActorPlayAnimation(C::Fuchsia, "Spell_Start", 0); }},
        {"HansDownFuchsia", [](S& s) { s.ActorPlayAnimation(C::Fuchsia, "Idle_Stop", 0); }},
        {"ShowCircleTrigger", show(&S::trigger_Circle, 15)},
        {"ShowTreeTrigger", show(&S::trigger_Tree, 10)},
        {"ShowGateTrigger", show(&S::trigger_MagicGate, 7.5f)},
        {"ShowVezezTrigger", show(&S::trigger_Vezez, 5)},
        {"ShowRebirthTrigger", activate(&S::trigger_Rebirth)},
        {"ShowRisingEffect", activate(&S::risingEffect)},
        {"ShowFood",
         [](S& s) { s.StartRoutine(UIUtility::IE_RendererAll(true, s.FindAnchor(kBread), 0, kFadeIn, true)); }},
        {"BrightFloor",
         [](S& s) {
             if (s.effect_DaisyRebirth) s.effect_DaisyRebirth->OnBrightFloor(0);
         }},
        {"ActiveMagic", &S::OnActiveMagic},
    });
    return table;
}

const StoryNeeds& StoryTrigger_ForestCircle::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Pos_02 is left out because no step here uses it; the range then adds Pos_03 to Pos_18.
        n.anchors = {"Pos_01"};
        for (const std::string& a : StoryAnchors("Pos_{0:00}", 3, 18)) n.anchors.push_back(a);
        n.anchors.push_back(kBread);
        n.characters = {C::Voza, C::Vezez, C::Fuchsia};
        n.states = {{C::Fuchsia, "Spell_Start", ""}, {C::Fuchsia, "Idle_Stop", ""}, {C::Voza, "Sit_Down", ""},
                    {C::Vezez, "Sit_Down", ""}};
        n.curves = {kJumpCurve};
        return n;
    }();
    return needs;
}

// Fuchsia is placed at Pos_03 before the walk is requested, so that the way to Pos_01 starts
// there.
void StoryTrigger_ForestCircle::OnMoveDownFuchsia() {
    if (teleportEffect) teleportEffect->SetActive(true);
    AppearCharacter(C::Fuchsia, 1);
    PlaceActors({{C::Fuchsia, "Pos_03", ""}});
    WalkActors({{C::Fuchsia, "Pos_01", 2.5f, 1.5f, 2.5f}});
}

// IE_SitDownVezezVoza may have seated Vezez and Voza, so they stand up before they are sent
// walking. Fuchsia is never seated in this class and needs no such step.
void StoryTrigger_ForestCircle::OnMoveAll() {
    StandUpActor(C::Vezez);
    StandUpActor(C::Voza);
    WalkActors({{C::Voza, "Pos_13", 1.5f, 0, 1.5f}, {C::Vezez, "Pos_14", 1.5f, 0.25f, 1.5f}, {C::Fuchsia, "Pos_15", 2, 0.5f, 2}});
}

// The save and the floor effect are independent; if one is absent the other still runs.
void StoryTrigger_ForestCircle::OnActiveMagic() {
    if (GameSaveData::instance) GameSaveData::instance->OnForestRest();
    if (effect_DaisyRebirth) effect_DaisyRebirth->OnBlinkFloorEffect(kBlinkDelay);
}

// The reference is copied into the routine and tested only after the wait, since the object may go
// meanwhile. ShowTreeTrigger, for example, waits 10 seconds and then starts the reveal with a fade
// of 0.5.
engine::Routine StoryTrigger_ForestCircle::IE_DelayedShowTrigger(engine::Ref<engine::Object> trigger, float delay) {
    co_await engine::Wait(delay);
    if (trigger) StartRoutine(UIUtility::IE_RendererAll(true, trigger.get(), 0, kFadeIn, true));
}

// Runs on fixed times and doesn't check that the walks have ended: Vezez is told to sit after 1
// second, Voza after 2.2. Changing the walks or moving their anchors means checking these waits
// again.
engine::Routine StoryTrigger_ForestCircle::IE_SitDownVezezVoza() {
    WalkActors({{C::Vezez, "Pos_04", 1.2f, 0, 1}, {C::Voza, "Pos_05", 1.2f, 0.5f, 1}});
    co_await engine::Wait(1);
    SitDownActor(C::Vezez, "Pos_07", false, "Sit_Down");
    co_await engine::Wait(1.2f);
    SitDownActor(C::Voza, "Pos_08", true, "Sit_Down");
}
