/*
 * Stages the forest clearing from quest progress at scene start, then drives its cast and effects
 * by code strings. OnStart runs the quest checks in sequence over shared actors, so a later check
 * can override an earlier one, as happens with Jack. Codes maps short moves to inline lambdas and
 * longer ones to methods, while the balloon flights run as routines over many frames. Needs lists
 * the anchors, states, child objects and curves that are looked up by name.
 */
#include "story/scripts/StoryTrigger_Forest.h"

#include <algorithm>
#include <utility>

#include "core/GameSaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "world/Actor_Base.h"
#include "world/SceneCamera.h"
#include "world/ThunderEffect.h"

ENGINE_COMPONENT(StoryTrigger_Forest);

namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr const char* kJumpCurve = "CharJump";
constexpr const char* kShakeCurve = "CameraShake";
constexpr const char* kShadow = "Shadow";
constexpr float kFlyWait = 1.0f;

}  // namespace

void StoryTrigger_Forest::Describe(engine::Fields& f) {
    f("effectThunder", &StoryTrigger_Forest::effectThunder);
    f("effectLeaf", &StoryTrigger_Forest::effectLeaf);
    f("effectWhirlLeft", &StoryTrigger_Forest::effectWhirlLeft);
    f("effectWhirlRight", &StoryTrigger_Forest::effectWhirlRight);
    f("festivalDeco", &StoryTrigger_Forest::festivalDeco);
}

// CheckQuest78 sets Jack on or off outright, while CheckQuest_134 and CheckQuest_144 only switch
// him on. It must stay ahead of them, or it would hide him whenever quest 78 isn't in progress.
void StoryTrigger_Forest::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckTutorial();
    CheckQuest07();
    CheckQuest67();
    CheckQuest78();
    CheckQuest96();
    CheckQuest120();
    CheckQuest_134();
    CheckQuest_144();
    CheckQuest_150_AfterEnding();
}

void StoryTrigger_Forest::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Forest::Codes() const {
    using S = StoryTrigger_Forest;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"MoveToJack", [](S& s) { s.WalkActors({{C::Vezez, "Pos_03", 1.4f, 0, 1.2f}, {C::Voza, "Pos_04", 1.4f, 0.5f, 1.2f}}); }},
        {"MoveToJoy", [](S& s) { s.WalkActors({{C::Vezez, "Pos_05", 1.4f, 0, 1.2f}, {C::Voza, "Pos_06", 1.4f, 0.5f, 1.2f}}); }},
        {"MoveVozaVezez04",
         [](S& s) { s.WalkActors({{C::Vezez, "Pos_20", 1.4f, 0, 1.2f}, {C::Voza, "Pos_19", 1.4f, 0.5f, 1.2f}}); }},
        {"MoveDaisyTable", [](S& s) { s.WalkActors({{C::Vezez, "Pos_25", 1.4f, 0, 1}, {C::Voza, "Pos_26", 1.4f, 0.5f, 1}}); }},
        {"MoveOutVozaVezez", [](S& s) { s.WalkActors({{C::Voza, "Pos_27", 1.5f, 0, 1}, {C::Vezez, "Pos_28", 1.5f, 2.5f, 1}}); }},
        {"RunVezezMarry", &S::OnRunVezezMarry},
        {"VozaRun", [](S& s) { s.WalkActors({{C::Voza, "Pos_24", 2, 0, 2.2f}}); }},
        {"ApearJean", [](S& s) { s.WalkActors({{C::Jean, "Pos_07", 1.5f, 0, 1.5f}}); }},
        {"RunJean", [](S& s) { s.WalkActors({{C::Jean, "Pos_08", 2, 0, 2}}); }},
        {"MoveJoy", [](S& s) { s.WalkActors({{C::Joy, "Pos_09", 2, 0, 2}}); }},
        {"RunMombear", [](S& s) { s.WalkActors({{C::Micheal, "Pos_23", 1.8f, 1, 2.3f}}); }},
        {"ApearVozaVezez", &S::OnApearVozaVezez},
        {"JackSurprised", [](S& s) { s.ActorPlayAnimation(C::Jack, "Surprised", 0); }},
        {"JackEat", [](S& s) { s.ActorPlayAnimation(C::Jack, "Eat", 0); }},
        {"JumpJack", &S::OnJumpJack},
        {"JackFly", [](S& s) { s.StartRoutine(s.IE_FlyActor(C::Jack, "Pos_21", 5.5f, 1.5f)); }},
        {"EdwardFly",
         [](S& s) {
             // The pose is set before the routine starts, and the routine first waits kFlyWait, so
             // Edward is asked for his flying pose a second before he moves. JackFly sets no pose;
             // JumpJack does that for Jack.
             s.ActorPlayAnimation(C::Edward, "Balloon_Fly", 0);
             s.StartRoutine(s.IE_FlyActor(C::Edward, "Pos_22", 5, 1.5f));
         }},
        {"EffectThunder", &S::OnEffectThunder},
        {"ButtonForestAll", &S::OnButtonForestAll},
        {"Quest144_EventValue", [](S& s) { s.ClearSpecialEvent(F::Quest144_Start); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Forest::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 28);
        n.characters = {C::Voza, C::Vezez, C::Jack, C::Joy, C::Jean, C::Voza_Npc, C::Vezez_Npc, C::Micheal, C::Edward};
        n.states = {{C::Jack, "Juggling", ""},     {C::Jack, "Balloon_Stand", ""}, {C::Jack, "Balloon_Fly", ""},
                    {C::Jack, "Surprised", ""},    {C::Jack, "Eat", ""},           {C::Edward, "Balloon_Stand", ""},
                    {C::Edward, "Balloon_Fly", ""}};
        n.characterChildren = {{C::Jack, kShadow, ""}, {C::Edward, kShadow, ""}, {C::Voza, "Order_EnterUp", ""},
                               {C::Vezez, "Order_EnterUp", ""}};
        n.curves = {kJumpCurve, kShakeCurve};
        return n;
    }();
    return needs;
}

