#pragma once
// Drawing a frame, for the window and for PNG files alike (SDL2's renderers).
// Cameras draw in rising depth into their viewports, clearing first when they
// clear to a colour; each draws the sprite, particle, line and mesh renderers on its
// layers (render queue, then far to near, then sorting order), then the
// widgets on its layers (panels by depth, widgets by depth) with alpha, colour,
// clipping and mark-up, then its blur and bloom effects over its viewport.
// Lights tint what the world cameras draw, clear colour included. Missing
// pictures draw as placeholders (see Art.h); particle systems, which keep no
// particles, as a cloud of soft dots at their object. A renderer's colour is
// its material's "_Color", else twice its "_TintColor" (the particle shaders').
#include <string>

struct SDL_Renderer;

namespace engine::Drawing {

// Draws the current state into a PNG of the screen's size at once; false (logged) on failure.
bool SaveFrame(const std::string& path);
// Draws the current state offscreen with the software renderer, writing no file (benchmarks).
bool DrawOffscreen();
// Saves this frame, in its drawing phase, to `path` (PNG).
void RequestCapture(std::string path);
// Captures whose file was written, since the program started (a failed one is logged, not counted).
int CapturesWritten();

// Counts of the last frame drawn, for tests and benchmarks.
struct Stats {
    int cameras = 0;
    int sprites = 0;    // world sprite renderers
    int particles = 0;  // particle systems drawn as dot clouds
    int lines = 0;      // line renderers
    int meshes = 0;     // mesh renderers
    int effects = 0;    // cameras whose blur or bloom ran
    int widgets = 0;    // widgets that drew
    int texts = 0;      // text pieces
};
Stats LastStats();

// Draws the current state with an SDL renderer of `width` x `height` pixels (the window's).
void DrawFrame(SDL_Renderer* renderer, int width, int height);
// The renderer the drawing phase draws to and presents every frame (the window's); nullptr for none.
void SetWindowRenderer(SDL_Renderer* renderer);
// Forgets cached textures of a renderer about to be destroyed.
void ForgetRenderer(SDL_Renderer* renderer);

}  // namespace engine::Drawing
