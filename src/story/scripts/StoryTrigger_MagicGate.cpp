/*
 * Stages the opening of the magic gate by quest rules at start and dialogue codes afterwards. The
 * gate scene is a relay of routines, GateMagic01 to 05, then VezezMagic and EndCasting, in which
 * each casting effect is shown at its caster, runes light up and later steps stop effects that
 * earlier ones started. The pieces are children of effectTs, found by path through Effect, which
 * logs a missing one so that the scene can go on. A smaller spell, from CastingMagic to
 * StopCasting, uses magicEffect and the scene light instead.
 */
#include "story/scripts/StoryTrigger_MagicGate.h"

#include <algorithm>
#include <utility>

#include "core/GameLoader.h"
#include "core/KM_EffectSound.h"
#include "core/KM_GameManager.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "screens/UIUtility.h"
#include "world/Actor_Base.h"
#include "world/LightBlender.h"
#include "world/SceneCamera.h"

ENGINE_COMPONENT(StoryTrigger_MagicGate);

namespace {

using C = CharacterType;

constexpr int kGateStory = 110401;
// Used for both directions, the tint in OnCastingMagic and the return to white in OnStopCasting.
constexpr float kLightSeconds = 2;
constexpr float kSoundFadeSeconds = 2;
constexpr float kMusicFade = 3;
// Name of the one object whose sound IE_EndCasting leaves playing.
constexpr const char* kMystic = "Mystic";

void Shake(float seconds, float intensity, const char* curve, bool pingPong) {
    if (SceneCamera::instance) SceneCamera::instance->CameraShake(seconds, 0, intensity, curve, pingPong, true);
}

// Stops the particle systems one by one and leaves their objects active, so a light or sound under
// the same root needs its own step to go out. A null root is accepted, which lets StopEffect pass
// on a failed lookup.
void StopParticles(engine::Object* root) {
    if (!root) return;
    for (engine::ParticleSystem* ps : root->GetComponentsInChildren<engine::ParticleSystem>()) ps->Stop(false);
}

}  // namespace

// Rule 87 may seat Fuchsia and rule 89 may hide her, so 89 comes later and has the last word. The
// other rules deal with different characters or only open a story.
void StoryTrigger_MagicGate::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest_81();
    CheckQuest_87();
    CheckQuest_89();
    CheckQuest_107();
    CheckQuest_145();
}