// --- start rules

void StoryTrigger_Forest::CheckTutorial() {
    if (!OnceByQuestMarker(1, "@Forest")) return;
    UnlockShortcut(ShortcutType::ForestCafe, true, true);
    OnShowChatMessage(C::Voza, 100301, 1.5f, {});
    OnShowChatMessage(C::Vezez, 100302, 5, {});
    OnShowChatMessage(C::Voza, 100303, 8, {});
    OnShowChatMessage(C::Vezez, 100304, 11, {});
}

void StoryTrigger_Forest::CheckQuest07() {
    if (!OnceByQuestMarker(7, "@ForestTalk")) return;
    OnShowStroy_ID(102210, 1);
    if (GameSaveData::instance) {
        GameSaveData::instance->UnlockMap(SceneType::ForestEast);
        GameSaveData::instance->UnlockMap(SceneType::ForestWest);
    }
}

// The storm's look is applied in the one start that passes the gate. Nothing in this class turns
// the leaves back on or the whirlwinds off, so later starts keep what the scene itself holds.
void StoryTrigger_Forest::CheckQuest67() {
    if (!IsQuestClear(67) || !OnceBySpecialEvent(F::Quest67_Forest)) return;
    OnChangeWeather(WeatherType::HeavyRain, 0);
    OnShowStroy_ID(108801, 0);
    if (effectLeaf) effectLeaf->SetActive(false);
    if (effectWhirlLeft) effectWhirlLeft->SetActive(true);
    if (effectWhirlRight) effectWhirlRight->SetActive(true);
}

void StoryTrigger_Forest::CheckQuest78() { ShowActors({C::Jack}, IsQuestProgress(78)); }

void StoryTrigger_Forest::CheckQuest96() { ShowActors({C::Joy, C::Jean}, IsQuestOnOffer(96)); }

// Two quests must agree: 123 cleared while 120 is still in progress. With 120 running but 123
// open, the first test alone hides the doubles and returns. No once-only gate guards this, so the
// walk and story are requested at each start while both hold.
void StoryTrigger_Forest::CheckQuest120() {
    if (!IsQuestClear(123) || !IsQuestProgress(120)) {
        ShowActors({C::Voza_Npc, C::Vezez_Npc}, false);
        return;
    }
    ShowActors({C::Voza_Npc, C::Vezez_Npc}, true);
    PlaceActors({{C::Voza, "Pos_10", ""}, {C::Vezez, "Pos_11", ""}});
    WalkActors({{C::Voza, "Pos_12", 1.2f, 0, 1},
                {C::Vezez, "Pos_13", 1.2f, 0.25f, 1},
                {C::Voza_Npc, "Pos_14", 1.2f, 0.5f, 1},
                {C::Vezez_Npc, "Pos_15", 1.2f, 0.6f, 1}});
    OnShowStroy_ID(115501, 0);
}

void StoryTrigger_Forest::CheckQuest_134() {
    if (!IsQuestOnOffer(134)) return;
    ShowActors({C::Jack}, true);
    ActorPlayAnimation(C::Jack, "Juggling", 0);
}

