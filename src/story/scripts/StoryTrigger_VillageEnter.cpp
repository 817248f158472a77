/*
 * Stages the village entrance for the current quests and plays the scripted ball game. At the
 * start the quest rules do not show their dialogues or leave the scene themselves: they queue
 * story ids in startStories and raise bWalkOn, and ShowStartStories settles both once all rules
 * have run. Later, codes walk actors, fade food, change the weather or start the ball routines. In
 * those, IE_KickBall sends a kicker to a spot and then starts IE_MoveBall, which moves the one
 * shared ball frame by frame.
 */
#include "story/scripts/StoryTrigger_VillageEnter.h"

#include <algorithm>
#include <utility>

#include "core/KM_EffectSound.h"
#include "engine/base/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "screens/UIUtility.h"
#include "story/UIStory.h"
#include "world/DepthMover.h"
#include "world/Effect_FestivalDeco.h"

ENGINE_COMPONENT(StoryTrigger_VillageEnter);

namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr const char* kBallSound = "Ball";
// Used by both Needs and FadeFood, so a dish added here is asked for and faded without further
// change.
constexpr const char* kFoods[] = {"Food_ColdNudle", "Food_TomatoEgg"};
constexpr int kBallGameStory = 106910;
constexpr int kPicnicStory = 110730;
constexpr int kAfterEndingStory = 121210;
constexpr float kWalkOnDelay = 4;
constexpr float kWalkOnFade = 1.5f;
constexpr float kHeldWalkOnDelay = 0.5f;  // after the last dialogue of the start closed
// A pace curve at 0 (an ease-in starts there) would hold the ball in the air for good.
constexpr float kLeastPace = 0.05f;

}  // namespace

void StoryTrigger_VillageEnter::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest23();
    CheckQuest50();
    CheckQuest71();
    CheckQuest83();
    CheckQuest123();
    CheckQuest143();
    CheckQuest_150_AfterEnding();
    // Must stay last: it empties the queue, so a story asked for after it would not be shown.
    ShowStartStories();
}

void StoryTrigger_VillageEnter::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_VillageEnter::Codes() const {
    using S = StoryTrigger_VillageEnter;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"VezezVozaMove", [](S& s) { s.WalkActors({{C::Voza, "Pos_17", 1.3f, 0, 1.2f}, {C::Vezez, "Pos_18", 1.4f, 1, 1.2f}}); }},
        {"VezezVozaMove2", [](S& s) { s.WalkActors({{C::Voza, "Pos_23", 1.5f, 0, 1.3f}, {C::Vezez, "Pos_24", 1.7f, 1, 1.5f}}); }},
        {"MoveVezezVozaFast", [](S& s) { s.WalkActors({{C::Vezez, "Pos_30", 1.8f, 0, 1.8f}, {C::Voza, "Pos_31", 1.7f, 0.5f, 1.7f}}); }},
        {"MoveVezezVozaCenter", [](S& s) { s.WalkActors({{C::Vezez, "Pos_28", 1.4f, 2.5f, 1.3f}, {C::Voza, "Pos_29", 1.4f, 3, 1.3f}}); }},
        {"DaisyFrankyMove", [](S& s) { s.WalkActors({{C::Voza, "Pos_20", 1.5f, 0, 1.3f}, {C::Vezez, "Pos_21", 1.5f, 0.5f, 1.3f}}); }},
        {"MoveBaron01", [](S& s) {
             s.WalkActors({{C::Alain, "Pos_25", 1.5f, 0, 1.3f}, {C::Joy, "Pos_26", 1.5f, 1, 1.3f}, {C::Baron, "Pos_27", 1.2f, 3, 1}});
         }},
        {"VezezBall", &S::OnVezezBall},
        {"VezezBall2", [](S& s) { s.StartRoutine(s.IE_BallPlay3()); }},
        {"ShowFood01", [](S& s) { s.FadeFood(true); }},
        {"HideFood01", [](S& s) { s.FadeFood(false); }},
        {"ShowFestivalDeco", [](S& s) { if (s.decoEffect) s.decoEffect->ActivateDeco(); }},
        {"SmallRain", [](S& s) { s.OnChangeWeather(WeatherType::Rain, 5); }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_VillageEnter::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 31);
        for (const char* food : kFoods) n.anchors.push_back(food);
        n.characters = {C::Vezez, C::Voza, C::Coco, C::Ruby, C::Jack, C::LittleFuchsia, C::Joy, C::Baron, C::Alain, C::Voza_Npc};
        n.sounds = {kBallSound};
        return n;
    }();
    return needs;
}