void StoryTrigger_MagicGate::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_MagicGate::Codes() const {
    using S = StoryTrigger_MagicGate;
    // Built once and shared, with the script handed to each lambda. The codes arrive one at a
    // time, so the order of the gate scene lies in the dialogue, not in this table.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"MoveBeforeMagicStart",
         [](S& s) {
             s.WalkActors({{C::Voza, "Pos_01", 1.2f},
                           {C::Vezez, "Pos_02", 1.5f, 0.25f, 1.5f},
                           {C::Fuchsia, "Pos_03", 1.2f, 0.5f}});
         }},
        {"VozaMoveToGate", [](S& s) { s.WalkActors({{C::Voza, "Pos_06", 1, 1}}); }},
        {"MoveVoza02", [](S& s) { s.WalkActors({{C::Voza, "Pos_05", 1.5f, 0.5f, 1.5f}}); }},
        {"VezezRun", [](S& s) { s.WalkActors({{C::Vezez, "Pos_04", 2.2f, 0, 2.5f}}); }},
        {"VezezVozaMove", [](S& s) { s.WalkActors({{C::Voza, "Pos_09", 1.5f, 0, 1.2f}, {C::Vezez, "Pos_10", 1.5f, 0.3f, 1.2f}}); }},
        {"MoveVezezVoza04", [](S& s) { s.WalkActors({{C::Vezez, "Pos_12", 2, 0, 2}, {C::Voza, "Pos_13", 1.8f, 0.4f, 1.8f}}); }},
        {"EdwardStandUp", [](S& s) { s.WalkActors({{C::Edward, "Pos_14", 1.2f}}); }},
        {"EdwardWakeUp", [](S& s) { s.ActorPlayAnimation(C::Edward, "Sleep_WakeUp", 0); }},
        {"VezezHelp", [](S& s) { s.ActorPlayAnimation(C::Vezez, "Touch", 0); }},
        {"CastingMagic", &S::OnCastingMagic},
        {"ShowMagic", &S::OnShowMagic},
        {"GateMagic01",
         [](S& s) {
             // The pose starts at once and IE_Magic01 brings the first effect 2.5 s later, so the
             // gesture leads the light.
             s.ActorPlayAnimation(C::Fuchsia, "Spell_Start", 0);
             s.StartRoutine(s.IE_Magic01());
         }},
        {"GateMagic02", [](S& s) { s.StartRoutine(s.IE_Magic02()); }},
        {"GateMagic03", [](S& s) { s.StartRoutine(s.IE_Magic03()); }},
        {"GateMagic04", [](S& s) { s.StartRoutine(s.IE_Magic04()); }},
        {"GateMagic05", [](S& s) { s.StartRoutine(s.IE_Magic05()); }},
        {"VezezMagic", [](S& s) { s.StartRoutine(s.IE_MagicVezez()); }},
        {"ShowGateReaction", &S::OnShowGateReaction},
        {"RuneFailed", [](S& s) { s.SetEffectActive("RuneFailed", true); }},
        {"StopCasting", &S::OnStopCasting},
        {"EndCasting", [](S& s) { s.StartRoutine(s.IE_EndCasting()); }},
        {"VezezDisapear",
         [](S& s) {
             // The walk and the teleport run side by side; the 4 s delay leaves Vezez time on the
             // way to Pos_06 before he is hidden. Fuchsia's entry does the same with 2.5 s.
             s.WalkActors({{C::Vezez, "Pos_06", 2, 2, 2}});
             s.StartRoutine(s.IE_Teleport(C::Vezez, 4));
         }},
        {"FuchsiaDisapear",
         [](S& s) {
             s.WalkActors({{C::Fuchsia, "Pos_06", 2, 0, 2}});
             s.StartRoutine(s.IE_Teleport(C::Fuchsia, 2.5f));
         }},
        {"VozaDisapear", [](S& s) { s.StartRoutine(s.IE_Teleport(C::Voza, 1)); }},
        {"ChangeNight", [](S& s) { s.StartRoutine(s.IE_ChangeNight()); }},
        {"WaterSound", [](S&) { KM_EffectSound::PlaySound("KettleWater"); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_MagicGate::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 14);
        n.anchors.push_back("StarRay");
        n.characters = {C::Vezez, C::Voza, C::Fuchsia, C::Franky, C::Edward};
        // Bare object names, not paths: "Casting2/Energy" is covered by "Casting2" and "Energy".
        // "Burst" belongs under magicEffect, not effectTs.
        n.objects = {"RuneFailed", "Casting2", "Casting3", "Casting4", "Casting5", "Casting6", "Point Light",
                     "Energy", kMystic, "Effect_RiseEnergy", "Dim", "Dim2", "VezezCasting", "Gate", "Gate2",
                     "Rune01", "Rune02", "Rune03", "Rune04", "Rune05", "Gate Light", "Char Light",
                     "Effect_Teleport", "Burst"};
        n.states = {{C::Fuchsia, "Spell_Start"}, {C::Fuchsia, "Cast_Right"}, {C::Fuchsia, "Idle_Stop"},
                    {C::Fuchsia, "Sit_Down"},    {C::Vezez, "HandsUp"},      {C::Vezez, "Touch"},
                    {C::Vezez, "Idle_Stop"},     {C::Edward, "Sleep"},       {C::Edward, "Sleep_WakeUp"}};
        n.characterChildren = {{C::Fuchsia, "Shadow"}, {C::Fuchsia, "Shadow_Sit"}};
        n.sounds = {"KettleWater", "Teleport"};
        n.curves = {"CameraShake", "CameraShake2"};
        return n;
    }();
    return needs;
}

// ---------------------------------------------------------------- effect children

