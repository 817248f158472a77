#include "core/CurveList.h"

ENGINE_COMPONENT(CurveList);

CurveList* CurveList::instance = nullptr;

void CurveList::Awake() { instance = this; }

void CurveList::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// PENDING engine curves: the list of named curves from the template.
const engine::AnimationCurve* CurveList::GetCurve(const std::string&) const { return nullptr; }