// Picks who waits by the balloons. If 144 can be played but isn't in progress, Jack, Edward and
// Micheal all appear, the two riders in their balloon pose. While it is in progress Micheal
// appears, and Jack joins only once 146 has begun or is cleared; Edward isn't touched. Once 144 is
// cleared, Micheal and Edward are hidden and Jack keeps what the earlier checks gave him.
void StoryTrigger_Forest::CheckQuest_144() {
    if (!IsQuestCanPlay(144) || IsQuestClear(144)) {
        ShowActors({C::Micheal, C::Edward}, false);
    } else {
        if (!IsQuestProgress(144)) {
            ActiveActor(C::Jack, true, false, "Pos_17");
            ActorPlayAnimation(C::Jack, "Balloon_Stand", 0);
            ActiveActor(C::Edward, true, false, "Pos_18");
            ActorPlayAnimation(C::Edward, "Balloon_Stand", 0);
        } else if (IsQuestClearOrProgress(146)) {
            ActiveActor(C::Jack, true, false, "Pos_17");
        }
        ActiveActor(C::Micheal, true, false, "Pos_16");
    }
    // The decoration outlasts the riders: with 144 cleared and 150 still open it is switched on
    // although Edward and Micheal are hidden. It is never switched off here, so otherwise the
    // scene's own state stands.
    if ((IsQuestCanPlay(144) || IsQuestClear(144)) && !IsQuestClear(150) && festivalDeco)
        festivalDeco->SetActive(true);
}

// Comes last, so its weather request follows the heavy rain that CheckQuest67 may have asked for
// in the same start.
void StoryTrigger_Forest::CheckQuest_150_AfterEnding() {
    if (!IsQuestClear(150) || !OnceBySpecialEvent(F::Ending_After01)) return;
    StopActionOrder(C::Voza);
    StopActionOrder(C::Vezez);
    OnShowStroy_ID(121201, 0);
    OnChangeWeather(WeatherType::None, 0);
}

// --- codes

void StoryTrigger_Forest::OnRunVezezMarry() {
    WalkActors({{C::Voza, "Pos_02", 1.7f, 0, 1.7f}, {C::Vezez, "Pos_01", 1.7f, 0, 1.7f}});
    ChangeScene(SceneType::CrossRoad, 2, 2);
}

void StoryTrigger_Forest::OnApearVozaVezez() {
    for (C type : {C::Voza, C::Vezez})
        if (Actor_Base* actor = GetActorByType(type)) actor->StartActionOrder("Order_EnterUp");
}

// The jump needs Jack active in the scene; the flying pose is requested either way.
void StoryTrigger_Forest::OnJumpJack() {
    Actor_Base* jack = GetActorByType(C::Jack);
    if (jack && jack->object()->activeInHierarchy()) jack->JumpCharacter(kJumpCurve);
    ActorPlayAnimation(C::Jack, "Balloon_Fly", 0);
}

void StoryTrigger_Forest::OnEffectThunder() {
    if (effectThunder) effectThunder->Play();
    if (SceneCamera::instance) SceneCamera::instance->CameraShake(0.35f, 1.6f, 2, kShakeCurve, false, true);
}

void StoryTrigger_Forest::OnButtonForestAll() {
    UnlockShortcut(ShortcutType::ForestWest, true, true);
    UnlockShortcut(ShortcutType::ForestEast, true, false);
}

// `anchor` is taken by value because it is read after the first wait, when a caller's string could
// be gone. The actor is also looked up after the wait, so the flight starts from where the rider
// stands then.
engine::Routine StoryTrigger_Forest::IE_FlyActor(CharacterType type, std::string anchor, float duration,
                                                 float shadowTime) {
    co_await engine::Wait(kFlyWait);
    Actor_Base* actor = GetActorByType(type);
    engine::Ref<engine::Object> rider = actor ? engine::Ref<engine::Object>(actor->object()) : nullptr;
    engine::Ref<engine::Object> target = FindAnchor(anchor);
    if (!rider || !target) co_return;
    engine::Ref<engine::Object> shadow = rider->Find(kShadow);
    engine::Vec3 h = shadow ? engine::Vec3(shadow->localPosition) : engine::Vec3{};
    const engine::Vec3 p0 = rider->position();
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        if (!rider || !target) co_return;
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        // Reading the target each frame follows an anchor that moves. The clamp makes the last
        // step land on it: with a duration of 5.5, an elapsed time of 5.52 gives 1, not 1.004. A
        // duration of zero skips the loop and leaves the rider in place.
        rider->SetPosition(p0 + (target->position() - p0) * std::min(1.0f, elapsed / duration));
        // Elapsed time already includes this frame, so the frame that reaches `shadowTime` no
        // longer sinks the shadow; with 1.5 the total drop stays just under 1.5 units.
        if (elapsed < shadowTime && shadow) {
            h.y -= dt;
            shadow->localPosition = h;
        }
    }
}
