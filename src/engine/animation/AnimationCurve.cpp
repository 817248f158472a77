/*
 * Evaluates keyframe curves and reads them from content. A time outside the keys is first mapped
 * back into their range by the wrap mode of that side, then the segment around it is found by
 * binary search and interpolated. The search depends on the keys being sorted, so the constructor
 * and the content reader both store them through SetKeys. The reader keeps what it can use of a
 * faulty curve and reports the rest.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Registry.h"
#include "engine/scene/detail/FieldValue.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveWrap pre, CurveWrap post)
    : preWrapMode(pre), postWrapMode(post) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time get slope 0 instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so keys of equal time keep their given order and form a jump: with (1, 0) before (1,
    // 5) the curve runs towards 0 and is 5 from time 1 on.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keyList = std::move(keys);
}

namespace {
// Maps a time outside [start, end] back inside it.
float Wrap(float t, float start, float end, CurveWrap mode) {
    float length = end - start;
    if (length <= 0) return start;
    switch (mode) {
        case CurveWrap::Loop: {
            // fmod keeps the sign of its first argument, so times before the start need one more
            // length: over keys 0 to 2, time 5 maps to 1, and -0.5 to 1.5.
            float u = std::fmod(t - start, length);
            if (u < 0) u += length;
            return start + u;
        }
        case CurveWrap::PingPong: {
            // One cycle is there and back, twice the length. Over keys 0 to 2, time 3 is on the
            // way back and maps to 4 - 3 = 1.
            float u = std::fmod(t - start, 2 * length);
            if (u < 0) u += 2 * length;
            return start + (u <= length ? u : 2 * length - u);
        }
        default: return std::clamp(t, start, end);
    }
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keyList.empty()) return 0;
    // A NaN or infinite time cannot be placed among the keys, so it reads the first one.
    if (keyList.size() == 1 || !std::isfinite(time)) return keyList.front().value;
    const Keyframe& first = keyList.front();
    const Keyframe& last = keyList.back();
    // A time exactly on the last key is not wrapped, so a looping curve still reaches its end
    // value there.
    if (time < first.time) time = Wrap(time, first.time, last.time, preWrapMode);
    else if (time > last.time) time = Wrap(time, first.time, last.time, postWrapMode);

    // The segment whose end is the first key after `time`.
    auto it = std::upper_bound(keyList.begin(), keyList.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keyList.begin()) return first.value;
    if (it == keyList.end()) return last.value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // a step
    // The tangents are slopes per time unit while s runs from 0 to 1, so the sum below scales them
    // by dt. Halfway, the two values weigh 0.5 each and the tangents 0.125 and -0.125.
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool ReadField(const FieldValue& v, AnimationCurve& out, LoadContext& ctx) {
    const auto& j = v.json;
    // Nothing is written to out on this path; past it, out is replaced even when the result is
    // false.
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
        detail::ReportBadValue(ctx, "a curve {\"keys\": [[time, value, inTangent, outTangent], ...]}");
        return false;
    }
    std::vector<Keyframe> keys;
    bool ok = true;
    for (const auto& k : j["keys"]) {
        Keyframe key;
        // Both spellings of a key fill the same slots in this order; tangents left out stay 0.
        float* slots[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        bool good = true;
        if (k.is_array() && k.size() >= 2 && k.size() <= 4) {
            for (size_t i = 0; i < k.size(); ++i) {
                if (!k[i].is_number()) good = false;
                else *slots[i] = k[i].get<float>();
            }
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            const char* names[] = {"time", "value", "inTangent", "outTangent"};
            for (int i = 0; i < 4; ++i) {
                if (!k.contains(names[i])) continue;
                if (!k[names[i]].is_number()) good = false;
                else *slots[i] = k[names[i]].get<float>();
            }
        } else {
            good = false;
        }
        if (!good) {
            detail::ReportBadValue(ctx, "a key [time, value, inTangent, outTangent]");
            ok = false;
            continue;
        }
        keys.push_back(key);
    }
    CurveWrap pre = CurveWrap::Clamp, post = CurveWrap::Clamp;
    // The general mode comes first and sets both sides, so a side's own entry overrides it.
    for (const char* name : {"wrapMode", "preWrapMode", "postWrapMode"}) {
        if (!j.contains(name)) continue;
        CurveWrap mode = CurveWrap::Clamp;
        if (!ReadField(FieldValue(j[name]), mode, ctx)) {
            ok = false;
            continue;
        }
        std::string n = name;
        if (n != "postWrapMode") pre = mode;
        if (n != "preWrapMode") post = mode;
    }
    out = AnimationCurve(std::move(keys), pre, post);
    return ok;
}

bool ReadField(const FieldValue& v, NamedCurve& out, LoadContext& ctx) {
    const auto& j = v.json;
    if (!j.is_object() || !j.contains("name") || !j.contains("curve")) {
        detail::ReportBadValue(ctx, "a named curve {\"name\", \"curve\"}");
        return false;
    }
    bool ok = ReadField(FieldValue(j["name"]), out.name, ctx);
    // The curve is read before ok is tested, so a bad name does not keep its faults from being
    // reported.
    return ReadField(FieldValue(j["curve"]), out.curve, ctx) && ok;
}

}  // namespace engine
