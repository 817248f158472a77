#pragma once
// Helpers for the tests of the house scenes' scripts (home, room, grandma's
// and the rabbit home): the clock, the dialogue chains played, where a
// character stands and what it plays, and a sweep of a script's own codes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/TableData.h"
#include "core/TableRows.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "story/SceneScriptTestSupport.h"

namespace story_test {

constexpr float kFrame = 1.0f / 60;

// A quest in progress with nothing recorded yet.
inline QuestInfo Q(int id) { return {id, "", ""}; }

class HomeScenesTest : public SceneScriptTest {
protected:
    static float Now() { return engine::Time::timeSinceLevelLoad(); }
    void StepTo(float seconds) {
        while (Now() + 1e-4f < seconds) Step();
    }
    void StepFor(float seconds) { StepTo(Now() + seconds); }

    // The dialogue chains that came on show within `seconds`, by their first line.
    std::vector<int> Chains(float seconds) {
        std::vector<int> heads;
        int previous = 0;
        for (int id : PlayDialogues(seconds)) {
            const StoryRow* row = TableData::instance ? TableData::instance->GetStoryFromItemID(previous) : nullptr;
            if (!row || row->NextStoryID != id) heads.push_back(id);
            previous = id;
        }
        return heads;
    }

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
    static bool PropOn(const std::string& name) {
        engine::Object* o = StoryTrigger_Base::instance ? StoryTrigger_Base::instance->object()->Find(name) : nullptr;
        return o && o->activeSelf();
    }
    // Whether the character stands at the anchor: its x, and its height at or
    // above the anchor by at most its half box.
    static bool At(CharacterType type, const std::string& anchor) {
        const engine::Vec3 a = Anchor(anchor), w = Where(type);
        return std::fabs(w.x - a.x) < 0.02f && w.y >= a.y - 0.02f && w.y <= a.y + 0.82f;
    }
    static bool Mirrored(CharacterType type) {
        Actor_Base* actor = Actor(type);
        return actor && actor->object()->localScale.x < 0;
    }

    // Sends every own code of the scene's script, each on a freshly booted
    // scene; none may log, and none may leave the screen locked.
    void SweepCodes(const std::string& scene, const SaveState& state) {
        ASSERT_NE(Play(scene, state), nullptr);
        const StoryCodeTable codes = StoryTrigger_Base::instance->Codes();
        EXPECT_FALSE(codes.empty());
        for (const StoryCode& code : codes) {
            SCOPED_TRACE(scene + " " + code.code);
            StoryTrigger_Base* script = Play(scene, state);
            ASSERT_NE(script, nullptr);
            PlayDialogues(UIStory::instance && UIStory::instance->IsUILock() ? 12 : 0.5f);  // what the start asked for
            engine::LogCapture log;
            script->OnTriggerEvent(code.code, TriggerSource::Story);
            PlayDialogues(9);  // the longest code (the tea-time walks) ends by then
            for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
            EXPECT_FALSE(UIStory::instance && UIStory::instance->IsUILock()) << "the screen stays locked";
        }
    }
};

}  // namespace story_test
