/*
 * Prepares the square from quest state and then plays the start's dialogues, possibly followed by
 * a change to grandma's house. The rules do not show dialogues or change scene themselves: they
 * queue stories and set a flag, and ShowStartStories consumes both once all rules are done. It
 * either changes scene directly or starts a routine that waits until the dialogue screen is
 * unlocked. After that, story codes walk the characters and bring Jack down frame by frame.
 */
#include "story/scripts/StoryTrigger_VillageTown.h"

#include <utility>

#include "engine/scene/Registry.h"

#include "core/GameSaveData.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "story/UIStory.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(StoryTrigger_VillageTown);

namespace {

using C = CharacterType;

constexpr int kTourStory = 103920;
constexpr int kFestivalStory = 118101;
constexpr int kBalloonChat = 117810;
constexpr const char* kJumpCurve = "CharJump";
constexpr float kToGranmaDelay = 2.5f;
constexpr float kToGranmaFade = 1.5f;
// Shorter than kToGranmaDelay because IE_HeldChange has already waited that long before using it.
constexpr float kHeldToGranmaDelay = 0.5f;  // after the last dialogue of the start closed

}  // namespace

// CheckQuest23 hides Coco when no tour starts, so the rules that show her, for quests 32 and 150,
// must follow it. ShowStartStories has to stay last, or stories and the change flag from later
// rules would be missed.
void StoryTrigger_VillageTown::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest23();
    CheckQuest32();
    CheckQuest_146();
    CheckQuest_150();
    ShowStartStories();
}

void StoryTrigger_VillageTown::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_VillageTown::Codes() const {
    using S = StoryTrigger_VillageTown;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"VezezVozaMove01", [](S& s) { s.WalkActors({{C::Voza, "Pos10", 1.8f, 0, 1.7f}, {C::Vezez, "Pos11", 2, 0.3f, 1.8f}}); }},
        {"JackClimbDown", [](S& s) {
             // Both calls start together. The slide waits 1 s and lasts 1.5 s, ending at about 2.5
             // s, and the 2.6 given here lies just past that. Change the three numbers together.
             s.ActorPlayAnimation(C::Jack, "Idle_Stop", 2.6f);
             s.StartRoutine(s.IE_JackClimbDown(C::Jack, "Pos13", 1.5f));
         }},
        {"VezezHelp", [](S& s) { s.WalkActors({{C::Vezez, "Pos12", 1.5f, 0, 1.5f}}); }},
        {"VezezJump", [](S& s) {
             Actor_Base* vezez = s.GetActorByType(C::Vezez);
             // The jump is only asked of a Vezez who exists and is active in the scene.
             if (vezez && vezez->object()->activeInHierarchy()) vezez->JumpCharacter(kJumpCurve);
         }},
        {"CocoViviAlainMove", [](S& s) {
             // All three head for the same anchor; the rising fourth values, 0, 0.5 and 1, keep
             // them from moving as one block.
             s.WalkActors({{C::Coco, "Pos17", 1.2f, 0, 1.2f}, {C::Vivi, "Pos17", 1.25f, 0.5f, 1.2f},
                           {C::Alain, "Pos17", 1.35f, 1, 1.2f}});
         }},
    });
    return table;
}

const StoryNeeds& StoryTrigger_VillageTown::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos{0:00}", 1, 17);
        n.characters = {C::Coco, C::Ruby, C::Voza, C::Vezez, C::Jack, C::Vivi, C::Alain};
        n.states = {{C::Jack, "Balloon_Fly", ""}, {C::Jack, "Idle_Stop", ""}};
        n.curves = {kJumpCurve};
        return n;
    }();
    return needs;
}

// --- start rules

void StoryTrigger_VillageTown::CheckQuest23() {
    // The marker test can succeed only once, so its result is kept for both the scene and the
    // visibility below. On other visits Coco and Ruby are hidden.
    const bool tour = OnceByQuestMarker(23, "@VillageTown");
    if (tour) {
        startStories.push_back({kTourStory, 4});
        WalkActors({{C::Coco, "Pos01", 1.2f}, {C::Ruby, "Pos02", 1.2f}});
        if (GameSaveData::instance) GameSaveData::instance->UnlockMap(SceneType::VillageTown2);
    }
    ShowActors({C::Coco, C::Ruby}, tour);
}

