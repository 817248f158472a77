#pragma once
// The scene's named animation curves ("BGM", "CharJump", "CameraShake", ...),
// from the curve list template that every scene loader creates. Ramps
// evaluate them from 0 to 1.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Registry.h"

namespace engine {
class AnimationCurve;
}

class CurveList : public engine::Component {
public:
    // The current scene's list; set at creation, cleared at destruction.
    static CurveList* instance;

    void Awake() override;
    void OnDestroy() override;

    // The curve of the first entry named exactly `name` (case counts); null when none.
    const engine::AnimationCurve* GetCurve(const std::string& name) const;
};
