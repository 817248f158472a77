/*
 * Runs the festival evening as a set of steps set off by story codes. OnStart clears the old
 * dinner flags, sends the first guests in and starts the arrival story; after that each code walks
 * actors, fades in a dish or tap zone, or starts a timed routine. The dinner is the one part with
 * memory: three taps set saved flags, and CheckDinnerTrigger ends the meal when all are present.
 * The light and firework routines share no state and don't wait for one another, so their order
 * comes from the codes.
 */
#include "story/scripts/StoryTrigger_ForestFestival.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "screens/UIGameHUD.h"
#include "screens/UISceneChange.h"
#include "screens/UIUtility.h"
#include "story/UICharacter.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(StoryTrigger_ForestFestival);

namespace {
using C = CharacterType;
using F = SpecialEventType;
constexpr int kArrivalStory = 119101;
constexpr int kDinnerEndStory = 119501;
constexpr int kRehearsalStory = 119718;
// Used for the blend to dark and also as the wait after it in IE_TestFireWork, so changing it
// keeps the two in step.
constexpr float kLightSeconds = 1.5f;
constexpr float kLightRise = 0.75f;
// Shorter than kLightRise, so neighbouring lights overlap: with starts at 0, 0.3 and 0.6 seconds,
// the third begins before the first is done at 0.75.
constexpr float kLightGap = 0.3f;
constexpr float kSmallLightFade = 2;
constexpr float kSmallLightGap = 0.15f;
}  // namespace

void StoryTrigger_ForestFestival::Describe(engine::Fields& f) {
    using S = StoryTrigger_ForestFestival;
    // The tap zones and dishes bound here may be left empty: FadeIn and the direct uses test them
    // first.
    f("listDinnerTrigger", &S::listDinnerTrigger);
    f("dinnerTrigger04", &S::dinnerTrigger04);
    f("dinnerTrigger05", &S::dinnerTrigger05);
    f("alainFood", &S::alainFood);
    f("daisyFood", &S::daisyFood);
    f("vozaFood", &S::vozaFood);
    f("anneFood", &S::anneFood);
    f("cocoFood", &S::cocoFood);
    f("viviFood", &S::viviFood);
    f("baronFood", &S::baronFood);
    f("yoyoFood", &S::yoyoFood);
    f("joseFood", &S::joseFood);
    f("dirLight", &S::dirLight);
    f("lightDarkColor", &S::lightDarkColor);
    f("lightDeco", &S::lightDeco);
    f("smallLightDeco", &S::smallLightDeco);
    f("targetBloomEffect", &S::targetBloomEffect);
    f("vezezMagicEffect", &S::vezezMagicEffect);
    f("fuchsiaMagicEffect", &S::fuchsiaMagicEffect);
    f("daisyMagicEffect", &S::daisyMagicEffect);
}

void StoryTrigger_ForestFestival::OnStart() {
    StoryTrigger_Base::OnStart();
    DaisyEnterScene();
}

