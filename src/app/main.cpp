// hearthwood: starts the engine, opens the settings and runs the first scene.
#include <cstdio>
#include <string>
#include <vector>

#include <algorithm>
#include <climits>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "app/Options.h"
#include "app/TapScript.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Drawing.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/base/Log.h"
#include "engine/time/Random.h"
#include "engine/base/Screen.h"
#include "engine/store/Settings.h"
#include "engine/store/Text.h"
#include "engine/time/WallClock.h"
#include "engine/platform/Window.h"

namespace {

// What a headless run did, in a few lines.
void PrintAccount(const engine::Engine& e, const Options& o, size_t logLines, int failedSaves) {
    size_t objects = 0;
    // Counts an object and then its descendants, without asking whether they are active. The
    // lambda is passed to itself to allow the recursion.
    auto count = [&](engine::Object* obj, auto& self) -> void {
        ++objects;
        for (engine::Object* c : obj->children()) self(c, self);
    };
    for (engine::Object* r : e.Roots()) count(r, count);
    // o.frames is printed as the number of frames run, so main must store the real count there
    // when a run can end differently from the plan.
    std::string line = engine::Format("scene {0}: {1} frames, {2:0.00} s of game time, {3} objects now, {4} log lines",
                                      e.SceneName(), o.frames, e.time, objects, logLines);
    if (failedSaves > 0) line += engine::Format(", {0} failed save{1}", failedSaves, failedSaves == 1 ? "" : "s");
    std::printf("%s\n", line.c_str());
}

}  // namespace

