/*
 * Opens one SDL window with its renderer, turns SDL events into engine input and tears both down
 * again. Open hands the renderer to Drawing, which draws and presents through it; PumpEvents then
 * drains the event queue, passing pointer and back-key events to Input, typing to the selected
 * UIInput and pauses to the current Engine. The window, renderer and pause state are file-level
 * variables, so there is one window at a time, and a non-null g_window is what counts as open.
 * PumpEvents only reports a request to quit; the window stays up until Close is called.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/Drawing.h"
#include "engine/scene/Engine.h"
#include "engine/base/Input.h"
#include "engine/base/Screen.h"
#include "engine/ui/UIInput.h"

namespace engine::Window {
namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
bool g_paused = false;  // what the components were last told

// Minimising and losing focus both arrive for one user action: tell the components once.
void SetPaused(bool paused) {
    // Losing focus and then being minimised asks for true twice; the second call stops here.
    if (paused == g_paused) return;
    g_paused = paused;
    if (Engine* e = Engine::Current()) e->NotifyApplicationPause(paused);
}

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Window pixels (origin top-left) to screen pixels (origin lower-left) of the drawing size.
Vec2 ToScreen(int x, int y) {
    // With high DPI the drawing size can exceed the window size that mouse events use. For an
    // 800x600 window drawn at 1600x1200, the point (100, 50) scales by 2 and flips to (200, 1100).
    // The max(1, ...) below keeps a zero-sized window from dividing by zero.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(g_window, &ww, &wh);
    float sx = static_cast<float>(Screen::width()) / std::max(1, ww);
    float sy = static_cast<float>(Screen::height()) / std::max(1, wh);
    return {x * sx, Screen::height() - y * sy};
}

void SyncScreenSize() {
    int w = 0, h = 0;
    // A failed query or an empty size leaves the last good screen size in place.
    if (g_renderer && SDL_GetRendererOutputSize(g_renderer, &w, &h) == 0 && w > 0 && h > 0) Screen::SetSize(w, h);
}

}  // namespace

// Looks at the environment only and does not start SDL, so Open can still fail after this returns
// true.
bool DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

// Returns true at once, ignoring the arguments, if a window is already open. `error` is written
// only on failure, and each failure path undoes what was set up before it.
bool Open(const std::string& title, int width, int height, std::string& error) {
    if (g_window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g_window) {
        // Copy SDL's message before the clean-up, since later SDL calls may replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer, fall back to software, which is requested without vsync.
    if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
    if (!g_renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        // Close copes with the missing renderer and still releases the window and the video
        // subsystem.
        Close();
        return false;
    }
    SyncScreenSize();
    g_paused = false;
    SDL_StartTextInput();
    Drawing::SetWindowRenderer(g_renderer);
    return true;
}

bool IsOpen() { return g_window != nullptr; }

// Returns false if there is no window or a quit or close event came in. Such an event does not end
// the loop, so the events queued behind it are still handled.
bool PumpEvents() {
    if (!g_window) return false;
    bool keepOpen = true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: keepOpen = false; break;
            case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: keepOpen = false; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: SyncScreenSize(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT) Input::InjectPointer(Input::PointerEvent::Press, ToScreen(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT) Input::InjectPointer(Input::PointerEvent::Release, ToScreen(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEMOTION: Input::InjectPointer(Input::PointerEvent::Move, ToScreen(ev.motion.x, ev.motion.y)); break;
            case SDL_TEXTINPUT:
                // Typed characters arrive here as UTF-8 text; the key-down case below handles only
                // editing keys.
                if (UIInput::selection) UIInput::selection->Insert(ev.text.text);
                break;
            case SDL_KEYDOWN: {
                SDL_Keycode k = ev.key.keysym.sym;
                if (k == SDLK_ESCAPE) {
                    // Holding the key repeats SDL_KEYDOWN, so only the first one counts as a
                    // press. Escape never reaches the selected input, whereas the editing keys
                    // below do repeat.
                    if (!ev.key.repeat) Input::InjectBackKey(true);
                    break;
                }
                UIInput* in = UIInput::selection;
                if (!in) break;
                if (k == SDLK_BACKSPACE) in->OnKey(UIKey::Backspace);
                else if (k == SDLK_DELETE) in->OnKey(UIKey::Delete);
                else if (k == SDLK_LEFT) in->OnKey(UIKey::Left);
                else if (k == SDLK_RIGHT) in->OnKey(UIKey::Right);
                else if (k == SDLK_HOME) in->OnKey(UIKey::Home);
                else if (k == SDLK_END) in->OnKey(UIKey::End);
                else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) in->OnKey(UIKey::Return);
                break;
            }
            case SDL_KEYUP:
                if (ev.key.keysym.sym == SDLK_ESCAPE) Input::InjectBackKey(false);
                break;
            default: break;
        }
    }
    return keepOpen;
}

// Does nothing when already closed, so it can be called twice.
void Close() {
    if (g_renderer) {
        // Must come before the destroy call, which frees the renderer's textures and would leave
        // the cached ones dangling.
        Drawing::ForgetRenderer(g_renderer);
        SDL_DestroyRenderer(g_renderer);
        g_renderer = nullptr;
    }
    if (g_window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        // Balances the SDL_InitSubSystem call in Open, as SDL counts references to each subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

}  // namespace engine::Window