engine::Object* StoryTrigger_MagicGate::Effect(const std::string& path) const {
    // The path may step down through children, as in "Gate/Rune01". An unset effectTs and a
    // missing child give the same result, a logged warning and null, so callers have to test it.
    engine::Object* child = effectTs ? effectTs->Find(path) : nullptr;
    if (!child) engine::Log::Warning("MagicGate: no effect \"" + path + "\"; the step is skipped");
    return child;
}

// Both the effect and the caster must exist before anything is switched on; otherwise the effect
// would show at a stale place. The position is copied once, so the effect is not moved again here
// if the caster walks on.
void StoryTrigger_MagicGate::ShowAt(const std::string& path, CharacterType caster) {
    engine::Object* effect = Effect(path);
    if (!effect) return;
    Actor_Base* actor = GetActorByType(caster);
    if (!actor) {
        engine::Log::Warning("MagicGate: no " + engine::EnumName(caster) + " to cast \"" + path + "\"");
        return;
    }
    effect->SetActive(true);
    effect->SetPosition(actor->object()->position());
}

void StoryTrigger_MagicGate::StopEffect(const std::string& path) { StopParticles(Effect(path)); }

void StoryTrigger_MagicGate::SetEffectActive(const std::string& path, bool active) {
    if (engine::Object* effect = Effect(path)) effect->SetActive(active);
}

// ---------------------------------------------------------------- start rules

void StoryTrigger_MagicGate::CheckQuest_81() {
    if (IsQuestOpen(81)) OnShowStroy_ID(kGateStory, 0);
}

void StoryTrigger_MagicGate::CheckQuest_87() {
    // Seats Fuchsia only while quest 87 is on offer; at other times she is left as the scene has
    // her.
    if (IsQuestOnOffer(87)) SitDownActor(C::Fuchsia, "Pos_08", true, "Sit_Down");
}

void StoryTrigger_MagicGate::CheckQuest_89() {
    if (IsQuestClear(89)) ShowActors({C::Fuchsia}, false);
}

void StoryTrigger_MagicGate::CheckQuest_107() {
    // Franky is hidden whenever quest 107 is not in progress, so his state in the scene file does
    // not matter. When it is, he is shown first and then sent to Pos_07.
    if (!IsQuestProgress(107)) {
        ShowActors({C::Franky}, false);
        return;
    }
    ShowActors({C::Franky}, true);
    WalkActors({{C::Franky, "Pos_07", 1.2f, 0, 1.2f}});
}

void StoryTrigger_MagicGate::CheckQuest_145() {
    if (!IsQuestOnOffer(145)) {
        ShowActors({C::Edward}, false);
        return;
    }
    // Edward lies asleep at Pos_11 until the codes EdwardWakeUp and EdwardStandUp take him out of
    // it.
    ActiveActor(C::Edward, true, false, "Pos_11");
    ActorPlayAnimation(C::Edward, "Sleep", 0);
}

// ---------------------------------------------------------------- codes

void StoryTrigger_MagicGate::OnCastingMagic() {
    // The tint blends in while the pose plays; the routine is not awaited.
    ActorPlayAnimation(C::Fuchsia, "Cast_Right", 0);
    StartRoutine(IE_Light(changeColor));
}

void StoryTrigger_MagicGate::OnShowMagic() {
    if (!magicEffect) return;
    Actor_Base* fuchsia = GetActorByType(C::Fuchsia);
    if (!fuchsia) {
        engine::Log::Warning("MagicGate: no Fuchsia to show the magic at");
        return;
    }
    // Moved before it is switched on, so it does not flash up at its previous place.
    magicEffect->SetPosition(fuchsia->object()->position());
    magicEffect->SetActive(true);
}

void StoryTrigger_MagicGate::OnShowGateReaction() {
    if (gateReactionEffect) gateReactionEffect->SetActive(true);
    if (!magicEffect) return;
    // The burst sits inside the effect that OnShowMagic turns on, so that code is meant to come
    // first. The gate's own reaction does not depend on it.
    if (engine::Object* burst = magicEffect->Find("Burst")) burst->SetActive(true);
}

