#pragma once
// The primary pointer (finger or mouse) and the back key, as the game reads
// them each frame. Events are injected (by tests, scripted taps or the window)
// and take effect at the next frame's input phase.
#include "engine/base/Math.h"

namespace engine::Input {

bool PointerDown();        // pressed during this frame
bool PointerUp();          // released during this frame
bool PointerHeld();        // down now
Vec2 PointerPosition();    // screen pixels, origin at the lower-left corner
bool BackKeyDown();        // pressed during this frame
bool BackKey();            // held now

enum class PointerEvent { Press, Move, Release };
void InjectPointer(PointerEvent event, Vec2 screenPosition);
// A press and a release at the same place, one frame apart.
void InjectTap(Vec2 screenPosition);
void InjectBackKey(bool pressed);

}  // namespace engine::Input
