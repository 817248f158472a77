/*
 * Stages the garden's story: a series of start checks picks the cast and the opening dialogue from
 * the quests, and the code table then runs walks, seats, spells, shakes and scene changes. The
 * checks share actors, above all Fuchsia and little Fuchsia, so their order decides who is finally
 * seen. One-time scenes are guarded by special events that are used up when they play. Where a
 * step needs an actor, anchor or effect, Require logs its absence and the step is skipped; some
 * optional effects are passed over silently. Seat changes are hidden by black-outs, and
 * OnWhiteFade prepares the loader before it leaves for the past.
 */
#include "story/scripts/StoryTrigger_Garden.h"

#include <utility>

#include "core/GameLoader.h"
#include "core/KM_EffectSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "world/Actor_Base.h"
#include "world/SceneCamera.h"
#include "world/SceneCurves.h"
#include "world/ThunderEffect.h"

ENGINE_COMPONENT(StoryTrigger_Garden);

namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr int kFuchsiaStory = 101201;
constexpr int kJeanStory = 107620;
constexpr int kStatueStory = 109001;
constexpr int kWakingStory = 109101;
constexpr int kBackToOurselvesStory = 114905;

constexpr const char* kSit = "Sit_Down";
constexpr const char* kApplePie = "Food_ApplePie";
constexpr const char* kCroquette = "Food_Croquette";

// The second and third values are equal, so the seats change at the very moment the screen is
// fully black. A smaller third value would let the change be seen.
constexpr BlackoutTiming kMagicFade{0, 1.5f, 1.5f, 1.25f, 1.0f};
constexpr BlackoutTiming kJeanSeat{0, 1.25f, 1.25f, 1.0f, 1.0f};

// Counted at 44,100 samples per second: 4 x 44,100 is 176,400, and 3.5 x 44,100 is 154,350 for the
// thunder.
constexpr uint64_t kNecklaceSoundSamples = 176400;  // 4 s
constexpr uint64_t kThunderSoundSamples = 154350;   // 3.5 s

void Shake(float seconds, float delay, float intensity, const char* curve, bool pingPong) {
    // Without a scene camera the shake is dropped without a log, as it is only decoration.
    if (SceneCamera::instance) SceneCamera::instance->CameraShake(seconds, delay, intensity, curve, pingPong, true);
}

// What a step cannot do without: logged once per step, and the step is skipped.
bool Require(bool present, const char* what) {
    if (!present) engine::Log::Warning(std::string("Garden: ") + what + " is missing; the step is skipped");
    return present;
}

}  // namespace

void StoryTrigger_Garden::OnStart() {
    StoryTrigger_Base::OnStart();
    // Must stay ahead of the checks for quests 67, 80 and 159: it hides Fuchsia in every case but
    // its own, and those bring her back for their scenes.
    CheckQuest02();
    CheckQuest37();
    CheckQuest46();
    CheckQuest56();
    CheckQuest57();
    CheckQuest67();
    CheckQuest80();
    CheckQuest122();
    CheckQuest_159();
}

