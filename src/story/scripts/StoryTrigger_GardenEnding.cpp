/*
 * Stages the ending as a chain of dialogue codes. OnStart shows the ending pictures, and the code
 * "OnEndNarration" leads to EnterDaisy, which quiets the HUD, walks Daisy and Franky in and opens
 * the last story. From there the code table drives the steps: short ones act at once, timed ones
 * run as routines. Several steps share the single energyOutEffect object, which is shown, moved,
 * used as a position for the big effect and switched off in turn, so the order of the codes
 * matters.
 */
#include "story/scripts/StoryTrigger_GardenEnding.h"

#include <utility>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/KM_GameManager.h"
#include "engine/base/Log.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "story/UICharacter.h"
#include "story/UIEventScene.h"
#include "world/Actor_Base.h"
#include "world/InputReceiver.h"

ENGINE_COMPONENT(StoryTrigger_GardenEnding);

namespace {

using C = CharacterType;

constexpr int kEndingStory = 119801;
constexpr int kTestEndingStory = 119915;
constexpr float kButtonsFade = 0.5f;
constexpr float kStoneLightSeconds = 5;
constexpr float kMusicFade = 3;
constexpr float kTriggerFade = 1;
constexpr float kHugMove = 1.2f;
// Opposite x offsets, -35 and 35, set the two name labels 70 apart once IE_AnimationHug brings the
// pair together.
const engine::Vec2 kFuchsiaLabel{-35, 0};
const engine::Vec2 kDaisyLabel{35, 0};

// Daisy and Fuchsia carry the ending; a step that needs one of them is skipped, logged.
bool Require(bool present, const char* what) {
    // Hands the test result back unchanged, so a caller can check and log in one condition; what
    // gets skipped is up to the caller.
    if (!present) engine::Log::Warning(std::string("GardenEnding: ") + what + " is missing; the step is skipped");
    return present;
}

// Music steps need both singletons; if either is absent, the stop or change of track is passed
// over and the rest of the step still runs.
bool HasMusic() { return KM_GameManager::instance && GameLoader::instance; }

}  // namespace

// Only the pictures start here. The dialogue waits for the code "OnEndNarration", so the walk-in
// cannot overlap the narration.
void StoryTrigger_GardenEnding::OnStart() {
    StoryTrigger_Base::OnStart();
    ShowEndingNarration();
}

void StoryTrigger_GardenEnding::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_GardenEnding::Codes() const {
    using S = StoryTrigger_GardenEnding;
    // Built once, on the first call, and shared by every instance; that is why the lambdas take
    // the script as a parameter and capture nothing.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"OnEndNarration", &S::EnterDaisy},
        {"Move_Daisy_01", [](S& s) { s.WalkActors({{C::Daisy, "Pos_03", 1.2f}}); }},
        {"Move_Daisy_02",
         [](S& s) {
             s.WalkActors({{C::Daisy, "Pos_07", 1.2f}});
             // The shadow names are passed in the reverse order of SitDownDaisy, so the walk
             // undoes the swap made for sitting.
             s.SwitchShadow(C::Daisy, "Shadow_Sit", "Shadow");
         }},
        {"MoveDaisyToMushroom", [](S& s) { s.WalkActors({{C::Daisy, "Pos_06", 1.5f}}); }},
        {"SitDownDaisy",
         [](S& s) {
             s.ActorPlayAnimation(C::Daisy, "Sit_Down", 0);
             s.SwitchShadow(C::Daisy, "Shadow", "Shadow_Sit");
         }},
        {"DaisyCloseEye", [](S& s) { s.ActorPlayAnimation(C::Daisy, "Sit_Down_CloseEye", 1); }},
        {"DaisyCough", [](S& s) { s.ActorPlayAnimation(C::Daisy, "Cough3", 0); }},
        {"DaisyCough2", [](S& s) { s.ActorPlayAnimation(C::Daisy, "Cough3", 0); }},
        {"Move_Fuchsia_01", [](S& s) { s.WalkActors({{C::Fuchsia, "Pos_08", 1.8f, 2, 1.8f}}); }},
        {"Move_Fuchsia_02", [](S& s) { s.WalkActors({{C::Fuchsia, "Pos_09", 1.5f, 2, 1.5f}}); }},
        {"Move_Fuchsia_03", [](S& s) { s.WalkActors({{C::Fuchsia, "Pos_11", 1.2f, 0, 1.2f}}); }},
        {"Move_Fuchsia_04", [](S& s) { s.WalkActors({{C::Fuchsia, "Pos_12", 1}}); }},
        {"Move_Franky_01", [](S& s) { s.WalkActors({{C::Franky, "Pos_04", 2.5f, 0.5f, 1.8f}}); }},
        {"Move_Franky_02", [](S& s) { s.WalkActors({{C::Franky, "Pos_05", 1, 1}}); }},
        {"ShowMushroomTrigger",
         [](S& s) {
             if (s.mushroomTrigger)
                 s.StartRoutine(UIUtility::IE_RendererAll(true, s.mushroomTrigger.get(), 10, kTriggerFade, true));
         }},
        {"ShowEnergyTrigger",
         [](S& s) {
             if (s.energyTrigger)
                 s.StartRoutine(UIUtility::IE_RendererAll(true, s.energyTrigger.get(), 1, kTriggerFade, true));
         }},
        {"ShowEnergyOutEffect", &S::OnShowEnergyOutEffect},
        {"ShowEnergyOutEffect2", &S::OnShowEnergyOutEffect2},
        {"ShowEnergyOutEffect3", &S::OnShowEnergyOutEffect3},
        {"StoneLightOff", [](S& s) { s.StartRoutine(s.IE_StoneLight(s.stoneLightColor)); }},
        {"DaisyFuchsiaHug", [](S& s) { s.StartRoutine(s.IE_AnimationHug()); }},
        {"SlowlyFadeOut", [](S& s) { s.StartRoutine(s.IE_FadeOut()); }},
        {"ApearVozaVezez", &S::OnApearVozaVezez},
        {"EndingWhiteFade", &S::OnEndingWhiteFade},
    });
    return table;
}

