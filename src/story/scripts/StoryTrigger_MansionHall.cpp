/*
 * Stages the mansion hall when the scene starts and then answers the story's codes. OnStart runs
 * the base start first and then the rules, which read quest and festival state and place, hide or
 * light what belongs to that moment. From then on the table in Codes() ties each code name to a
 * walk, an animation, an effect or a timed routine. Two pieces of state link separate steps:
 * originColor, saved when the hall goes dark and used by IE_LightOn, and the blink members, shared
 * by OnShowGreenSpark and IE_ChangeDaisyAlpha.
 */
#include "story/scripts/StoryTrigger_MansionHall.h"

#include <utility>

#include "core/CurveList.h"
#include "core/GameLoader.h"
#include "core/KM_EffectSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"
#include "story/UIEventScene.h"
#include "story/UIStory.h"
#include "world/Actor_Base.h"
#include "world/LightBlender.h"

ENGINE_COMPONENT(StoryTrigger_MansionHall);

namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr int kDarkHallStory = 107820;
constexpr const char* kJumpCurve = "CharJump";
constexpr const char* kBlinkCurve = "AlphaBlink";
constexpr const char* kFirstLanternSound = "Dduck";
constexpr const char* kSecondLanternSound = "Torch";
// Not a whole number of cycles: 31 / 2 = 15.5, so the blink ends partway through the curve and the
// routine has to put the colour back itself.
constexpr float kBlinkSeconds = 31;
constexpr float kBlinkCycle = 2;
constexpr float kSoundFadeSeconds = 2;

}  // namespace

void StoryTrigger_MansionHall::OnStart() {
    StoryTrigger_Base::OnStart();
    // The order matters for Baron: quest 59 may place him, and the quest 143 and festival rules
    // come later so that their hiding has the last word.
    CheckQuest_59();
    CheckQuest_123();
    CheckQuest_143();
    Check_Festival();
}

