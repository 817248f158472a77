#pragma once
// The game's window: opens a resizable window with an SDL renderer (hardware,
// else software), turns the mouse into the pointer (the mouse stands for the
// finger), Escape into the back key, typing into the selected text input,
// resizes into the screen size, and minimising, losing focus or going to the
// background into the engine's application pause (restoring ends it). The
// drawing phase draws and presents each frame.
#include <string>

namespace engine::Window {

// Whether a display can be reached (X11 or Wayland, or an SDL video driver named in SDL_VIDEODRIVER).
bool DisplayAvailable();
// Opens the window; false with the reason in `error`.
bool Open(const std::string& title, int width, int height, std::string& error);
bool IsOpen();
// Hands pending window events to the engine; false once the window was asked to close.
// Call it between frames: pause notices reach the components at once.
bool PumpEvents();
void Close();

}  // namespace engine::Window
