/*
 * Runs the scenes in front of the mansion: start rules pick a dialogue and who is present, and
 * story codes then drive walks, knocks and door fades. The rules read quest state and one-time
 * markers, so a first visit can differ from a repeat one. Leaving through the run code writes a
 * quest value before the scene change, and the second street reads that value on arrival to
 * continue the run. The door exits combine a sound with a delayed sprite fade, so their delays
 * have to be tuned together.
 */
#include "story/scripts/StoryTrigger_VillageMansion.h"

#include <utility>

#include "engine/scene/Registry.h"

#include "core/KM_EffectSound.h"
#include "engine/scene/Object.h"
#include "world/Actor_Base.h"
#include "world/Sprite_FadeAlpha.h"

ENGINE_COMPONENT(StoryTrigger_VillageMansion);

namespace {

using C = CharacterType;

constexpr int kMansionStory = 106220;
constexpr int kCallStory = 107860;
constexpr int kBaronStory = 118301;
constexpr const char* kKnock = "Knock";
constexpr const char* kDoorOpen = "DoorOpen";
constexpr const char* kJumpCurve = "CharJump";
constexpr float kDoorFadeSeconds = 0.4f;

}  // namespace

void StoryTrigger_VillageMansion::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest44();
    CheckQuest60();
    CheckQuest_120();
    CheckQuest_150();
}

void StoryTrigger_VillageMansion::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_VillageMansion::Codes() const {
    using S = StoryTrigger_VillageMansion;
    // Short reactions sit in the table as lambdas, while those with several timed parts have their
    // own methods.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"VozaVezezMove", [](S& s) { s.WalkActors({{C::Voza, "Pos_01", 1.2f}, {C::Vezez, "Pos_02", 1.2f, 1}}); }},
        {"VozaMoveWindow", [](S& s) { s.WalkActors({{C::Voza, "Pos_03", 1.2f}}); }},
        {"VozaMoveDoor", [](S& s) { s.WalkActors({{C::Voza, "Pos_05", 1.2f}}); }},
        {"BaronMove", [](S& s) { s.WalkActors({{C::Baron, "Pos_06", 1.3f}}); }},
        {"ShowWindowTrigger", [](S& s) { if (s.windowTrigger) s.windowTrigger->SetActive(true); }},
        {"KnockSound", [](S&) { KM_EffectSound::PlaySound(kKnock); }},
        {"VozaJump", [](S& s) {
             Actor_Base* voza = s.GetActorByType(C::Voza);
             // An absent Voza or one hidden in the scene, as CheckQuest_150 can leave him, does
             // not jump.
             if (voza && voza->object()->activeInHierarchy()) voza->JumpCharacter(kJumpCurve);
         }},
        {"FadeVoza", &S::OnFadeVoza},
        {"VezezRun", &S::OnVezezRun},
        {"VozaVezezRun", &S::OnVozaVezezRun},
    });
    return table;
}

const StoryNeeds& StoryTrigger_VillageMansion::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 6);
        n.characters = {C::Voza, C::Vezez, C::Baron};
        n.sounds = {kKnock, kDoorOpen};
        n.curves = {kJumpCurve};
        return n;
    }();
    return needs;
}

// --- start rules

void StoryTrigger_VillageMansion::CheckQuest44() {
    // The marker limits this dialogue to one showing, so coming back during quest 44 starts
    // quietly.
    if (OnceByQuestMarker(44, "@Mansion")) OnShowStroy_ID(kMansionStory, 0);
}

void StoryTrigger_VillageMansion::CheckQuest60() {
    // Covers the gap between two quests: 59 is done and 60 neither runs nor is done. No marker is
    // written here, so the request is repeated at each start until quest 60 begins.
    if (IsQuestClear(59) && !IsQuestClearOrProgress(60)) OnShowStroy_ID(kCallStory, 0);
}

void StoryTrigger_VillageMansion::CheckQuest_120() {
    // The rule only switches the door spot off; outside quest 120 it keeps the state it has in the
    // scene.
    if (IsQuestProgress(120) && triggermansionDoor) triggermansionDoor->SetActive(false);
}

void StoryTrigger_VillageMansion::CheckQuest_150() {
    // The quest test comes first, so short-circuiting keeps the one-time event from being used up
    // before quest 150 runs. On a later visit during the quest the event is spent, Baron is hidden
    // and the heroes are left as they are.
    if (!IsQuestProgress(150) || !OnceBySpecialEvent(SpecialEventType::Quest150_VillageMansion)) {
        ShowActors({C::Baron}, false);
        return;
    }
    ShowActors({C::Baron}, true);
    ShowActors({C::Voza, C::Vezez}, false);
    OnShowStroy_ID(kBaronStory, 0);
}

// --- codes

void StoryTrigger_VillageMansion::FadeThroughDoor(CharacterType type, float delay) {
    Actor_Base* actor = GetActorByType(type);
    Sprite_FadeAlpha* fade = actor ? actor->object()->GetComponentInChildren<Sprite_FadeAlpha>(true) : nullptr;
    // A missing actor and an actor without a fade component both end here, with nothing changed.
    if (!fade) return;
    // The fade's settings are written before StartFade, which takes no arguments and relies on
    // these fields.
    fade->bShow = true;
    fade->startDelay = delay;
    fade->duration = kDoorFadeSeconds;
    fade->StartFade();
}

void StoryTrigger_VillageMansion::OnFadeVoza() {
    // With the 0.4 s fade length, Voza is gone about 1.9 s after the code fires.
    FadeThroughDoor(C::Voza, 1.5f);
    KM_EffectSound::PlaySound(kKnock);
    KM_EffectSound::PlaySound(kDoorOpen, 66150);
}

void StoryTrigger_VillageMansion::OnVezezRun() {
    WalkActors({{C::Vezez, "Pos_05", 2, 1.5f}});
    ChangeCharacterAnimationSpeed(C::Vezez, 2, 1.5f);
    // The fade starts at 2.5 s and ends at about 2.9 s, later than the 1.5 used for the walk and
    // its animation speed, so Vezez is seen running before he vanishes.
    FadeThroughDoor(C::Vezez, 2.5f);
    KM_EffectSound::PlaySound(kDoorOpen, 88200);
}

void StoryTrigger_VillageMansion::OnVozaVezezRun() {
    WalkActors({{C::Voza, "Pos_04", 1.8f}, {C::Vezez, "Pos_04", 2}});
    ChangeCharacterAnimationSpeed(C::Voza, 1.8f, 0);
    ChangeCharacterAnimationSpeed(C::Vezez, 2, 0);
    // This value is the hand-over to the next scene: StoryTrigger_VillageTown2::CheckQuest44 looks
    // for the same quest and string, so both must change together. It is added before the scene
    // change is requested.
    AddQuestEventValue(44, "@MansionWindow");
    ChangeScene(SceneType::VillageTown2, 1, 1.5f);
}