// Checks options, settings, taps, scene and screenshot folder before the first frame, then runs
// the loop and reports. Returns 2 when the run could not start, 1 when it ran but a screenshot or
// a save is missing, and 0 otherwise.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "hearthwood: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    // Answered before the settings are opened, so help works even where no settings folder can be
    // found.
    if (options->help) {
        std::printf("%s", UsageText());
        return 0;
    }

    std::string path = engine::SettingsStore::DefaultPath(options->dataDir);
    if (path.empty()) {
        std::fprintf(stderr, "hearthwood: no folder for the settings; set HOME or pass --data-dir\n");
        return 2;
    }
    auto settings = engine::SettingsStore::OpenFile(path, &error);
    if (!settings) {
        std::fprintf(stderr, "hearthwood: %s\n", error.c_str());
        return 2;
    }
    // Only a plain pointer is handed over; the local variable stays the owner. It is declared
    // before the engine and so destroyed after it.
    engine::Settings::SetCurrent(settings.get());

    engine::Engine engine;
    TapPlayer taps;
    if (!options->tapsFile.empty()) {
        // No run lasts longer than the largest frame count at the fixed step.
        const double longestRun = static_cast<double>(INT_MAX) * engine.FixedDelta();
        // Reading waits until the engine exists, because its fixed step gives the time limit: at
        // 1/60 s, about 35.8 million seconds.
        auto list =
            ReadTapScript(options->tapsFile, engine::Screen::width(), engine::Screen::height(), longestRun, error);
        if (!list) {
            std::fprintf(stderr, "hearthwood: %s\n", error.c_str());
            return 2;
        }
        taps = TapPlayer(std::move(*list), options->tapsFile);
    }

    engine::Layers::LoadTable();
    // A given seed holds for the whole run, through the reseeding at each scene boot.
    if (options->seed) engine::Random::PinSeed(*options->seed);
    else engine::Random::InitState(static_cast<uint32_t>(engine::Clock::NowTicks() / engine::kTicksPerSecond));
    // Refused here, before a window opens.
    if (!engine.SceneExists(options->scene)) {
        std::fprintf(stderr, "hearthwood: no scene named %s in content/scenes\n", QuoteShort(options->scene).c_str());
        return 2;
    }

    // Without --frames a scripted run lasts until a second after its last tap.
    if (options->headless && !options->framesGiven && taps.count() > 0)
        options->frames = std::max(options->frames,
                                   static_cast<int>(std::min<double>(INT_MAX, std::ceil((taps.lastTime() + 1.0) /
                                                                                        engine.FixedDelta()))));
    // Screenshots: the frames asked for, saved in their drawing phase.
    std::set<int> shots(options->shots.begin(), options->shots.end());
    bool sceneShots = false;
    if (!options->screenshotDir.empty()) {
        // With an error code the calls do not throw. The test that counts is is_directory, since
        // create_directories also returns false for a folder that already exists.
        std::error_code ec;
        std::filesystem::create_directories(options->screenshotDir, ec);
        if (!std::filesystem::is_directory(options->screenshotDir, ec)) {
            std::fprintf(stderr, "hearthwood: cannot make the screenshot folder %s\n",
                         QuoteShort(options->screenshotDir).c_str());
            return 2;
        }
        // A scripted run with no frames named shows each scene it enters, besides its last frame.
        sceneShots = shots.empty() && taps.count() > 0;
        // Frames count from 1, so a frame count of 0 must not ask for frame 0. Filling the set
        // here also makes it valid to read its last element next, and sceneShots has to be decided
        // before it.
        if (shots.empty()) shots.insert(std::max(1, options->frames));
        // The set is sorted, so its last element is the latest shot: --shots 1,600 without
        // --frames lengthens a headless run from 180 to 600 frames.
        if (options->headless && !options->framesGiven) options->frames = std::max(options->frames, *shots.rbegin());
    }
    int requested = 0;
    // The difference from this starting value gives the files written by this run.
    const int writtenBefore = engine::Drawing::CapturesWritten();
    // Scene shots are taken two seconds into each scene, past its opening
    // fade; a scene left sooner has none.
    constexpr double kSceneShotDelay = 2.0;
    int scenesShot = 0;
    // Negative, so that a first scene loaded at time 0 still counts as new.
    double shotSceneLoad = -1;
    bool sceneShotDue = false;
    // Runs one frame, for both the headless and the window loop. Taps and captures come before
    // Step because they concern the frame it is about to run: with engine.frame at 59, next is 60
    // and its file is frame_0060.png.
    auto step = [&] {
        taps.BeforeFrame(engine.time + engine.FixedDelta());
        int next = static_cast<int>(engine.frame) + 1;
        if (shots.count(next)) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%04d.png", next);
            engine::Drawing::RequestCapture((std::filesystem::path(options->screenshotDir) / name).string());
            ++requested;
        }
        if (sceneShots) {
            // Compares load times rather than names, so entering the same scene again counts as a
            // new visit.
            if (engine.sceneLoadTime != shotSceneLoad) {
                shotSceneLoad = engine.sceneLoadTime;
                sceneShotDue = true;
            }
            // Tests the time the coming frame will reach: for a scene loaded at 3 s, the capture
            // is asked for just before the frame that reaches 5 s.
            if (sceneShotDue && engine.time + engine.FixedDelta() >= engine.sceneLoadTime + kSceneShotDelay) {
                sceneShotDue = false;
                char name[32];
                // The running number keeps two visits to one scene from sharing a file name.
                std::snprintf(name, sizeof name, "scene_%02d_", ++scenesShot);
                engine::Drawing::RequestCapture(
                    (std::filesystem::path(options->screenshotDir) / (name + engine.SceneName() + ".png")).string());
                ++requested;
            }
        }
        engine.Step();
    };

    if (!options->headless) {
        // Stays empty when there is no display, as Open is then not called, and the message leaves
        // out the colon.
        std::string why;
        if (!engine::Window::DisplayAvailable() || !engine::Window::Open("hearthwood", 1280, 720, why)) {
            std::fprintf(stderr,
                         "hearthwood: no display to open a window on%s%s\n"
                         "Run without a window instead, for example:\n"
                         "  hearthwood --headless --frames 180\n"
                         "  hearthwood --headless --screenshot shots --shots 1,60,120\n",
                         why.empty() ? "" : ": ", why.c_str());
            return 2;
        }
        engine::Audio::UseMixerOutput();  // the window makes sound; headless runs keep recording
    }

    size_t logLines = 0;
    // Set before the scene loads, so that lines logged while loading are shown and counted. The
    // length is passed because a string_view need not end in a null character.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
        ++logLines;
        std::printf("  %.*s\n", static_cast<int>(message.size()), message.data());
    });
    if (!engine.LoadSceneNow(options->scene)) {
        std::fprintf(stderr, "hearthwood: scene %s could not be loaded\n", QuoteShort(options->scene).c_str());
        engine::Window::Close();
        return 2;
    }
    if (options->headless) {
        for (int i = 0; i < options->frames && !engine.QuitRequested(); ++i) step();
        // The game may quit before the planned end, and the account must show the frames really
        // run.
        if (engine.QuitRequested()) options->frames = static_cast<int>(engine.frame);
    } else {
        // Real time, capped at the target frame rate; closing the window quits.
        engine.SetRealTime(true);
        // The deadline moves on by a fixed amount per frame, so time spent in step comes off the
        // wait: at 60 frames a second it advances 16,666 microseconds, and a step of 6,000 leaves
        // about 10,666 to sleep. After a late frame it restarts from now, so the loop does not
        // race to catch up.
        auto next = std::chrono::steady_clock::now();
        while (!engine.QuitRequested() && engine::Window::PumpEvents()) {
            step();
            // The lower bound of 1 prevents a division by zero when no positive rate is set.
            next += std::chrono::microseconds(1000000 / std::max(1, engine.targetFrameRate));
            auto now = std::chrono::steady_clock::now();
            if (next > now) std::this_thread::sleep_until(next);
            else next = now;
        }
        options->frames = static_cast<int>(engine.frame);
    }
    // Comes before the failed saves are read, so one that fails during quitting still affects the
    // exit code.
    engine.NotifyApplicationQuit();
    engine::Window::Close();
    // Only files really written count; a shot asked for and not written fails the run.
    const int written = engine::Drawing::CapturesWritten() - writtenBefore;
    // A headless run owes all the shots it was given, even if the game quits first: with shots 1,
    // 60 and 120 and a quit at frame 80, one is missing. A window may be closed at any time, so
    // there only the captures asked for are owed.
    const int missing = (options->headless ? static_cast<int>(shots.size()) + scenesShot : requested) - written;
    if (written > 0) std::printf("%d screenshots in %s\n", written, options->screenshotDir.c_str());
    if (missing > 0) std::printf("%d screenshots could not be written\n", missing);
    if (taps.count() > 0) std::printf("%zu of %zu scripted taps played\n", taps.played(), taps.count());
    // Progress that could not be saved is not on disk: the run did not succeed.
    const int failedSaves = settings->FailedSaves();
    PrintAccount(engine, *options, logLines, failedSaves);
    // The sink refers to the local logLines, so it must be removed before main returns.
    engine::Log::SetSink(nullptr);
    return missing > 0 || failedSaves > 0 ? 1 : 0;
}
