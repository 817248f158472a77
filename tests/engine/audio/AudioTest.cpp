/*
 * Drives AudioSource components frame by frame and reads the outcome from the log of started
 * sounds that Audio::Recorded() returns. The fixture points the shared content root at the test
 * clips and fixes the frame length, so start times can be compared as exact numbers. Tests make a
 * source, call one of its play methods, step the engine and then look at isPlaying() and the
 * newest record.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/Content.h"
#include "engine/base/Log.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

namespace {

using engine::AudioSource;
namespace Audio = engine::Audio;

class Sound : public test::EngineTest {
protected:
    Sound() {
        engine::Content::SetRoot(test::FixturePath("content"));
        // An eighth of a second has an exact binary form, so adding it up frame after frame gives
        // 0.75 or 1.25 without rounding error.
        engine.SetFixedDelta(0.125f);  // exact frame times
    }
    // The content root is shared by the whole process, so it is put back for the tests that
    // follow.
    ~Sound() override { engine::Content::SetRoot(HW_CONTENT_DIR); }

    AudioSource* Source(const std::string& name, const std::string& clip) {
        auto* s = Make(name)->AddComponent<AudioSource>();
        s->clip = Audio::LoadClip(clip);
        return s;
    }
};

TEST_F(Sound, DelaysInSamplesAndSecondsStartTheSoundLater) {
    Step(2);  // t = 0.25
    AudioSource* bell = Source("Bell", "Door");
    AudioSource* knock = Source("Knock", "Ding");
    bell->PlayDelayedSamples(44100);
    knock->PlayDelayed(0.5f);
    EXPECT_TRUE(bell->isPlaying());  // waiting counts as playing
    EXPECT_TRUE(Audio::Recorded().empty());

    // Two frames took the clock to 0.25, and the 0.5 s delay makes 0.75, which is four frames
    // later.
    Step(4);  // t = 0.75: the knock is due
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    EXPECT_EQ(Audio::Recorded()[0].clip, "Ding");
    EXPECT_DOUBLE_EQ(Audio::Recorded()[0].time, 0.75);
    EXPECT_EQ(Audio::Recorded()[0].source, "Knock");

    Step(3);  // t = 1.125: not yet
    EXPECT_EQ(Audio::Recorded().size(), 1u);
    Step(1);  // t = 1.25: one second after the call
    ASSERT_EQ(Audio::Recorded().size(), 2u);
    EXPECT_EQ(Audio::Recorded()[1].clip, "Door");
    EXPECT_DOUBLE_EQ(Audio::Recorded()[1].time, 1.25);

    // 88,200 samples are two seconds, counted exactly even between frames.
    bell->PlayDelayedSamples(88200 + 5000);
    // The due time, about 3.363 s, falls between the frames at 3.25 and 3.375. The record must
    // hold the due time itself, not that of the frame that noticed it.
    StepSeconds(3);
    EXPECT_NEAR(Audio::Recorded().back().time, 1.25 + 2 + 5000 / 44100.0, 1e-9);
}

TEST_F(Sound, ClipsPlayForTheirLengthEvenWithoutAFile) {
    struct Case {
        const char* clip;
        bool hasFile;
        float length;
    };
    const Case cases[] = {
        {"Door", false, 0.5f},   // declared, no file: silence of that length
        {"Ding", true, 0.25f},   // length from the WAV header
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        AudioSource* s = Source(c.clip, c.clip);
        EXPECT_EQ(s->clip.hasFile, c.hasFile);
        EXPECT_FLOAT_EQ(s->clip.length, c.length);
        s->Play();
        EXPECT_EQ(Audio::Recorded().back().clip, c.clip);  // at once, inside the call
        double started = engine.time;
        // The small margin keeps rounding in the sum from asking for one frame too many: Door's
        // 0.5 s gives four checks, Ding's 0.25 s gives two.
        while (engine.time + 1e-6 < started + c.length) {
            EXPECT_TRUE(s->isPlaying()) << "at " << engine.time - started;
            Step();
        }
        EXPECT_FALSE(s->isPlaying());
    }
    // Capturing starts before Source() because the message comes from loading the clip, not from
    // Play().
    engine::LogCapture log;
    AudioSource* none = Source("None", "NoSuchClip");
    EXPECT_TRUE(log.Contains("no clip \"NoSuchClip\""));
    none->Play();
    EXPECT_FALSE(none->isPlaying());
}

TEST_F(Sound, StopLoopClipChangeAndSwitchingOff) {
    AudioSource* music = Source("Music", "Music");
    music->loop = true;
    music->volume = 0.5f;
    music->Play();
    EXPECT_FLOAT_EQ(Audio::Recorded().back().volume, 0.5f);
    EXPECT_TRUE(Audio::Recorded().back().loop);
    StepSeconds(40);  // past its 30 s
    EXPECT_TRUE(music->isPlaying());
    music->volume = 0.2f;  // changed while it plays
    Step();
    EXPECT_FLOAT_EQ(music->volume, 0.2f);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());

    // Stopped during its delay: it never starts.
    AudioSource* door = Source("Door", "Door");
    size_t before = Audio::Recorded().size();
    door->PlayDelayed(1);
    // Two frames are only 0.25 s of the 1 s delay, and the 2 s after Stop() run well past the due
    // time.
    Step(2);
    door->Stop();
    StepSeconds(2);
    EXPECT_EQ(Audio::Recorded().size(), before);

    // A new clip stops the old one; so does switching the object off.
    door->Play();
    door->clip = Audio::LoadClip("Ding");
    Step();
    EXPECT_FALSE(door->isPlaying());
    door->Play();
    door->object()->SetActive(false);
    EXPECT_FALSE(door->isPlaying());
    engine::LogCapture log;
    door->Play();
    EXPECT_TRUE(log.Contains("switched off"));
    EXPECT_EQ(Audio::Recorded().back().clip, "Ding");
}

TEST_F(Sound, ContentNamesClipsAndNoDeviceKeepsRecording) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Door", "components": [
        {"type": "AudioSource", "clip": "Door", "volume": 0.7, "loop": false}]}]})"));
    auto* s = engine.Find("Door")->GetComponent<AudioSource>();
    EXPECT_EQ(s->clip.name, "Door");
    EXPECT_FLOAT_EQ(s->clip.length, 0.5f);
    EXPECT_FLOAT_EQ(s->volume, 0.7f);

    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv returned; afterwards the old pointer
    // only tells a variable that was unset from one that was empty.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    EXPECT_FALSE(Audio::UseMixerOutput());
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(Audio::IsRecording());
    s->Play();
    EXPECT_EQ(Audio::Recorded().back().clip, "Door");
}

}  // namespace
