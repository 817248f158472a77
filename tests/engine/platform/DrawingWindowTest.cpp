/*
 * Feeds made-up SDL events through the window's event pump and checks what a component hears of
 * them. The fixture opens a window, the helpers push events onto SDL's queue, and PumpEvents()
 * turns them into OnApplicationPause calls that a listener records in order. Each check therefore
 * has to follow a pump.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/platform/Drawing.h"
#include "engine/platform/Window.h"
#include "support/EngineTest.h"

namespace {

class PauseLog : public engine::Component {
public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

// Opens the window on SDL's display-less video driver, so the test runs anywhere.
class DrawingWindow : public test::EngineTest {
protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        // Copied now, because the setenv below may invalidate the pointer getenv returned.
        if (old) oldDriver = old;
        hadDriver = old != nullptr;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string why;
        if (!engine::Window::Open("test", 320, 180, why)) GTEST_SKIP() << "no dummy video driver: " << why;
        // Drained here so that they cannot add entries to a listener's log later.
        engine::Window::PumpEvents();  // the window's own opening events
    }
    // GoogleTest runs this after a skip in SetUp too, so the environment is restored even when no
    // window opened.
    void TearDown() override {
        engine::Window::Close();
        if (hadDriver) setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    static void PushAppEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    std::string oldDriver;
    // Tells an unset variable from one set to an empty string, which oldDriver alone cannot.
    bool hadDriver = false;
};

// Minimising, losing focus and going to the background pause the game once;
// restoring, regaining focus and coming back end the pause once.
TEST_F(DrawingWindow, WindowStateReachesComponentsAsPauses) {
    auto* log = Make("Listener")->AddComponent<PauseLog>();
    Step();

    // Two reasons to pause arrive in one pump, yet the log must gain a single entry.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(engine::Window::PumpEvents());
    EXPECT_EQ(log->seen, (std::vector<std::string>{"pause"}));

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(engine::Window::PumpEvents());
    EXPECT_EQ(log->seen, (std::vector<std::string>{"pause", "resume"}));

    PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
    engine::Window::PumpEvents();
    PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
    engine::Window::PumpEvents();
    EXPECT_EQ(log->seen, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));

    // A close request is reported through the return value: false here, true in the pumps checked
    // above.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(engine::Window::PumpEvents());
}

}  // namespace
