#pragma once
// The scene's named curves, looked up the one way every world effect uses
// (hops, slips, camera shakes). They belong to the scene's curve list; until
// that list is part of the game, whoever holds the curves installs a source.
#include <functional>
#include <string_view>

namespace engine {
class AnimationCurve;
}

namespace world {

// Answers a curve by its exact name, or null.
using CurveSource = std::function<const engine::AnimationCurve*(std::string_view name)>;

// An empty source means the scene has no curve list.
void SetCurveSource(CurveSource source);
// True when the scene has a curve list.
bool HasCurveList();
// The curve of that exact (case-sensitive) name; null without the list or the curve.
const engine::AnimationCurve* GetCurve(std::string_view name);

}  // namespace world