const StoryNeeds& StoryTrigger_GardenEnding::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Gives "Pos_01" to "Pos_19", the anchors named by the steps. A step that uses a new
        // anchor, animation or sound needs its name added to these lists.
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 19);
        n.characters = {C::Daisy, C::Fuchsia, C::Franky, C::Jose, C::Voza_Npc, C::Vezez_Npc};
        n.states = {{C::Daisy, "Sit_Down"}, {C::Daisy, "Sit_Down_CloseEye"}, {C::Daisy, "Cough3"},
                    {C::Daisy, "EndingHug"}, {C::Fuchsia, "Hide"},       {C::Voza_Npc, "Crying"},
                    {C::Vezez_Npc, "Crying"}, {C::Franky, "Sob"}};
        n.characterChildren = {{C::Daisy, "Shadow"}, {C::Daisy, "Shadow_Sit"}, {C::Fuchsia, "Shadow"}};
        n.sounds = {"RestSmall"};
        return n;
    }();
    return needs;
}

void StoryTrigger_GardenEnding::ShowEndingNarration() {
    if (UIEventScene::instance) UIEventScene::instance->OnShowEnding();
}

// Shared by the real entrance and TestEnding, so both begin from the same quiet state. A missing
// HUD does not keep Fuchsia's part from running.
void StoryTrigger_GardenEnding::QuietStage() {
    if (UIGameHUD* hud = UIGameHUD::instance) {
        hud->EnableMenuButton(false, kButtonsFade);
        hud->EnableSideMenuButton(false, kButtonsFade);
    }
    Actor_Base* fuchsia = GetActorByType(C::Fuchsia);
    if (Require(fuchsia != nullptr, "Fuchsia")) fuchsia->SetSkipIdleMotion({2, 3, 4});
}

void StoryTrigger_GardenEnding::EnterDaisy() {
    QuietStage();
    WalkActors({{C::Daisy, "Pos_01", 1.2f, 3}, {C::Franky, "Pos_02", 1.2f, 3.5f}});
    OnShowStroy_ID(kEndingStory, 0);
}

// Jumps past the walks: Daisy is put at Pos_07, where Move_Daisy_02 takes her, and Fuchsia at
// Pos_11, where Move_Fuchsia_03 takes her. If those targets change, these should follow.
void StoryTrigger_GardenEnding::TestEnding() {
    QuietStage();
    PlaceActors({{C::Daisy, "Pos_07"}, {C::Fuchsia, "Pos_11"}});
    OnShowStroy_ID(kTestEndingStory, 0);
}

void StoryTrigger_GardenEnding::TestEndScene() {
    FadeScreenWhite(true, 7, 4);
    UIGameHUD::ChangeSceneFadeTime(4, 2);
    // The flag is static, so it outlives this scene's script, and it is set before ChangeScene so
    // that it is already in place when the change begins.
    GameLoader::s_bUseWhiteFade = true;
    ChangeScene(SceneType::Forest, 12, 5);
}

// First of three energy steps, and the one that silences the music; the next track comes in at the
// end of IE_FadeOut.
void StoryTrigger_GardenEnding::OnShowEnergyOutEffect() {
    if (energyOutEffect) energyOutEffect->SetActive(true);
    if (HasMusic()) KM_GameManager::instance->StopAudio();
}

// Moves the same effect to Pos_10 instead of creating another. Without that anchor it is still
// switched on, but stays where it was.
void StoryTrigger_GardenEnding::OnShowEnergyOutEffect2() {
    if (!energyOutEffect) return;
    energyOutEffect->SetActive(true);
    if (engine::Object* stone = FindAnchor("Pos_10")) energyOutEffect->SetPosition(stone->position());
}

