#include "world/SceneCurves.h"

namespace world {

namespace {
CurveSource& Source() {
    static CurveSource source;
    return source;
}
}  // namespace

void SetCurveSource(CurveSource source) { Source() = std::move(source); }

bool HasCurveList() { return static_cast<bool>(Source()); }

const engine::AnimationCurve* GetCurve(std::string_view name) { return Source() ? Source()(name) : nullptr; }

}  // namespace world
