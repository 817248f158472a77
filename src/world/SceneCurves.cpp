/*
 * Keeps one replaceable curve source in front of the scene's curve list.
 */
#include "world/SceneCurves.h"

#include <string>

#include "core/CurveList.h"

namespace world {

namespace {
CurveSource& Source() {
    static CurveSource source;
    return source;
}
}  // namespace

void SetCurveSource(CurveSource source) { Source() = std::move(source); }

bool HasCurveList() { return Source() || CurveList::instance; }

const engine::AnimationCurve* GetCurve(std::string_view name) {
    // An installed source replaces the list entirely: a name it does not know is not looked up in
    // the list.
    if (Source()) return Source()(name);
    return CurveList::instance ? CurveList::instance->GetCurve(std::string(name)) : nullptr;
}

}  // namespace world
