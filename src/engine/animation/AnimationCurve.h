#pragma once
// A value over time given by keyframes with tangents, evaluated by cubic
// Hermite interpolation. Outside its keys a curve holds its end values
// (Clamp) unless it loops or ping-pongs. Content writes a curve as
// {"keys": [[time, value, inTangent, outTangent], ...], "wrapMode": "Clamp"}
// (or "preWrapMode" / "postWrapMode" apart; keys may also be objects
// {"time", "value", "inTangent", "outTangent"}).
#include <string>
#include <vector>

#include "engine/base/Enum.h"

namespace engine {

class FieldValue;
class LoadContext;

struct Keyframe {
    float time = 0;        // seconds (or any unit the caller reads the curve in)
    float value = 0;
    float inTangent = 0;   // slope arriving at the key, value per time unit; infinite = step
    float outTangent = 0;  // slope leaving the key
};

enum class CurveWrap : int { Clamp = 0, Loop = 1, PingPong = 2 };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveWrap pre = CurveWrap::Clamp, CurveWrap post = CurveWrap::Clamp);

    // A straight line from (t0, v0) to (t1, v1), and flat a curve of one value.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    // 0 for a curve without keys; the key's value for one key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keyList; }
    void SetKeys(std::vector<Keyframe> keys);  // kept sorted by time
    CurveWrap preWrapMode = CurveWrap::Clamp;   // before the first key
    CurveWrap postWrapMode = CurveWrap::Clamp;  // after the last key

private:
    std::vector<Keyframe> keyList;
};

// A curve with a name, for lists of named curves in content:
// [{"name": "Jump", "curve": {...}}, ...].
struct NamedCurve {
    std::string name;
    AnimationCurve curve;
};

bool ReadField(const FieldValue& v, AnimationCurve& out, LoadContext& ctx);
bool ReadField(const FieldValue& v, NamedCurve& out, LoadContext& ctx);

}  // namespace engine

template <>
struct engine::EnumTraits<engine::CurveWrap> {
    static std::span<const engine::EnumEntry> Entries() {
        static const std::vector<engine::EnumEntry> entries = engine::ParseEnumDeclaration("Clamp = 0, Loop = 1, PingPong = 2");
        return entries;
    }
};
