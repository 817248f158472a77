#pragma once
// What the cafe's and kitchen's props share: a dish, coin or ingredient made
// from a scene template hops up, plays its children's sounds and is taken
// away with a self-destruct count.
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Object;
}

namespace props {

// A copy of the template, placed at `at` and then activated, its sprite
// replaced by `sprite` unless that is empty; none without a template.
engine::Object* Make(engine::Object* templ, const std::string& sprite, engine::Vec3 at);
// One push of the prop's body over a physics step (force units).
void Push(engine::Object* prop, engine::Vec2 force);
// Plays the audio source of the prop's child `name` ("ThrowSound", "EatSound").
void PlayChildSound(engine::Object* prop, const std::string& name);
// The prop is taken: it fades over the last second of `seconds` and goes,
// pushed by `force`, with its "EatSound".
void TakeAway(engine::Object* prop, float seconds, engine::Vec2 force);

}  // namespace props