void StoryTrigger_MagicGate::OnStopCasting() {
    if (magicEffect) {
        StopParticles(magicEffect.get());
        // Stopping particles does not put out a light, so the light's object is switched off as
        // well.
        if (auto* light = magicEffect->GetComponentInChildren<engine::Light>()) light->object()->SetActive(false);
    }
    ActorPlayAnimation(C::Fuchsia, "Idle_Stop", 1);
    // Blends to plain white; the colour from before the spell is not remembered.
    StartRoutine(IE_Light(engine::Color::White()));
}

// ---------------------------------------------------------------- routines

engine::Routine StoryTrigger_MagicGate::IE_Light(engine::Color targetColor) {
    return UIUtility::IE_LightBlend(sceneLight.get(), targetColor, 0, kLightSeconds);
}

engine::Routine StoryTrigger_MagicGate::IE_Magic01() {
    co_await engine::Wait(2.5f);
    ShowAt("Casting2", C::Fuchsia);
}

engine::Routine StoryTrigger_MagicGate::IE_Magic02() {
    ShowAt("Casting3", C::Fuchsia);
    co_await engine::Wait(1);
    // One second after Casting3 appears, the jolt and the gate arrive together.
    Shake(0.35f, 2, "CameraShake", false);
    // The parent "Gate" is switched on along with its first rune and lights; the other runes
    // follow in later routines, 02 next, then 04 and 05, and 03 last.
    for (const char* part : {"Gate", "Gate/Rune01", "Gate/Gate Light", "Gate/Char Light"}) SetEffectActive(part, true);
    // The light's object is already active by now; its blender component is enabled as a separate
    // step.
    if (engine::Object* gateLight = Effect("Gate/Gate Light"))
        if (auto* blender = gateLight->GetComponent<LightBlender>()) blender->SetEnable(true);
}

engine::Routine StoryTrigger_MagicGate::IE_Magic03() {
    ShowAt("Casting4", C::Fuchsia);
    co_await engine::Wait(1);
    Shake(0.35f, 2, "CameraShake", false);
    SetEffectActive("Gate/Rune02", true);
}

engine::Routine StoryTrigger_MagicGate::IE_Magic04() {
    // Clears parts of Casting2 and Casting4, so it relies on IE_Magic01 and IE_Magic03 having
    // shown them.
    for (const char* part : {"Casting4/Effect_RiseEnergy", "Casting4/Dim", "Casting2/Energy", "Casting2/Mystic"})
        StopEffect(part);
    ShowAt("Casting5", C::Fuchsia);
    co_await engine::Wait(1);
    SetEffectActive("Gate/Rune04", true);
    Shake(0.35f, 1.5f, "CameraShake", false);
    // The jolts are timed to follow on: the first lasts 0.35 s and the second comes 0.4 s after
    // it, then the longer tremble starts 0.35 s later, just as the second runs out.
    co_await engine::Wait(0.4f);
    Shake(0.35f, 1.5f, "CameraShake", false);
    SetEffectActive("Gate/Rune05", true);
    co_await engine::Wait(0.35f);
    Shake(0.5f, 0.7f, "CameraShake2", true);
}

engine::Routine StoryTrigger_MagicGate::IE_Magic05() {
    StopEffect("Casting5/Dim");
    ShowAt("Casting6", C::Fuchsia);
    co_await engine::Wait(0.1f);
    Shake(0.7f, 0.5f, "CameraShake2", true);
}

// Timeline: at 3 s the ground trembles and Casting6 changes from Dim to Dim2, at 7 s the missing
// third rune lights, and at 9.5 s the finished gate replaces the old one. Casting6 has to be up
// already, from IE_Magic05.
engine::Routine StoryTrigger_MagicGate::IE_MagicVezez() {
    ActorPlayAnimation(C::Vezez, "HandsUp", 0);
    ShowAt("VezezCasting", C::Vezez);
    co_await engine::Wait(3);
    Shake(0.4f, 0.5f, "CameraShake2", true);
    StopEffect("Casting6/Dim");
    SetEffectActive("Casting6/Dim2", true);
    co_await engine::Wait(4);
    SetEffectActive("Gate/Rune03", true);
    co_await engine::Wait(2.5f);
    // Rune03 is a child of "Gate", so it must be lit before this swap or it would never be seen.
    SetEffectActive("Gate", false);
    SetEffectActive("Gate2", true);
}

