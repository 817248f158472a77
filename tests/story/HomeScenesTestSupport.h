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

    // Whether the character stands at the anchor: its x, and its height at or
    // above the anchor by at most its half box.
    static bool At(CharacterType type, const std::string& anchor) {
        const engine::Vec3 a = Anchor(anchor), w = Where(type);
        return std::fabs(w.x - a.x) < 0.02f && w.y >= a.y - 0.02f && w.y <= a.y + 0.82f;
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
