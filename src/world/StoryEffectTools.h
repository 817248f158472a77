#pragma once
// What the story effects share: the tint alpha of every renderer under an
// object, a curve-shaped ramp, light fades through the light blender, random
// pushes and the sounds of named children.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/time/Routine.h"

namespace engine {
class AnimationCurve;
class Object;
}  // namespace engine

namespace storyfx {

// Sets the alpha of "_TintColor" on every renderer on `target` and below
// (inactive ones included) whose material has it; red, green and blue stay.
void SetTintAlpha(engine::Object* target, float alpha);

// After `delay` seconds (none when 0 or less), each frame: elapsed += frame
// time, then apply(from + (to - from) × curve(elapsed ÷ duration clamped to
// 0..1)) and tick(elapsed), until elapsed reaches `duration` (the last step
// applies the curve at 1); then onEnd. A curve without keys applies nothing;
// tick and onEnd still run. The curve must outlive the routine (a field of
// the component that starts it). Start it directly, not by awaiting it, so
// that stopping its handle stops the ramp.
engine::Routine IE_Ramp(const engine::AnimationCurve& curve, float delay, float duration, float from, float to,
                        std::function<void(float value)> apply, std::function<void(float elapsed)> tick = {},
                        std::function<void()> onEnd = {});

// Fades the light blender on `light`'s object in (activating the object
// first) or out. A light whose object is inactive in the hierarchy is dark
// and is left alone.
void FadeLight(engine::Object* light, bool on);

// A push over one physics step with a random force: x in xRange.x..xRange.y,
// y in yRange.x..yRange.y; nothing without a 2D rigid body.
void PushRandom(engine::Object* target, engine::Vec2 xRange, engine::Vec2 yRange);

// Plays the audio source of the child of `parent` at `path`, after `delaySamples` (44,100 a second).
void PlayChildSound(const engine::Object* parent, std::string_view path, uint64_t delaySamples = 0);

// Plays or stops the particle system of the child at `path`, with its children's.
void PlayChildParticles(const engine::Object* parent, std::string_view path, bool play);

}  // namespace storyfx