void StoryTrigger_MansionHall::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_MansionHall::Codes() const {
    using S = StoryTrigger_MansionHall;
    // Built once, on the first call, and shared by all instances, so the entries capture nothing
    // and receive the object to act on as a parameter.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"MoveBaron", [](S& s) { s.WalkActors({{C::Baron, "Pos_02", 1.2f}}); }},
        {"RunBaron", [](S& s) { s.WalkActors({{C::Baron, "Pos_08", 2, 0, 2}, {C::Baron, "Pos_05", 2, 6.5f, 2}}); }},
        {"MoveBaron2", [](S& s) {
             s.WalkActors({{C::Baron, "Pos_05", 1.5f, 0, 1.5f}, {C::Vezez_Npc, "Pos_06", 1.5f, 0.25f, 1.5f},
                           {C::Voza_Npc, "Pos_07", 1.5f, 0.5f, 1.5f}, {C::Vezez, "Pos_09", 1.5f, 0.1f, 1.5f}});
         }},
        {"ApearVoza", [](S& s) { s.WalkActors({{C::Voza_Npc, "Pos_03", 1.5f, 0, 1.5f}, {C::Voza_Npc, "Pos_04", 1.4f, 4, 1.4f}}); }},
        {"JumpVezez", [](S& s) { s.Jump(C::Vezez); }},
        {"JumpVezezNPC", [](S& s) { s.Jump(C::Vezez_Npc); }},
        {"DaisyCough", [](S& s) { s.ActorPlayAnimation(C::Voza, "Cough2", 0); }},
        {"BaronFlaskUp", [](S& s) {
             s.ActorPlayAnimation(C::Baron, "Flask_Stop", 0);
             if (s.flaskEffect) s.flaskEffect->SetActive(true);
         }},
        {"BaronFlaskOpen", &S::OnBaronFlaskOpen},
        {"StopFlask", [](S& s) {
             // Ends what two other codes began: flaskEffect comes from "BaronFlaskUp",
             // energyEffect from "BaronFlaskOpen".
             s.ActorPlayAnimation(C::Baron, "Idle_Stop", 0);
             if (s.energyEffect) s.energyEffect->SetActive(false);
             if (s.flaskEffect) s.flaskEffect->SetActive(false);
         }},
        {"ShowGreenSpark", &S::OnShowGreenSpark},
        {"LightOn", [](S& s) { s.StartRoutine(s.IE_LightOn()); }},
        {"SitDown", [](S& s) { s.StartRoutine(s.IE_FadeScene()); }},
        {"EventPage", &S::OnEventPage},
        {"Quest133_EventValue", [](S& s) { s.ClearSpecialEvent(F::Quest133_Start); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_MansionHall::Needs() const {
    // Lists the anchors, characters, animation states, sounds and curves this file uses by name; a
    // new code that brings in another one needs its entry here too.
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 9);
        n.characters = {C::Baron, C::Vezez, C::Voza, C::Vezez_Npc, C::Voza_Npc};
        n.states = {{C::Baron, "Flask_Open", ""}, {C::Baron, "Flask_Stop", ""}, {C::Baron, "Idle_Stop", ""},
                    {C::Voza, "Cough2", ""}};
        n.sounds = {kFirstLanternSound, kSecondLanternSound};
        n.curves = {kJumpCurve, kBlinkCurve};
        return n;
    }();
    return needs;
}

// --- start rules

void StoryTrigger_MansionHall::CheckQuest_59() {
    if (IsQuestProgress(59)) {
        PlaceActors({{C::Baron, "Pos_01", ""}});
        if (dirLight) {
            if (GameLoader::instance) GameLoader::instance->StopChangeLightColor();
            // Saved before the light goes black, because IE_LightOn blends back to this colour;
            // the other way round it would blend to black.
            originColor = dirLight->color;
            dirLight->color = engine::Color(0, 0, 0, 1);
            UIGameHUD::ChangeSceneFadeTime(2.5f, 0);
        }
        OnShowStroy_ID(kDarkHallStory, 0);
    } else if (IsQuestClear(59)) {
        // With quest 59 clear the lights burn from the start, without the waits and sounds of
        // IE_LightOn. When the quest is neither running nor clear, nothing is changed here.
        for (engine::Object* light : {lentern01.get(), lentern02.get(), firePlace.get()})
            if (light) light->SetActive(true);
    }
}

void StoryTrigger_MansionHall::CheckQuest_123() {
    const bool heroes = HasQuestEventValue(123, "@Quest_123_4");
    ShowActors({C::Vezez_Npc, C::Voza_Npc}, heroes);
    if (heroes) OnTriggerEvent("Quest_123_1", TriggerSource::Story);
}

void StoryTrigger_MansionHall::CheckQuest_143() {
    // This rule only hides. When the quest is not on offer, Baron stays as the earlier rules left
    // him.
    if (IsQuestOnOffer(143)) ShowActors({C::Baron}, false);
}

void StoryTrigger_MansionHall::Check_Festival() {
    if (IsFestivalDay()) ShowActors({C::Baron}, false);
}

// --- codes

void StoryTrigger_MansionHall::Jump(CharacterType type) {
    // A hidden character cannot jump: its routine would not start.
    Actor_Base* actor = GetActorByType(type);
    if (actor && actor->object()->activeInHierarchy()) actor->JumpCharacter(kJumpCurve);
}

void StoryTrigger_MansionHall::OnBaronFlaskOpen() {
    ActorPlayAnimation(C::Baron, "Flask_Open", 0);
    if (energyEffect) energyEffect->SetActive(true);
    if (greenSpark) {
        if (auto* particles = greenSpark->GetComponent<engine::ParticleSystem>()) particles->Stop();
        // The particles are told to stop right away while the sound fades over two seconds. A
        // spark without an audio source passes an empty reference, on which the routine ends at
        // once.
        StartRoutine(IE_SoundDisapear(greenSpark->GetComponent<engine::AudioSource>()));
    }
    if (flaskCap) {
        flaskCap->SetActive(true);
        if (auto* body = flaskCap->GetComponent<engine::Rigidbody2D>()) {
            body->AddForce({-20, 250});
            body->AddTorque(10);
        }
    }
}

void StoryTrigger_MansionHall::OnShowGreenSpark() {
    if (greenSpark) greenSpark->SetActive(true);
    if (blink) {
        // Stop, restore, start, in that order: the old routine can no longer write an alpha, and
        // the new one takes the sprite's current colour as its origin. A leftover alpha of 0.3
        // would otherwise become the colour it returns to.
        StopRoutine(blink);
        if (blinkSprite) blinkSprite->color = blinkColor;
    }
    blink = StartRoutine(IE_ChangeDaisyAlpha());
}

void StoryTrigger_MansionHall::OnEventPage() {
    if (UIEventScene::instance) UIEventScene::instance->OnShowDaisy();
    if (UIStory::instance) UIStory::instance->EnableUILock(true, 0.75f);
}

void StoryTrigger_MansionHall::Kindle(engine::Object* light) {
    // Unset lights are skipped here, so IE_LightOn keeps its sounds and timing even when a lantern
    // is missing.
    if (!light) return;
    light->SetActive(true);
    for (LightBlender* blender : light->GetComponentsInChildren<LightBlender>(true)) blender->SetEnable(true);
}

// --- routines

engine::Routine StoryTrigger_MansionHall::IE_LightOn() {
    // Counted from the code: first lantern at 0.7 s, second at 1.7 s, fireplace at 2.7 s together
    // with the start of the blend back to originColor.
    co_await engine::Wait(0.7f);
    Kindle(lentern01.get());
    KM_EffectSound::PlaySound(kFirstLanternSound);
    co_await engine::Wait(1);
    Kindle(lentern02.get());
    KM_EffectSound::PlaySound(kSecondLanternSound);
    co_await engine::Wait(1);
    Kindle(firePlace.get());
    BlendLight(dirLight.get(), originColor, 0.5f, 2);
}

engine::Routine StoryTrigger_MansionHall::IE_FadeScene() {
    FadeScreen(true, 1.5f, 0);
    // The fade call does not hold up the routine, so this wait must outlast its 1.5 s; the extra
    // second keeps the screen black before it clears.
    co_await engine::Wait(2.5f);
    FadeScreen(false, 3, 0);
}

engine::Routine StoryTrigger_MansionHall::IE_ChangeDaisyAlpha() {
    Actor_Base* voza = GetActorByType(C::Voza);
    if (!CurveList::instance || !voza) co_return;
    engine::Ref<engine::SpriteRenderer> sprite = voza->object()->GetComponent<engine::SpriteRenderer>();
    const engine::AnimationCurve* found = CurveList::instance->GetCurve(kBlinkCurve);
    if (!sprite || !found) co_return;
    // Copied so that the routine holds no pointer into the curve list across frames.
    const engine::AnimationCurve curve = *found;
    // Kept in members because a stopped routine never reaches its last line; OnShowGreenSpark then
    // restores the colour from these.
    blinkSprite = sprite;
    blinkColor = sprite->color;
    const engine::Color origin = blinkColor;
    float elapsed = 0, cycle = 0;
    while (elapsed < kBlinkSeconds) {
        elapsed += engine::Time::deltaTime();
        cycle += engine::Time::deltaTime();
        // Keeps the curve position between 0 and 1: 0.5 s into a cycle samples the curve at 0.25,
        // and a step past 2 s starts again at 0.
        if (cycle > kBlinkCycle) cycle = 0;
        // Checked on every pass, since the sprite may have been destroyed while the routine waited
        // for the next frame.
        if (!sprite) co_return;
        sprite->color = engine::Color(origin.r, origin.g, origin.b, curve.Evaluate(cycle / kBlinkCycle));
        co_await engine::NextFrame();
    }
    if (sprite) sprite->color = origin;
}

engine::Routine StoryTrigger_MansionHall::IE_SoundDisapear(engine::Ref<engine::AudioSource> sound) {
    if (!sound) co_return;
    float elapsed = 0;
    while (elapsed < kSoundFadeSeconds) {
        if (!sound) co_return;
        // Falls by 1 per second, so a volume of 1 is silent after about one second and 0.4 after
        // 0.4 s. The loop still runs its full two seconds before the source is stopped.
        if (sound->volume > 0) sound->volume -= engine::Time::deltaTime();
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (sound) sound->Stop();
}
