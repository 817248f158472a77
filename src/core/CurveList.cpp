#include "core/CurveList.h"

ENGINE_COMPONENT(CurveList);

CurveList* CurveList::instance = nullptr;

void CurveList::Awake() { instance = this; }

void CurveList::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Until the engine has curves the list is empty.
const engine::AnimationCurve* CurveList::GetCurve(const std::string&) const { return nullptr; }
