#pragma once
// Helpers for the tests of the garden, ending garden and magic gate scripts:
// the clock, where a character stands and what it plays, the script's props
// and effects, the black and white fades asked of the HUD, and a sweep of a
// script's own codes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "story/SceneScriptTestSupport.h"

namespace story_test {

// A quest in progress with nothing recorded yet.
inline QuestInfo Running(int id) { return {id, "", ""}; }

class GardenScenesTest : public SceneScriptTest {
public:  // read by the tests' tables of checks too
    boot_test::RecordingHUD* Hud() const { return dynamic_cast<boot_test::RecordingHUD*>(UIGameHUD::instance); }
    static int StoryOnShow() { return UIStory::instance ? UIStory::instance->currentStoryID : 0; }
    static bool Locked() { return UIStory::instance && UIStory::instance->IsUILock(); }

    // An object of the scene by its path from the top.
    engine::Object* Path(const std::string& path) const {
        const size_t slash = path.find('/');
        const std::string top = path.substr(0, slash);
        for (engine::Object* root : engine.Roots())
            if (root->name == top) return slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
        return nullptr;
    }
    bool On(const std::string& path) const {
        engine::Object* o = Path(path);
        return o && o->activeInHierarchy();
    }
    // Whether the character stands at the anchor: its x, and its height at or
    // above the anchor by at most its half box.
    static bool At(CharacterType type, const std::string& anchor) {
        const engine::Vec3 a = Anchor(anchor), w = Where(type);
        return std::fabs(w.x - a.x) < 0.03f && w.y >= a.y - 0.03f && w.y <= a.y + 0.83f;
    }
    // When the clip was first started at or after `since`; -1 when not.
    static double Started(const std::string& clip, double since) {
        for (const engine::Audio::PlayRecord& r : engine::Audio::Recorded())
            if (r.clip == clip && r.time >= since - 1e-6) return r.time;
        return -1;
    }

    // Sends every own code of the scene's script: the codes that change the
    // scene (`leaving`) or open a long dialogue (`talking`) each on a freshly
    // booted scene, the others all together on one, then plays on for
    // `seconds`. None may log; the scene must have changed after a leaving
    // code, and the screen must not stay locked after the others.
    void SweepCodes(const std::string& scene, const SaveState& state, const std::set<std::string>& leaving,
                    const std::set<std::string>& talking, float seconds) {
        StoryTrigger_Base* script = Play(scene, state);
        ASSERT_NE(script, nullptr);
        PlayDialogues(3);  // what the start asked for, if anything
        const StoryCodeTable codes = script->Codes();
        {
            engine::LogCapture log;
            for (const StoryCode& code : codes)
                if (!leaving.count(code.code) && !talking.count(code.code))
                    script->OnTriggerEvent(code.code, TriggerSource::Story);
            PlayDialogues(seconds);
            for (const std::string& line : log.Lines()) ADD_FAILURE() << scene << ": " << line;
            EXPECT_FALSE(Locked()) << scene << ": the screen stays locked";
        }
        for (const StoryCode& code : codes) {
            if (!leaving.count(code.code) && !talking.count(code.code)) continue;
            SCOPED_TRACE(scene + " " + code.code);
            script = Play(scene, state);
            ASSERT_NE(script, nullptr);
            engine::LogCapture log;
            script->OnTriggerEvent(code.code, TriggerSource::Story);
            // The panel goes with the scene: step without it.
            for (int frame = 0; frame < 24 * 60 && engine.SceneName() == scene; ++frame) Step();
            for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
            if (leaving.count(code.code)) EXPECT_NE(engine.SceneName(), scene) << "the scene did not change";
        }
    }
};

}  // namespace story_test
