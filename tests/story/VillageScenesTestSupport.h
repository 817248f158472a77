#pragma once
// Helpers for the village scripts' tests: their scenes change to others,
// so the dialogues are played only until a change begins.
#include <algorithm>
#include <string>
#include <vector>

#include "story/HomeScenesTestSupport.h"

namespace story_test {

class VillageScenesTest : public HomeScenesTest {
protected:
    static bool Changing() { return GameLoader::instance && GameLoader::instance->IsChangingScene(); }

    // Closes every line as it may be tapped until a scene change begins or
    // `seconds` pass; the ids of the lines shown, in order.
    std::vector<int> LinesUntilChange(float seconds) {
        std::vector<int> shown;
        const float until = Now() + seconds;
        while (Now() < until && !Changing()) {
            Step();
            UIStory* panel = UIStory::instance;
            if (!panel) continue;
            const int id = panel->currentStoryID;
            const bool box = panel->talkBoard && panel->talkBoard->activeSelf();
            if ((id != 0 || box) && (shown.empty() || shown.back() != id)) shown.push_back(id);
            if (box) panel->OnTouchTalkBox();
        }
        return shown;
    }

    // Every own code of the scene's script, each on a freshly booted scene:
    // none may log, and none may leave the screen locked unless it changes
    // the scene or is one of `locking` (a code that opens a screen of its own).
    void SweepCodesWithChanges(const std::string& scene, const SaveState& state,
                               const std::vector<std::string>& locking = {}) {
        ASSERT_NE(Play(scene, state), nullptr);
        const StoryCodeTable codes = StoryTrigger_Base::instance->Codes();
        EXPECT_FALSE(codes.empty());
        for (const StoryCode& code : codes) {
            SCOPED_TRACE(scene + " " + code.code);
            StoryTrigger_Base* script = Play(scene, state);
            ASSERT_NE(script, nullptr);
            LinesUntilChange(UIStory::instance && UIStory::instance->IsUILock() ? 12 : 0.5f);
            engine::LogCapture log;
            script->OnTriggerEvent(code.code, TriggerSource::Story);
            LinesUntilChange(12);
            for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
            const bool locks = std::find(locking.begin(), locking.end(), code.code) != locking.end();
            if (!Changing() && !locks) EXPECT_FALSE(UIStory::instance && UIStory::instance->IsUILock()) << "the screen stays locked";
        }
    }
};

}  // namespace story_test