void StoryTrigger_ForestFestival::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_ForestFestival::Codes() const {
    using S = StoryTrigger_ForestFestival;
    // Makes the action for one dish. It captures the member pointer by value, so the entry
    // outlives this local helper and reads the reference from the trigger it is given when the
    // code arrives.
    auto food = [](engine::Ref<engine::Object> S::* dish) {
        return [dish](S& s) { s.FadeIn((s.*dish).get()); };
    };
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"MoveToTable",
         [](S& s) {
             s.WalkActors({{C::Anne, "Pos_06", 1.2f, 0.5f, 1.2f},
                           {C::Ruby, "Pos_07", 1.2f, 0, 1.2f},
                           {C::Daisy, "Pos_08", 1.2f, 1.2f, 1.2f},
                           {C::Fuchsia, "Pos_09", 1.2f, 0.5f, 1.2f},
                           {C::Jose, "Pos_10", 1.2f, 3, 1.2f}});
         }},
        {"JoseMove01",
         [](S& s) {
             s.WalkActors({{C::Jose, "Pos_05", 1.2f}, {C::Jean, "Pos_11", 1.2f, 1}, {C::Coco, "Pos_12", 1.2f, 1.8f}});
         }},
        {"MoveJoseVoza", [](S& s) { s.WalkActors({{C::Jose, "Pos_13", 1.2f}}); }},
        {"MoveJoseAnne", [](S& s) { s.WalkActors({{C::Jose, "Pos_14", 1.2f}}); }},
        {"MoveJoseCoco", [](S& s) { s.WalkActors({{C::Jose, "Pos_15", 1.2f}}); }},
        {"MoveAlain01", &S::OnMoveAlain01},
        {"MoveAlain03", [](S& s) { s.WalkActors({{C::Alain, "Pos_18", 1.2f}}); }},
        {"MoveAlain04", [](S& s) { s.WalkActors({{C::Alain, "Pos_19", 1.2f}}); }},
        {"VezezMoveToDaisy", [](S& s) { s.WalkActors({{C::Vezez_Npc, "Pos_22", 1.4f, 2, 1.4f}}); }},
        {"ShowDinnerTrigger",
         [](S& s) {
             // Empty entries in the list are skipped by FadeIn, and the fades run side by side.
             for (const engine::Ref<engine::Object>& trigger : s.listDinnerTrigger) s.FadeIn(trigger.get());
         }},
        {"ShowDinnerTrigger_04", [](S& s) { s.FadeIn(s.dinnerTrigger04.get()); }},
        // The numbering as the dinner's taps send it: the fourth tap reveals the fifth zone.
        {"DinnerTrigger_04", [](S& s) { s.FadeIn(s.dinnerTrigger05.get()); }},
        {"DinnerTrigger_01", [](S& s) { s.OnDinnerTrigger(F::Festival_Dinner_01); }},
        {"DinnerTrigger_02", [](S& s) { s.OnDinnerTrigger(F::Festival_Dinner_02); }},
        {"DinnerTrigger_03", [](S& s) { s.OnDinnerTrigger(F::Festival_Dinner_03); }},
        {"ShowJoseFood", food(&S::joseFood)},
        {"ShowBaronFood", food(&S::baronFood)},
        {"ShowYoyoFood", food(&S::yoyoFood)},
        {"ShowVozaFood", food(&S::vozaFood)},
        {"ShowCocoFood", food(&S::cocoFood)},
        {"ShowViviFood", food(&S::viviFood)},
        {"ShowAnneFood", food(&S::anneFood)},
        {"JoseAlainSitDown", [](S& s) { s.StartRoutine(s.IE_JoseAlainSitDown()); }},
        {"LightGoesToDark", [](S& s) { s.BlendLight(s.dirLight.get(), s.lightDarkColor, 0, kLightSeconds); }},
        {"EveryoneLightUp", [](S& s) { s.StartRoutine(s.IE_LightUp()); }},
        {"SmallLightUp", [](S& s) { s.StartRoutine(s.IE_SmallLightUp()); }},
        {"StartFireWork", [](S& s) { s.StartRoutine(s.IE_StartFireWork(0)); }},
        {"ShowSceneUI",
         [](S&) {
             if (UISceneChange::instance) UISceneChange::instance->OnShowUI(SceneType::GardenEnding, 4);
         }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_ForestFestival::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Yields "Pos_01" to "Pos_25". The three states below are the gestures of
        // IE_StartFireWork; a new gesture there needs an entry here.
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 25);
        n.characters = {C::Anne, C::Ruby, C::Daisy, C::Fuchsia, C::Jose, C::Jean, C::Coco, C::Alain, C::Vezez_Npc};
        n.states = {{C::Vezez_Npc, "HandsUp", ""}, {C::Fuchsia, "Spell_Start", ""}, {C::Daisy, "Spell_Type02", ""}};
        return n;
    }();
    return needs;
}

// --- the evening's start