// --- start rules

void StoryTrigger_VillageEnter::CheckQuest23() {
    const bool arrival = OnceByQuestMarker(23, "@VillageEnter");
    if (arrival) {
        bWalkOn = true;  // the change to the square comes after the start's dialogues
        // Two pairs share two spots: Ruby and Voza go to Pos_01, Coco and Vezez to Pos_02.
        WalkActors({{C::Ruby, "Pos_01", 1.2f}, {C::Coco, "Pos_02", 1.2f}, {C::Voza, "Pos_01", 1.2f}, {C::Vezez, "Pos_02", 1.2f}});
    }
    // Also hides both on an ordinary visit. CheckQuest83 runs later and can show Coco again for
    // the picnic.
    ShowActors({C::Ruby, C::Coco}, arrival);
}

void StoryTrigger_VillageEnter::CheckQuest50() {
    const bool ballGame = OnceByQuestMarker(50, "@BallPlay");
    if (ballGame) {
        AskStartStory(kBallGameStory);
        StartRoutine(IE_BallPlay());
    }
    // Set both ways, so that outside the ball game the ball and its two players are absent.
    if (leatherBall) leatherBall->SetActive(ballGame);
    ShowActors({C::LittleFuchsia, C::Jack}, ballGame);
}

// Joy is hidden here unless quest 71 is open; CheckQuest143, which runs later, may still bring Joy
// in.
void StoryTrigger_VillageEnter::CheckQuest71() { ShowActors({C::Joy}, IsQuestOpen(71)); }

void StoryTrigger_VillageEnter::CheckQuest83() {
    if (!IsQuestClear(83) || !OnceBySpecialEvent(F::Quest83_Picnic)) return;
    ShowActors({C::Coco}, true);
    PlaceActors({{C::Coco, "Pos_19", ""}});
    AskStartStory(kPicnicStory);
}

void StoryTrigger_VillageEnter::CheckQuest123() { ShowActors({C::Voza_Npc}, IsQuestOnOffer(123)); }

void StoryTrigger_VillageEnter::CheckQuest143() {
    // While quest 143 is on offer the visitors are here and the decoration object is on, its
    // effect left to the "ShowFestivalDeco" code. Once 143 is cleared, and until 150 is, the whole
    // decoration is forced on at the start. At other times the rule does not touch it.
    if (IsQuestOnOffer(143)) {
        ShowActors({C::Baron, C::Alain}, true);
        ActiveActor(C::Joy, true, false, "Pos_22");
        if (festivalDeco) festivalDeco->SetActive(true);
        return;
    }
    ShowActors({C::Baron, C::Alain}, false);
    if (IsQuestClear(143) && !IsQuestClear(150)) {
        if (festivalDeco) festivalDeco->SetActive(true);
        if (decoEffect) decoEffect->ForceActivateAll();
    }
}

void StoryTrigger_VillageEnter::CheckQuest_150_AfterEnding() {
    if (IsQuestClear(150) && OnceBySpecialEvent(F::Ending_After02)) AskStartStory(kAfterEndingStory);
}

void StoryTrigger_VillageEnter::AskStartStory(int storyId) { startStories.push_back(storyId); }

