/*
 * Publishes the scene's curve list through a static pointer, finds curves by linear search and
 * reads their entries from content.
 */
#include "core/CurveList.h"

#include "engine/scene/detail/FieldValue.h"

ENGINE_COMPONENT(CurveList);

CurveList* CurveList::instance = nullptr;

void CurveList::Awake() { instance = this; }

void CurveList::OnDestroy() {
    // A newer list may already hold the pointer, which must then stay.
    if (instance == this) instance = nullptr;
}

const engine::AnimationCurve* CurveList::GetCurve(const std::string& name) const {
    for (const CurveInfo& info : listCurve)
        if (info.CurveName == name) return &info.curve;
    return nullptr;
}

bool ReadField(const engine::FieldValue& v, CurveList::CurveInfo& out, engine::LoadContext& ctx) {
    const auto& j = v.json;
    if (!j.is_object() || !j.contains("CurveName") || !j.contains("curve")) {
        ctx.Report("expected a named curve {\"CurveName\", \"curve\"}");
        return false;
    }
    // Both fields are read even when the first fails, so errors in either get reported.
    bool ok = engine::ReadField(engine::FieldValue(j["CurveName"]), out.CurveName, ctx);
    return engine::ReadField(engine::FieldValue(j["curve"]), out.curve, ctx) && ok;
}