// Takes its place from the small effect, so it has to run after OnShowEnergyOutEffect2 to appear
// at Pos_10. If either effect is unset, neither is touched.
void StoryTrigger_GardenEnding::OnShowEnergyOutEffect3() {
    if (!energyOutEffect || !energyOutEffectBig) return;
    energyOutEffectBig->SetActive(true);
    energyOutEffectBig->SetPosition(energyOutEffect->position());
}

// Brings in the other four, using the _Npc versions of Voza and Vezez. Jose walks in too but gets
// no animation of his own here.
void StoryTrigger_GardenEnding::OnApearVozaVezez() {
    WalkActors({{C::Voza_Npc, "Pos_16", 1.4f, 0, 1.5f},
                {C::Vezez_Npc, "Pos_17", 1.4f, 0.7f, 1.5f},
                {C::Franky, "Pos_18", 1.4f, 1.5f, 1.5f},
                {C::Jose, "Pos_19", 1.4f, 2, 1.5f}});
    ActorPlayAnimation(C::Voza_Npc, "Crying", 7);
    ActorPlayAnimation(C::Vezez_Npc, "Crying", 8);
    ActorPlayAnimation(C::Franky, "Sob", 10);
    Actor_Base* daisy = GetActorByType(C::Daisy);
    if (Require(daisy != nullptr, "Daisy")) daisy->OnDeselected();
    // This is a flag on the shared input receiver, so talking to characters stays off until other
    // code turns it on again.
    if (InputReceiver::instance) InputReceiver::instance->enableNpcTalk = false;
}

// Same steps as TestEndScene except for one number passed to ChangeScene, 15 here and 12 there; a
// change to the fade belongs in both.
void StoryTrigger_GardenEnding::OnEndingWhiteFade() {
    FadeScreenWhite(true, 7, 4);
    UIGameHUD::ChangeSceneFadeTime(4, 2);
    GameLoader::s_bUseWhiteFade = true;
    ChangeScene(SceneType::Forest, 15, 5);
}

// ---------------------------------------------------------------- routines

engine::Routine StoryTrigger_GardenEnding::IE_StoneLight(engine::Color targetColor) {
    // Not a coroutine itself: it returns the blend routine for the caller to start. With the
    // default stoneLightColor the light goes to black over five seconds.
    return UIUtility::IE_LightBlend(stoneLight.get(), targetColor, 0, kStoneLightSeconds);
}

engine::Routine StoryTrigger_GardenEnding::IE_AnimationHug() {
    co_await engine::Wait(0.4f);
    Actor_Base* fuchsia = GetActorByType(C::Fuchsia);
    Actor_Base* daisy = GetActorByType(C::Daisy);
    // Both are looked up after the wait and tested before anything changes, so a missing partner
    // never leaves half a hug on stage.
    if (!Require(fuchsia && daisy, "Daisy or Fuchsia")) co_return;
    // The hug is played on Daisy alone, while Fuchsia goes into her "Hide" state at the same
    // moment.
    fuchsia->PlayAnimation("Hide");
    daisy->PlayAnimation("EndingHug");
    // The three moves are started without being awaited, so the energy effect and both shadows
    // travel side by side, to Pos_13, Pos_14 and Pos_15.
    StartRoutine(IE_MoveObject(energyOutEffect, FindAnchor("Pos_13"), kHugMove, 0.2f, nullptr, 0));
    StartRoutine(IE_MoveObject(fuchsia->object()->Find("Shadow"), FindAnchor("Pos_14"), kHugMove, 0.1f, nullptr, 0));
    StartRoutine(IE_MoveObject(daisy->object()->Find("Shadow"), FindAnchor("Pos_15"), kHugMove, 0.1f, nullptr, 0));
    if (UICharacter::instance) {
        UICharacter::instance->SetActorLabelOffset(C::Fuchsia, kFuchsiaLabel);
        UICharacter::instance->SetActorLabelOffset(C::Daisy, kDaisyLabel);
    }
}

// Timeline from the start: the fade to dark begins at 0.5 s, the unseen changes are made at 14 s
// (0.5 + 13.5), and the picture and music return at 21 s.
engine::Routine StoryTrigger_GardenEnding::IE_FadeOut() {
    co_await engine::Wait(0.5f);
    FadeScreen(true, 4, 0);
    co_await engine::Wait(13.5f);
    // From here to the next wait everything happens behind the dark screen, well after the fade
    // with its 4 has run, so the effect vanishing is not seen.
    KM_EffectSound::PlaySound("RestSmall");
    if (GameSaveData::instance) GameSaveData::instance->OnForestRest();
    if (energyOutEffect) energyOutEffect->SetActive(false);
    // Replaces whatever pose the dialogue left, such as Sit_Down_CloseEye, before the screen
    // clears.
    ActorPlayAnimation(C::Daisy, "Sit_Down", 0);
    co_await engine::Wait(7);
    FadeScreen(false, 3, 0);
    if (HasMusic()) KM_GameManager::instance->ChangeAudio(BGMType::GardenEnding3, true, kMusicFade, kMusicFade, 0);
}