void StoryTrigger_ForestFestival::DaisyEnterScene() {
    if (UICharacter::instance) UICharacter::instance->ShutDownNpcMark(true);
    // The HUD and the save are each checked on their own, so a missing one skips only its own step
    // and the guests still walk in.
    if (UIGameHUD* hud = UIGameHUD::instance) {
        hud->EnableMenuButton(false, 0.5f);
        hud->EnableSideMenuButton(false, 0.5f);
    }
    if (GameSaveData* save = GameSaveData::instance) {
        // The flags live in the save and would outlast a visit. If all three were still set, the
        // first dinner tap would end the meal at once.
        for (F flag : {F::Festival_Dinner_01, F::Festival_Dinner_02, F::Festival_Dinner_03})
            save->RemoveSpeicalEvent(flag);
    }
    WalkActors({{C::Anne, "Pos_01", 1.2f, 5, 1.2f},
                {C::Ruby, "Pos_02", 1.2f, 5, 1.2f},
                {C::Daisy, "Pos_03", 1.2f, 5.7f, 1.2f},
                {C::Fuchsia, "Pos_04", 1.2f, 5.5f, 1.2f}});
    OnShowStroy_ID(kArrivalStory, 0);
}

// --- the dinner

void StoryTrigger_ForestFestival::OnDinnerTrigger(SpecialEventType flag) {
    // The flag has to be set before the check, or the third tap would not count itself and the
    // dinner would need one more.
    ClearSpecialEvent(flag);
    CheckDinnerTrigger();
}

void StoryTrigger_ForestFestival::CheckDinnerTrigger() {
    // Once all three are set, a further tap would replay the end: it plays once a visit.
    if (bDinnerEnded) return;
    // The taps may come in any order and repeats do no harm. With taps 02, 01, 02, 03 the first
    // three calls return here for want of a flag, and the fourth goes on to the end.
    for (F flag : {F::Festival_Dinner_01, F::Festival_Dinner_02, F::Festival_Dinner_03})
        if (!IsClearSpecialEvent(flag)) return;
    // Set before the story starts, so a call arriving from then on already stops at the guard
    // above.
    bDinnerEnded = true;
    OnShowStroy_ID(kDinnerEndStory, 0);
    WalkActors({{C::Alain, "Pos_17", 1.2f}});
    ClearSpecialEvent(F::Festival_Dinner_End);
}

void StoryTrigger_ForestFestival::FadeIn(engine::Object* target) {
    // Starts the fade and returns without waiting. A null target is ignored, which lets callers
    // pass an unbound reference straight in.
    if (target) StartRoutine(UIUtility::IE_RendererAll(true, target, 0, 1, true));
}

void StoryTrigger_ForestFestival::OnMoveAlain01() {
    WalkActors({{C::Alain, "Pos_16", 1.2f}});
    Actor_Base* alain = GetActorByType(C::Alain);
    // Alain walks in any case, but without his dish the whole exchange is skipped, Daisy's dish
    // included.
    if (!alainFood) return;
    engine::Object* dish = alainFood.get();
    if (alain) {
        // The dish becomes Alain's child so that it travels with him. The z offset is set after
        // the parent because it is measured in Alain's space. If Alain is absent, the dish stays
        // where it is and still fades.
        dish->SetParent(alain->object(), true);
        dish->localPosition.z = -0.01f;
    }
    // Both routines get the same 10 and 0.5, so Alain's dish goes out as Daisy's comes in.
    StartRoutine(UIUtility::IE_RendererAll(false, dish, 10, 0.5f, false));
    if (daisyFood) StartRoutine(UIUtility::IE_RendererAll(true, daisyFood.get(), 10, 0.5f, true));
}

engine::Routine StoryTrigger_ForestFestival::IE_JoseAlainSitDown() {
    FadeScreen(true, 1.5f, 0);
    // Half a second more than the 1.5 given to the fade, so the dish appears and the two men are
    // seated behind it.
    co_await engine::Wait(2);
    if (joseFood) joseFood->SetActive(true);
    PlaceActors({{C::Jose, "Pos_20", ""}, {C::Alain, "Pos_21", ""}});
    FadeScreen(false, 1.5f, 0);
}

