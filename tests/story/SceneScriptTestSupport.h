#pragma once
// Scene-script fixtures: a scene of content/scenes booted from a save state
// (with the recording HUD of the boot tests), and what a test of its script
// reads back: who is shown where, which dialogues play, which flags are set.
//
//   StoryTrigger_Base* script = Play("RabbitHome", {.cleared = {89}});
//   EXPECT_FALSE(Shown(CharacterType::Micheal));
//   EXPECT_EQ(PlayDialogues(10), std::vector<int>{111401});
//   EXPECT_TRUE(Flag(SpecialEventType::Quest89_RabbitHome));
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/BootTestSupport.h"
#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/SaveRecords.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "story/StoryTrigger_Base.h"
#include "story/UIStory.h"
#include "world/Actor_Base.h"

namespace story_test {

// The quest part of a save: quests in progress (with their event values),
// cleared quests, one-time flags set.
struct SaveState {
    std::vector<QuestInfo> playing;
    std::vector<int> cleared;
    std::vector<SpecialEventType> flags;

    QuestSaveData Record() const {
        QuestSaveData r;
        r.listQuestInfo = playing;
        r.ClearedQuestID = cleared;
        r.listSpecialEvent = flags;
        return r;
    }
};

// Steps (with `step`) for `seconds`, closing every line of `panel` once it
// may be tapped; the story ids in the order they came on show, 0 for a free line.
inline std::vector<int> PlayDialogues(UIStory* panel, float seconds, const std::function<void()>& step) {
    std::vector<int> shown;
    const float until = engine::Time::timeSinceLevelLoad() + seconds;
    while (panel && engine::Time::timeSinceLevelLoad() < until) {
        step();
        const int id = panel->currentStoryID;
        const bool box = panel->talkBoard && panel->talkBoard->activeSelf();
        if ((id != 0 || box) && (shown.empty() || shown.back() != id)) shown.push_back(id);
        if (box) panel->OnTouchTalkBox();
    }
    return shown;
}

class SceneScriptTest : public boot_test::BootTest {
protected:
    SceneScriptTest() {
        engine::Layers::LoadTable();  // the game's layers, as the executable reads them
        InstallHUD();
    }

    // Puts `state` in the save, boots `scene` from its content file and runs
    // its start; the scene's script, or none.
    StoryTrigger_Base* Play(const std::string& scene, const SaveState& state = {}) {
        if (GameSaveData::instance)
            GameSaveData::instance->QuestData = state.Record();  // the game manager outlives the scene
        else
            engine::Settings::Current()->SetString(SaveKeys::Quest, ToJson(state.Record()));
        if (!engine.LoadSceneNow(scene) || !GameLoader::instance) {
            ADD_FAILURE() << "scene " << scene << " does not boot";
            return nullptr;
        }
        Step();
        return StoryTrigger_Base::instance;
    }

    // The scene's clock, and stepping frames until it reads `seconds`.
    static float Now() { return engine::Time::timeSinceLevelLoad(); }
    void StepTo(float seconds) {
        while (Now() + 1e-4f < seconds) Step();
    }
    void StepFor(float seconds) { StepTo(Now() + seconds); }

    static Actor_Base* Actor(CharacterType type) {
        return GameLoader::instance ? GameLoader::instance->GetActorByType(type) : nullptr;
    }
    static bool Shown(CharacterType type) {
        Actor_Base* actor = Actor(type);
        return actor && actor->object()->activeInHierarchy();
    }
    static engine::Vec3 Where(CharacterType type) {
        Actor_Base* actor = Actor(type);
        return actor ? actor->object()->position() : engine::Vec3{};
    }
    // The script's anchor or prop by its path below the script's object.
    static engine::Object* Prop(const std::string& name) {
        return StoryTrigger_Base::instance ? StoryTrigger_Base::instance->object()->Find(name) : nullptr;
    }
    // The world position of the script's anchor (or prop).
    static engine::Vec3 Anchor(const std::string& name) {
        engine::Object* anchor = Prop(name);
        return anchor ? anchor->position() : engine::Vec3{};
    }
    static bool PropOn(const std::string& name) {
        engine::Object* o = Prop(name);
        return o && o->activeSelf();
    }
    // The character's animator state, "" without one.
    static std::string State(CharacterType type) {
        Actor_Base* actor = Actor(type);
        const engine::Animator* animator = actor ? actor->object()->GetComponent<engine::Animator>() : nullptr;
        return animator ? animator->currentStateName() : "";
    }
    static bool ChildOn(CharacterType type, const std::string& child) {
        Actor_Base* actor = Actor(type);
        engine::Object* o = actor ? actor->object()->Find(child) : nullptr;
        return o && o->activeSelf();
    }
    static bool Mirrored(CharacterType type) {
        Actor_Base* actor = Actor(type);
        return actor && actor->object()->localScale.x < 0;
    }
    static bool Flag(SpecialEventType flag) {
        return GameSaveData::instance && GameSaveData::instance->IsClearSpecialEvent(flag);
    }
    std::vector<int> PlayDialogues(float seconds) {
        return story_test::PlayDialogues(UIStory::instance, seconds, [this] { Step(); });
    }
};

}  // namespace story_test
