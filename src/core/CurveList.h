#pragma once
// The scene's named animation curves ("BGM", "CharJump", "CameraShake", ...),
// from the curve list template that every scene loader creates. Ramps
// evaluate them from 0 to 1.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

class CurveList : public engine::Component {
public:
    // A curve of the list under its name.
    struct CurveInfo {
        std::string CurveName;        // matched exactly, case counts
        engine::AnimationCurve curve; // read from 0 to 1 by the game's ramps
    };

    // The current scene's list; set at creation, cleared at destruction.
    static CurveList* instance;

    std::vector<CurveInfo> listCurve;  // set in the template; empty by default

    void Awake() override;
    void OnDestroy() override;

    // The curve of the first entry named exactly `name` (case counts); null when none.
    // The pointer lives as long as the list: a routine that may outlast the
    // scene keeps a copy.
    const engine::AnimationCurve* GetCurve(const std::string& name) const;

    static void Describe(engine::Fields& f) { f("listCurve", &CurveList::listCurve); }
};

// Content form of an entry: {"CurveName": "BGM", "curve": {"keys": [...]}}.
bool ReadField(const engine::FieldValue& v, CurveList::CurveInfo& out, engine::LoadContext& ctx);