engine::Routine StoryTrigger_MagicGate::IE_EndCasting() {
    co_await engine::Wait(1);
    FadeScreen(true, 1.25f, 0);
    // Waits 1.5 s for a fade of 1.25, which leaves a small margin so that the poses, effects and
    // Voza's jump to Pos_05 all change behind black.
    co_await engine::Wait(1.5f);
    ActorPlayAnimation(C::Fuchsia, "Idle_Stop", 0);
    ActorPlayAnimation(C::Vezez, "Idle_Stop", 0);
    for (const char* part : {"VezezCasting", "Casting2", "Casting3", "Casting4", "Casting5", "Casting6"})
        StopEffect(part);
    // StopEffect has only ended the particles, so these two lights are switched off by hand.
    SetEffectActive("Casting2/Point Light", false);
    SetEffectActive("VezezCasting/Point Light", false);
    if (effectTs)
        for (engine::AudioSource* sound : effectTs->GetComponentsInChildren<engine::AudioSource>())
            if (sound->object()->name != kMystic) StartRoutine(IE_SoundDisapear(sound));
    // Ends any tremble still running, so the picture does not come back shaking.
    if (SceneCamera::instance) SceneCamera::instance->StopCameraShake();
    SetActorPosition(C::Voza, "Pos_05", "", true);
    co_await engine::Wait(0.2f);
    FadeScreen(false, 1.25f, 2);
}

engine::Routine StoryTrigger_MagicGate::IE_ChangeNight() {
    // The fade starts at 1 s and the light changes at 3.5 s, when the screen is already dark; that
    // is why the colour can be set at once instead of blended.
    co_await engine::Wait(1);
    FadeScreen(true, 1.5f, 0);
    if (KM_GameManager::instance && GameLoader::instance)
        KM_GameManager::instance->ChangeAudio(BGMType::None, true, kMusicFade, kMusicFade, 0);
    if (nightAudio) {
        // The ambience plays as its object comes on.
        nightAudio->SetActive(true);
        // Play is called only if switching the object on has not already started the sound, which
        // would otherwise begin again.
        if (auto* sound = nightAudio->GetComponent<engine::AudioSource>(); sound && !sound->isPlaying()) sound->Play();
    }
    co_await engine::Wait(2.5f);
    if (sceneLight) sceneLight->color = nightColor;
    if (engine::Object* stars = FindAnchor("StarRay")) stars->SetActive(true);
    FadeScreen(false, 2, 0);
}

engine::Routine StoryTrigger_MagicGate::IE_Teleport(CharacterType type, float delay) {
    co_await engine::Wait(delay);
    // All three disappearances share this one flash. It may still be active from the previous one,
    // so Play is called as well as SetActive. If it is missing, the sound and the hiding still go
    // ahead.
    if (engine::Object* flash = Effect("Effect_Teleport")) {
        flash->SetActive(true);
        if (auto* ps = flash->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    KM_EffectSound::PlaySound("Teleport");
    HideCharacter(type, 1);
}

// Takes a Ref because the source may go away while the routine sleeps between frames; it is tested
// again on every pass and before the final Stop.
engine::Routine StoryTrigger_MagicGate::IE_SoundDisapear(engine::Ref<engine::AudioSource> sound) {
    if (!sound) co_return;
    float elapsed = 0;
    // Always runs the full two seconds. A source at volume 0.6 is silent after about 0.6 s, waits
    // out the rest unheard and is then stopped; its volume is not put back.
    while (elapsed < kSoundFadeSeconds) {
        if (!sound) co_return;
        // Lowered at one a second, and never below silence.
        if (sound->volume > 0) sound->volume = std::max(0.0f, sound->volume - engine::Time::deltaTime());
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (sound) sound->Stop();
}
