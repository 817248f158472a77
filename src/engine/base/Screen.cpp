/*
 * Keeps the size in pixels; SetSize ignores a call unless both numbers are positive, so neither
 * side reaches zero.
 */
#include "engine/base/Screen.h"

namespace engine::Screen {
namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace
int width() { return g_width; }
int height() { return g_height; }
void SetSize(int w, int h) {
    if (w > 0 && h > 0) {
        g_width = w;
        g_height = h;
    }
}
}  // namespace engine::Screen
