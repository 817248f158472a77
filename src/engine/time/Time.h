#pragma once
// Game time of the current frame. Headless runs advance a fixed delta per
// frame (1/60 s by default); the window build uses real time, capped.
#include <cstdint>

namespace engine::Time {

float time();                 // seconds of game time at this frame
double timeAsDouble();
float deltaTime();            // seconds since the previous frame
inline float delta() { return deltaTime(); }
float timeSinceLevelLoad();   // seconds since the current scene finished loading
uint64_t frameCount();        // frames stepped so far (the first frame is 1)
constexpr float kFixedDeltaTime = 0.02f;  // physics step, seconds
float fixedDeltaTime();

}  // namespace engine::Time
