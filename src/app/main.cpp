// hearthwood: starts the engine, opens the settings and runs the first scene.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "engine/WallClock.h"

namespace {

// What a headless run did, in a few lines.
void PrintAccount(const engine::Engine& e, const Options& o, size_t logLines) {
    size_t objects = 0;
    auto count = [&](engine::Object* obj, auto& self) -> void {
        ++objects;
        for (engine::Object* c : obj->children()) self(c, self);
    };
    for (engine::Object* r : e.Roots()) count(r, count);
    std::printf("%s\n", engine::Format("scene {0}: {1} frames, {2:0.00} s of game time, {3} objects now, {4} log lines",
                                       e.SceneName(), o.frames, e.time, objects, logLines)
                            .c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "hearthwood: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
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
    engine::Settings::SetCurrent(settings.get());

    engine::Engine engine;
    engine::Layers::LoadTable();
    engine::Random::InitState(options->seed ? *options->seed
                                            : static_cast<uint32_t>(engine::Clock::NowTicks() / engine::kTicksPerSecond));
    if (!engine.SceneExists(options->scene)) {
        std::fprintf(stderr, "hearthwood: no scene named \"%s\" in content/scenes\n", options->scene.c_str());
        return 2;
    }

    // The window arrives with the drawing layer; until then every run is headless.
    size_t logLines = 0;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
        ++logLines;
        std::printf("  %.*s\n", static_cast<int>(message.size()), message.data());
    });
    if (!engine.LoadSceneNow(options->scene)) {
        std::fprintf(stderr, "hearthwood: scene \"%s\" could not be loaded\n", options->scene.c_str());
        return 2;
    }
    engine.StepFrames(options->frames);
    engine.NotifyApplicationQuit();
    PrintAccount(engine, *options, logLines);
    engine::Log::SetSink(nullptr);
    return 0;
}