void StoryTrigger_Garden::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Garden::Codes() const {
    using S = StoryTrigger_Garden;
    // Built on the first call and then reused. VozaVezezMove03 and MoveToCryingFuchsia lead to the
    // same handler, so a change there affects both.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"MoveCloser", &S::OnMoveCloser},
        {"VozaVezezMove03", &S::OnVozaVezezMove03},
        {"MoveToCryingFuchsia", &S::OnVozaVezezMove03},
        {"MoveJeanToFuchsia", [](S& s) { s.WalkActors({{C::Jean, "Pos_12", 1.2f}}); }},
        {"VozaRun01", [](S& s) { s.WalkActors({{C::Voza, "Pos_15", 1.7f, 0, 1.7f}}); }},
        {"VozaRun02", [](S& s) { s.WalkActors({{C::Voza, "Pos_17", 1.7f, 0, 1.7f}}); }},
        {"VezezRun01", &S::OnVezezRun01},
        {"VezezRun02", [](S& s) { s.WalkActors({{C::Vezez, "Pos_35", 2, 0, 2}, {C::Voza, "Pos_36", 1.2f, 1, 1.2f}}); }},
        {"VezezTouch", [](S& s) { s.ActorPlayAnimation(C::Vezez, "Touch", 0); }},
        {"FrankyEdwardArrive", &S::OnFrankyEdwardArrive},
        {"FrankyLookFuchsia", [](S& s) { s.WalkActors({{C::Franky, "Pos_26", 1.5f, 0, 1.5f}}); }},
        {"EdwardLookFuchsia", [](S& s) { s.WalkActors({{C::Edward, "Pos_25", 1.5f, 0, 1.5f}}); }},
        {"FuchsiaSitDown", &S::OnFuchsiaSitDown},
        {"FuchsiaChangeSitDown", [](S& s) { s.ActorPlayAnimation(C::LittleFuchsia, kSit, 0); }},
        {"FuchsiaOut", &S::OnFuchsiaOut},
        {"FuchsiaMoveOut", &S::OnFuchsiaMoveOut},
        {"CastingCloudMagic", [](S& s) { s.StartRoutine(s.IE_CastingCloudMagic()); }},
        {"MagicFade", [](S& s) { s.StartRoutine(s.IE_MagicFade()); }},
        {"SitDownJean", [](S& s) { s.StartRoutine(s.IE_SitDownJean()); }},
        {"EffectThunder", &S::OnEffectThunder},
        {"CameraShakeSmall", &S::OnCameraShakeSmall},
        {"CameraShakeBig", &S::OnCameraShakeBig},
        {"ShowApplePie", &S::OnShowApplePie},
        {"FlyNecklace", &S::OnFlyNecklace},
        {"WhiteFade", &S::OnWhiteFade},
        {"ButtonGarden", [](S& s) { s.UnlockShortcut(ShortcutType::Garden, false, false); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Garden::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Written out instead of generated because the numbers have gaps: Pos_18 and Pos_32 to
        // Pos_34 are not used.
        n.anchors = {"Pos_01", "Pos_02", "Pos_03", "Pos_04", "Pos_05", "Pos_06", "Pos_07", "Pos_08", "Pos_09",
                     "Pos_10", "Pos_11", "Pos_12", "Pos_13", "Pos_14", "Pos_15", "Pos_16", "Pos_17", "Pos_19",
                     "Pos_20", "Pos_21", "Pos_22", "Pos_23", "Pos_24", "Pos_25", "Pos_26", "Pos_27", "Pos_28",
                     "Pos_29", "Pos_30", "Pos_31", "Pos_35", "Pos_36", "Pos_37", kApplePie, kCroquette};
        n.characters = {C::Vezez, C::Voza, C::Fuchsia, C::LittleFuchsia, C::Jean, C::Franky, C::Edward};
        n.states = {{C::LittleFuchsia, "MagicLoop"}, {C::LittleFuchsia, "MagicLoop2"}, {C::LittleFuchsia, kSit},
                    {C::LittleFuchsia, "Sad_Sit_Down"}, {C::LittleFuchsia, "Idle_Stop"}, {C::Fuchsia, "Sleep"},
                    {C::Fuchsia, kSit}, {C::Vezez, "Touch"}, {C::Vezez, kSit}, {C::Voza, kSit}, {C::Jean, kSit}};
        n.characterChildren = {{C::LittleFuchsia, "Shadow"}, {C::LittleFuchsia, "Shadow_Sit"},
                               {C::Fuchsia, "Shadow"},       {C::Fuchsia, "Shadow_Sit"},
                               {C::Fuchsia, "Shadow_Sleep"}};
        n.sounds = {"Thunder", "Upgradable"};
        n.curves = {"CameraShake", "CameraShake2", "CharJump", "Arch"};
        return n;
    }();
    return needs;
}

// ---------------------------------------------------------------- start rules

void StoryTrigger_Garden::CheckQuest02() {
    // Fuchsia's opening needs quest 1 finished and quest 2 running; in any other state she starts
    // out hidden.
    if (IsQuestClear(1) && IsQuestProgress(2)) {
        ShowActors({C::Fuchsia}, true);
        OnShowStroy_ID(kFuchsiaStory, 1.0f);
    } else {
        ShowActors({C::Fuchsia}, false);
    }
}

// Gives little Fuchsia her starting state in both directions; the checks for quests 46, 56 and 67
// may then change it.
void StoryTrigger_Garden::CheckQuest37() { ShowActors({C::LittleFuchsia}, IsQuestOpen(37)); }

void StoryTrigger_Garden::CheckQuest46() {
    if (!IsQuestOpen(46)) return;
    ShowActors({C::LittleFuchsia}, true);
    PlaceActors({{C::LittleFuchsia, "Pos_02", "MagicLoop"}});
}

void StoryTrigger_Garden::CheckQuest56() {
    if (!IsQuestClearOrProgress(56)) return;
    ShowActors({C::LittleFuchsia}, true);
    // She sits sadly until quest 57 begins. With 56 in progress and 57 untouched the state is
    // Sad_Sit_Down; once 57 is running or finished it is the plain seat. Both are seated poses, so
    // the shadow below is the same.
    PlaceActors({{C::LittleFuchsia, "Pos_07", IsQuestClearOrProgress(57) ? kSit : "Sad_Sit_Down"}});
    SwitchShadow(C::LittleFuchsia, "Shadow", "Shadow_Sit");
}

void StoryTrigger_Garden::CheckQuest57() {
    // Jean comes only in the gap between finishing quest 56 and starting quest 57. Nothing is
    // recorded here, so each start within that gap stages the arrival again.
    if (!IsQuestClear(56) || IsQuestClearOrProgress(57)) {
        ShowActors({C::Jean}, false);
        return;
    }
    PlaceActors({{C::Voza, "Pos_10", "", false}, {C::Vezez, "Pos_10", "", false}});
    ShowActors({C::Jean}, true);
    WalkActors({{C::Jean, "Pos_11", 1.2f, 1}});
    OnShowStroy_ID(kJeanStory, 0);
}

void StoryTrigger_Garden::CheckQuest67() {
    // Done before any test, so the two are absent by default; FrankyEdwardArrive shows them when
    // the dialogue calls for them.
    ShowActors({C::Franky, C::Edward}, false);
    if (!IsQuestClear(67)) return;
    // OnceBySpecialEvent both asks and records, so its place in a condition matters. The branch
    // below tests Quest67_Past07 first; the other way round, a visit before that event would use
    // up Quest67_End and the waking scene would be lost.
    if (OnceBySpecialEvent(F::Quest67_Garden)) {
        if (Require(effectStatue && effectStatueHeavyRain, "a statue effect")) {
            // The two statue effects are alternatives, so they are swapped only when both are set.
            effectStatue->SetActive(false);
            effectStatueHeavyRain->SetActive(true);
        }
        PlaceActors({{C::LittleFuchsia, "Pos_14", "MagicLoop2"}});
        OnShowStroy_ID(kStatueStory, 0);
    } else if (IsClearSpecialEvent(F::Quest67_Past07) && OnceBySpecialEvent(F::Quest67_End)) {
        // The grown Fuchsia takes little Fuchsia's place for the waking scene, so one is hidden as
        // the other appears.
        ShowActors({C::LittleFuchsia}, false);
        ShowActors({C::Fuchsia}, true);
        PlaceActors({{C::Fuchsia, "Pos_20", "Sleep"}, {C::Vezez, "Pos_21"}, {C::Voza, "Pos_22"}});
        if (Require(GetActorByType(C::Fuchsia) != nullptr, "Fuchsia"))
            SwitchShadow(C::Fuchsia, "Shadow", "Shadow_Sleep");
        if (Require(bgnNature.get() != nullptr, "bgnNature")) {
            // The ambience plays as its object comes on.
            bgnNature->object()->SetActive(true);
            // Starts a source that did not begin by itself when its object came on; the test keeps
            // one that did from being started again.
            if (!bgnNature->isPlaying()) bgnNature->Play();
        }
        OnShowStroy_ID(kWakingStory, 0);
    }
    if (IsQuestClear(47)) ShowActors({C::LittleFuchsia}, false);
}

void StoryTrigger_Garden::CheckQuest80() {
    if (IsQuestProgress(80)) ActiveActor(C::Fuchsia, true, false, "Pos_28");
}

void StoryTrigger_Garden::CheckQuest122() {
    // The quest is tested first so that a visit before quest 122 is finished does not use up the
    // one-time chat.
    if (!IsQuestClear(122) || !OnceBySpecialEvent(F::Quest122_Chat)) return;
    PlaceActors({{C::Voza, "Pos_30"}, {C::Vezez, "Pos_31"}});
    OnShowStroy_ID(kBackToOurselvesStory, 0);
}

void StoryTrigger_Garden::CheckQuest_159() {
    if (!IsQuestOnOffer(159)) return;
    ActiveActor(C::Fuchsia, true, false, "Pos_37");
    ActorPlayAnimation(C::Fuchsia, kSit, 0);
    SwitchShadow(C::Fuchsia, "Shadow", "Shadow_Sit");
}

// ---------------------------------------------------------------- codes

void StoryTrigger_Garden::OnMoveCloser() {
    engine::Object* voza = FindAnchor("Pos_03");
    engine::Object* vezez = FindAnchor("Pos_04");
    // Both anchors are required before anyone moves, so the pair never splits up with only one of
    // them walking.
    if (!Require(voza && vezez, "anchor Pos_03 or Pos_04")) return;
    MoveCharacter(C::Voza, voza->position(), 1.2f, 0);
    MoveCharacter(C::Vezez, vezez->position(), 1.2f, 0.25f);
}

void StoryTrigger_Garden::OnVozaVezezMove03() {
    WalkActors({{C::Vezez, "Pos_08", 1.5f, 1}, {C::Voza, "Pos_09", 1.5f}});
}

void StoryTrigger_Garden::OnVezezRun01() {
    Actor_Base* vezez = GetActorByType(C::Vezez);
    if (!Require(vezez != nullptr, "Vezez")) return;
    vezez->JumpCharacter("CharJump");
    // The walk is held back 0.7 s so that the jump ordered above is seen first.
    WalkActors({{C::Vezez, "Pos_16", 2, 0.7f, 2}});
}

void StoryTrigger_Garden::OnFrankyEdwardArrive() {
    // CheckQuest67 hid both at the start, so they have to be shown before they can be seen walking
    // in.
    ShowActors({C::Franky, C::Edward}, true);
    WalkActors({{C::Franky, "Pos_23", 1.6f, 0, 1.5f}, {C::Edward, "Pos_24", 1.6f, 0.5f, 1.5f}});
}

void StoryTrigger_Garden::OnFuchsiaSitDown() {
    if (!Require(GetActorByType(C::Fuchsia) != nullptr, "Fuchsia")) return;
    SitDownActor(C::Fuchsia, "Pos_27", false, kSit);
    // In the waking scene Fuchsia lies with the Shadow_Sleep child on, so that is the one to
    // switch off when she sits up.
    SwitchShadow(C::Fuchsia, "Shadow_Sleep", "");
}

void StoryTrigger_Garden::OnFuchsiaOut() {
    engine::Object* exit = FindAnchor("Pos_01");
    if (Require(exit != nullptr, "anchor Pos_01")) MoveCharacter(C::Fuchsia, exit->position(), 1.2f, 1);
    // Outside the anchor test on purpose of the flow: even when the exit is missing and no walk
    // starts, she is still hidden.
    HideCharacter(C::Fuchsia, 3);
}

void StoryTrigger_Garden::OnFuchsiaMoveOut() {
    WalkActors({{C::Fuchsia, "Pos_29", 1.2f}});
    // Requested together with the walk and not after it, so the walk's end is not waited for.
    ChangeScene(SceneType::MagicGate, 1, 1.5f);
}

void StoryTrigger_Garden::OnEffectThunder() {
    if (effectThunder) effectThunder->Play();
    // The shake starts 1.6 s after the effect and lasts 0.35 s, so it is over at about 1.95 s.
    // Adjust the delay if the effect's timing changes.
    Shake(0.35f, 1.6f, 2, "CameraShake", false);
}

void StoryTrigger_Garden::OnCameraShakeSmall() { Shake(1, 0, 0.5f, "CameraShake2", true); }

void StoryTrigger_Garden::OnCameraShakeBig() {
    Shake(0.4f, 0, 0.4f, "CameraShake2", true);
    // Tested after the shake, so the camera moves even when the effect is not set.
    if (Require(effectEnergy.get() != nullptr, "effectEnergy")) effectEnergy->SetActive(true);
}

void StoryTrigger_Garden::OnShowApplePie() {
    if (engine::Object* pie = FindAnchor(kApplePie)) StartRoutine(UIUtility::IE_RendererAll(true, pie, 0, 0.5f, true));
}

void StoryTrigger_Garden::OnFlyNecklace() {
    if (!effectNecklace) return;
    effectNecklace->SetActive(true);
    // The flight needs the Arch curve. Without a curve list the necklace simply appears and stays
    // where it is, with no flight and no sound.
    if (!world::HasCurveList()) return;
    StartRoutine(IE_MoveObject(effectNecklace, FindAnchor("Pos_19"), 2, 2, world::GetCurve("Arch"), 0.4f));
    KM_EffectSound::PlaySound("Upgradable", kNecklaceSoundSamples);
}

void StoryTrigger_Garden::OnWhiteFade() {
    FadeScreenWhite(true, 4, 1);
    KM_EffectSound::PlaySound("Thunder", kThunderSoundSamples);
    OnChangeWeather(WeatherType::None, 8.8f);
    UIGameHUD::ChangeSceneFadeTime(2.5f, 7);
    // A static flag, so it does not depend on this trigger. It and the fade time above are set
    // before ChangeScene, so they are in place whenever the change begins.
    GameLoader::s_bUseWhiteFade = true;
    ChangeScene(SceneType::Event_Past_07, 7, 2);
}

// ---------------------------------------------------------------- routines

engine::Routine StoryTrigger_Garden::IE_CastingCloudMagic() {
    ActorPlayAnimation(C::LittleFuchsia, "MagicLoop2", 0);
    co_await engine::Wait(1.25f);
    // The hands light up one after the other: the left at 1.25 s, the right at 1.45 s.
    if (magicEffectLeft) magicEffectLeft->SetActive(true);
    co_await engine::Wait(0.2f);
    if (magicEffectRight) magicEffectRight->SetActive(true);
    // Runs as its own routine beside this one. It waits 2.5 s and fades the clouds in over 1.5 s,
    // from 3.95 s to 5.45 s on this routine's clock.
    if (magicClouds) StartRoutine(UIUtility::IE_RendererAll(true, magicClouds.get(), 2.5f, 1.5f, true));
    // Equals the clouds' 2.5 s delay plus 1.5 s fade, so little Fuchsia drops her casting pose
    // just as they are complete. Change the three numbers together.
    co_await engine::Wait(4);
    ActorPlayAnimation(C::LittleFuchsia, "Idle_Stop", 0);
}

engine::Routine StoryTrigger_Garden::IE_MagicFade() {
    // The callback runs once the screen is black, well after this call has returned, so the
    // trigger must still exist then.
    return IE_Blackout(kMagicFade, [this] {
        SitDownActor(C::Voza, "Pos_05", true, kSit);
        SitDownActor(C::Vezez, "Pos_06", false, kSit);
    });
}

engine::Routine StoryTrigger_Garden::IE_SitDownJean() {
    return IE_Blackout(kJeanSeat, [this] {
        SitDownActor(C::Jean, "Pos_13", false, kSit);
        // The dish appears in the same dark moment as Jean's seat; if it is missing, Jean still
        // sits down.
        if (engine::Object* dish = FindAnchor(kCroquette)) dish->SetActive(true);
    });
}