void StoryTrigger_VillageEnter::ShowStartStories() {
    // Both are taken and reset in one step, so a second call finds nothing left to show or to
    // change.
    const std::vector<int> stories = std::exchange(startStories, {});
    const bool walkOn = std::exchange(bWalkOn, false);
    // A change that began while a one-time dialogue shows would cut it after its flag was written.
    const bool held = walkOn && !stories.empty() && UIStory::instance;
    // With no dialogue to wait for, the change to the town is asked for now, with a 4 s delay that
    // leaves time for the walk.
    if (walkOn && !held) ChangeScene(SceneType::VillageTown, kWalkOnDelay, kWalkOnFade);
    for (size_t i = 0; i < stories.size(); ++i) OnShowStroy_ID(stories[i], 0);
    // Started after the dialogues are asked for, because the routine watches the lock they put on
    // the screen.
    if (held) StartRoutine(IE_HeldChange());
}

// --- codes

void StoryTrigger_VillageEnter::OnVezezBall() {
    WalkActors({{C::Vezez, "Pos_08", 1.8f}});
    ChangeCharacterAnimationSpeed(C::Vezez, 2, 0);
    // That routine waits 3 s before the first kick, which is the time Vezez has for this walk.
    StartRoutine(IE_BallPlay2());
}

void StoryTrigger_VillageEnter::FadeFood(bool show) {
    for (const char* food : kFoods)
        if (engine::Object* prop = FindAnchor(food)) StartRoutine(UIUtility::IE_RendererAll(show, prop, 0, 1, true));
}

// Physics and the depth mover would each move the ball on their own and pull against the positions
// IE_MoveBall sets, so both are switched off before the first flight. Nothing here switches them
// on again.
void StoryTrigger_VillageEnter::BallToScriptedFlight() {
    if (!leatherBall) return;
    if (auto* body = leatherBall->GetComponent<engine::Rigidbody2D>()) body->simulated = false;
    if (auto* depth = leatherBall->GetComponent<DepthMover>()) depth->SetEnabled(false);
}

// --- the ball games

engine::Routine StoryTrigger_VillageEnter::IE_BallPlay() {
    co_await engine::Wait(1);
    BallToScriptedFlight();
    StartRoutine(IE_KickBall(C::Jack, "Pos_03", "Pos_04", 0, 0.7f, 2.5f, 2, 1.2f, 0.15f));
    co_await engine::Wait(2.2f);
    StartRoutine(IE_KickBall(C::LittleFuchsia, "Pos_04", "Pos_05", 0.5f, 1.5f, 2, 1, 1.5f, 0.15f));
    co_await engine::Wait(4.2f);
    StartRoutine(IE_KickBall(C::Jack, "Pos_05", "Pos_06", 0, 0.7f, 2.5f, 2, 1.2f, 0.15f));
    co_await engine::Wait(2);
    WalkActors({{C::LittleFuchsia, "Pos_07", 1.5f}});
}

engine::Routine StoryTrigger_VillageEnter::IE_BallPlay2() {
    co_await engine::Wait(3);
    BallToScriptedFlight();
    // Each kick starts at the spot where the one before landed: Pos_06, where IE_BallPlay ended,
    // then Pos_09, then Pos_10 in IE_BallPlay3.
    StartRoutine(IE_KickBall(C::LittleFuchsia, "Pos_06", "Pos_09", 0, 0.8f, 2.5f, 2, 1.5f, 0.15f));
    co_await engine::Wait(3);
    StartRoutine(IE_KickBall(C::Vezez, "Pos_09", "Pos_10", 0, 1, 2.5f, 2, 1.5f, 0.15f));
    co_await engine::Wait(2);
    WalkActors({{C::LittleFuchsia, "Pos_11", 1.5f}});
}