void StoryTrigger_VillageTown::CheckQuest32() {
    if (!OnceByQuestMarker(32, "@VillageTown")) return;
    ShowActors({C::Coco}, true);
    // Everyone is put on a starting anchor first, so the walks that follow run from Pos03, Pos04
    // and Pos05 to Pos06, Pos07 and Pos08, wherever the actors stood before.
    PlaceActors({{C::Coco, "Pos03", "", false}, {C::Voza, "Pos04", "", false}, {C::Vezez, "Pos05", "", false}});
    WalkActors({{C::Coco, "Pos06", 1.2f}, {C::Voza, "Pos07", 1.2f}, {C::Vezez, "Pos08", 1.2f}});
    bToGranmaHome = true;  // the change comes after the start's dialogues
    UnlockShortcut(ShortcutType::VillageGranmaHome, false, false);
}

void StoryTrigger_VillageTown::CheckQuest_146() {
    if (!IsQuestOpen(146)) {
        ShowActors({C::Jack}, false);
        return;
    }
    // Jack is activated and placed before the balloon animation and the chat line are asked of
    // him.
    ActiveActor(C::Jack, true, false, "Pos09");
    ActorPlayAnimation(C::Jack, "Balloon_Fly", 0);
    OnShowChatMessage(C::Jack, kBalloonChat, 0.5f, {0, 0});
}

void StoryTrigger_VillageTown::CheckQuest_150() {
    // The quest is tested first, so the one-time event is not spent early. When the rule does not
    // apply, only Vivi and Alain are hidden; Coco keeps what the earlier rules decided.
    if (!IsQuestProgress(150) || !OnceBySpecialEvent(SpecialEventType::Quest150_Town)) {
        ShowActors({C::Vivi, C::Alain}, false);
        return;
    }
    ActiveActor(C::Coco, true, false, "Pos14");
    ActiveActor(C::Vivi, true, false, "Pos15");
    ActiveActor(C::Alain, true, false, "Pos16");
    ShowActors({C::Voza, C::Vezez}, false);
    startStories.push_back({kFestivalStory, 0});
}

void StoryTrigger_VillageTown::ShowStartStories() {
    // Queue and flag are moved out and reset in one step, so a second call would find nothing to
    // show and no change to make.
    const std::vector<StartStory> stories = std::exchange(startStories, {});
    const bool change = std::exchange(bToGranmaHome, false);
    // A change that began while a one-time dialogue waits or shows would cut it after its marker was written.
    const bool held = change && !stories.empty() && UIStory::instance;
    // With quest 32 alone the queue is empty, so the change is requested at once with a delay of
    // 2.5. If the tour queued its story in the same start, `held` is true and the change is left
    // to IE_HeldChange.
    if (change && !held) ChangeScene(SceneType::VillageGranmaHome, kToGranmaDelay, kToGranmaFade);
    // The dialogues are requested before the waiting routine starts, so its lock test comes after
    // them.
    for (size_t i = 0; i < stories.size(); ++i) OnShowStroy_ID(stories[i].storyId, stories[i].delay);
    if (held) StartRoutine(IE_HeldChange());
}

// --- routines

engine::Routine StoryTrigger_VillageTown::IE_JackClimbDown(CharacterType type, std::string targetPosition,
                                                         float duration) {
    co_await engine::Wait(1);
    // The lookups come after the wait, so an actor or anchor that is missing by then simply ends
    // the routine.
    Actor_Base* actor = GetActorByType(type);
    engine::Ref<engine::Object> target = FindAnchor(targetPosition);
    if (!actor || !target) co_return;
    engine::Ref<engine::Object> body = actor->object();
    // The start is taken once, while the end is read again each frame. An anchor that moves during
    // the slide therefore still gets Jack exactly onto it.
    const engine::Vec3 start = body->position();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // Either object may be destroyed between two frames, so both references are tested again
        // before use.
        if (!body || !target) co_return;
        // Progress runs from 0 to 1: with a duration of 1.5, an elapsed time of 0.75 gives 0.5,
        // half way. Time is added before this line, so the last pass reaches or passes the
        // duration, and the clamp turns an overshoot such as 1.52 into exactly 1.
        const float c = duration > 0 ? engine::Clamp01(elapsed / duration) : 1.0f;
        const engine::Vec3 end = target->position();
        body->SetPosition({start.x + (end.x - start.x) * c, start.y + (end.y - start.y) * c,
                           start.z + (end.z - start.z) * c});
        co_await engine::NextFrame();
    }
}

engine::Routine StoryTrigger_VillageTown::IE_HeldChange() {
    // Waits as long as the unheld change would, so the change with its own 0.5 delay is due after
    // 3 s at the earliest.
    co_await engine::Wait(kToGranmaDelay);
    // The start's dialogues keep the screen locked until the last of them has closed.
    co_await engine::WaitUntil([] { return !UIStory::instance || !UIStory::instance->IsUILock(); });
    ChangeScene(SceneType::VillageGranmaHome, kHeldToGranmaDelay, kToGranmaFade);
}
