#pragma once
// The scene's named curves, looked up the one way every world effect uses
// (hops, slips, camera shakes): the scene's curve list (CurveList), unless a
// source is installed in its place (tests that bring their own curves).
#include <functional>
#include <string_view>

namespace engine {
class AnimationCurve;
}

namespace world {

// Answers a curve by its exact name, or null.
using CurveSource = std::function<const engine::AnimationCurve*(std::string_view name)>;

// Replaces the curve list with `source`; an empty source goes back to the list.
void SetCurveSource(CurveSource source);
// True when the scene has a curve list (or a source is installed).
bool HasCurveList();
// The curve of that exact (case-sensitive) name; null without the list or the curve.
const engine::AnimationCurve* GetCurve(std::string_view name);

}  // namespace world
