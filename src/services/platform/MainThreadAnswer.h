#pragma once
// How the local platform stand-ins answer: on the main thread, through the
// engine's post queue, never inside the call that asked.
#include <functional>

namespace platform {

// Runs `call` at the first frame at which `delay` seconds of game time have
// passed since now (0: the next frame). Nothing without a running engine.
void PostAfter(float delay, std::function<void()> call);

}  // namespace platform