// --- the lights

engine::Routine StoryTrigger_ForestFestival::IE_LightUp() {
    // The bloom comes first and doesn't depend on the lights: it is switched on even when
    // lightDeco is unset.
    if (targetBloomEffect) targetBloomEffect->SetEnabled(true);
    if (!lightDeco) co_return;
    for (engine::Object* child : lightDeco->children()) {
        if (engine::Light* light = child->GetComponent<engine::Light>()) {
            child->SetActive(true);
            // Started and not awaited, so the pace is set by kLightGap alone. With five children
            // the last is reached at 1.2 seconds, and its light is still rising when the loop ends
            // at 1.5.
            StartRoutine(UIUtility::IE_LightOn(light, kLightRise));
        }
        co_await engine::Wait(kLightGap);  // also after a child without a light
    }
}

engine::Routine StoryTrigger_ForestFestival::IE_SmallLightUp() {
    if (!smallLightDeco) co_return;
    for (engine::Object* child : smallLightDeco->children()) {
        // Each fade is given 2 against a gap of 0.15, so the small lights swell as a wave with
        // many fading at once. For ten children the last starts at 1.35 seconds.
        StartRoutine(UIUtility::IE_RendererAll(true, child, 0, kSmallLightFade, true));
        co_await engine::Wait(kSmallLightGap);
    }
}

// --- the fireworks

engine::Routine StoryTrigger_ForestFestival::IE_StartFireWork(float delay) {
    co_await engine::Wait(delay);
    WalkActors({{C::Vezez_Npc, "Pos_23", 1.4f, 0, 1.4f},
                {C::Fuchsia, "Pos_24", 1.4f, 1, 1.4f},
                {C::Daisy, "Pos_25", 1.4f, 2, 1.4f}});
    // Time for the three to reach their places; the walks are not awaited, so longer walks need a
    // longer wait here. With a delay of 0, Vezez_Npc acts at 6 seconds, Fuchsia at 13 and Daisy at
    // 25.25.
    co_await engine::Wait(6);
    ActorPlayAnimation(C::Vezez_Npc, "HandsUp", 0);
    if (vezezMagicEffect) vezezMagicEffect->SetActive(true);
    co_await engine::Wait(7);
    ActorPlayAnimation(C::Fuchsia, "Spell_Start", 0);
    // Lets the gesture play before its effect shows. Fuchsia's effect comes at 14.25 seconds and
    // Daisy's, after the same pause, at 26.5.
    co_await engine::Wait(1.25f);
    if (fuchsiaMagicEffect) fuchsiaMagicEffect->SetActive(true);
    co_await engine::Wait(11);
    ActorPlayAnimation(C::Daisy, "Spell_Type02", 0);
    co_await engine::Wait(1.25f);
    if (daisyMagicEffect) daisyMagicEffect->SetActive(true);
}

void StoryTrigger_ForestFestival::FireWorkTest() { StartRoutine(IE_TestFireWork()); }

engine::Routine StoryTrigger_ForestFestival::IE_TestFireWork() {
    // Puts the actors straight on their marks in place of the evening's walks, so the lights can
    // be seen without playing the dinner.
    PlaceActors({{C::Vezez_Npc, "Pos_22", ""},
                 {C::Fuchsia, "Pos_08", ""},
                 {C::Daisy, "Pos_09", ""},
                 {C::Jean, "Pos_11", ""},
                 {C::Coco, "Pos_12", ""}});
    BlendLight(dirLight.get(), lightDarkColor, 0, kLightSeconds);
    co_await engine::Wait(kLightSeconds);
    // Both light routines run side by side, and the story starts 2 seconds later whether or not
    // they have finished, 3.5 seconds after the start.
    StartRoutine(IE_LightUp());
    StartRoutine(IE_SmallLightUp());
    co_await engine::Wait(2);
    OnShowStroy_ID(kRehearsalStory, 0);
}