engine::Routine StoryTrigger_VillageEnter::IE_BallPlay3() {
    WalkActors({{C::Voza, "Pos_16", 1.2f}});
    co_await engine::Wait(1);
    BallToScriptedFlight();
    StartRoutine(IE_KickBall(C::LittleFuchsia, "Pos_10", "Pos_12", 0, 0.8f, 2.5f, 2, 1.5f, 0.15f));
    FadeScreen(true, 1.5f, 2);
    // The fade's times add up to 3.5 s, so after 4.2 s the screen is black, and the last flight,
    // 0.8 s of run-up and 2.5 s in the air at pace 1, is over. Only then is the ball hidden and
    // the cast moved.
    co_await engine::Wait(4.2f);
    if (leatherBall) leatherBall->SetActive(false);
    PlaceActors({{C::Jack, "Pos_13", ""}, {C::Vezez, "Pos_14", ""}, {C::LittleFuchsia, "Pos_15", ""}});
    FadeScreen(false, 1.5f, 0);
}

// The names are taken by value because the routine still needs them after its waits, when the
// caller's own strings may be gone. After `moveDelay` the ball leaves whether or not the kicker
// has arrived, so delay and speed have to be tuned together.
engine::Routine StoryTrigger_VillageEnter::IE_KickBall(CharacterType type, std::string movePos, std::string destination,
                                                       float delay, float moveDelay, float flyingTime, float yForce,
                                                       float moveSpeed, float yPos) {
    co_await engine::Wait(delay);
    if (engine::Object* spot = FindAnchor(movePos)) {
        engine::Vec3 at = spot->position();
        at.y += yPos;
        MoveCharacter(type, at, moveSpeed, 0);
    }
    co_await engine::Wait(moveDelay);
    // Looked up afresh instead of keeping a pointer across the wait.
    engine::Object* spot = FindAnchor(movePos);
    engine::Object* target = FindAnchor(destination);
    if (spot && target) StartRoutine(IE_MoveBall(target, flyingTime, yForce));
    KM_EffectSound::PlaySound(kBallSound);
}

engine::Routine StoryTrigger_VillageEnter::IE_MoveBall(engine::Ref<engine::Object> destination, float duration,
                                                       float yForce) {
    // A duration of zero or less would make the division below meaningless; the ball then stays
    // where it is.
    if (!leatherBall || !destination || duration <= 0) co_return;
    const engine::Vec3 start = leatherBall->position();
    const engine::Vec3 end = destination->position();
    float progress = 0;
    while (progress < duration) {
        co_await engine::NextFrame();
        // The ball can disappear between two frames, so it is tested after each one.
        if (!leatherBall) co_return;
        // Time is stretched by the pace curve: at pace 2 a 2.5 s flight takes 1.25 s, and at the
        // least pace of 0.05 it would take 50 s but still end.
        progress += engine::Time::deltaTime() * std::max(passCurveX.Evaluate(progress / duration), kLeastPace);
        const float t = progress / duration;
        // The last step may overshoot, say to t = 1.02. The clamp puts the ball exactly on the
        // target line's end, while the height curve is read at the raw t.
        const float c = engine::Clamp01(t);
        // A straight line from start to end, with the arc added on y: halfway with a `yForce` of
        // 2, the ball is at the midpoint plus twice the curve's value at 0.5.
        leatherBall->SetPosition({start.x + (end.x - start.x) * c,
                                  start.y + (end.y - start.y) * c + yForce * passCurveY.Evaluate(t),
                                  start.z + (end.z - start.z) * c});
    }
}

engine::Routine StoryTrigger_VillageEnter::IE_HeldChange() {
    // The walk gets its 4 s in any case. If the dialogue closes at 2 s the change is asked for at
    // 4 s; if it closes at 10 s, at 10 s. The short delay below is then added.
    co_await engine::Wait(kWalkOnDelay);
    // The start's dialogues keep the screen locked until the last of them has closed.
    co_await engine::WaitUntil([] { return !UIStory::instance || !UIStory::instance->IsUILock(); });
    ChangeScene(SceneType::VillageTown, kHeldWalkOnDelay, kWalkOnFade);
}
