#pragma once
// The screen (or window) in pixels. Tests set it to try several aspect ratios.
namespace engine::Screen {
int width();                       // pixels, default 1280
int height();                      // pixels, default 720
void SetSize(int width, int height);
}  // namespace engine::Screen
