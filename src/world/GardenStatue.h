#pragma once
// The garden's statue: its runes light up to the forest's level, an upgrade
// burst marks a new level, and its light glows with the forest's experience.
#include <vector>

#include "engine/base/Handle.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class GardenStatue : public engine::Component {
public:
    // The scene's statue; set at creation, cleared when destroyed.
    static GardenStatue* instance;

    engine::Ref<engine::Light> pointLight;       // the statue's glow
    engine::Ref<engine::Object> upgradeEffect;   // particle systems, and children "Audio", "Audio2", "Audio3"
    std::vector<engine::Ref<engine::Object>> listRune;  // rune i stands for forest level i + 1; child "Upgrade"
    engine::RoutineHandle prevCo;                // the running light change

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Every rune on; with `showUpgrade`, only the current level's rune shows its "Upgrade" mark.
    void RefreshRuneEffect(bool showUpgrade);
    // The upgrade burst (scene bindings), then the runes with their mark.
    void ShowUpgradeEffect();
    engine::Routine IE_UpgradeEffect();
    // Moves the light over 1 s to the experience ratio's level (scene bindings); restarts a running change.
    void RefreshStatueLight();
    engine::Routine IE_RefreshLight();

    static void Describe(engine::Fields& f) {
        f("pointLight", &GardenStatue::pointLight);
        f("upgradeEffect", &GardenStatue::upgradeEffect);
        f("listRune", &GardenStatue::listRune);
        f.Method("RefreshRuneEffect", &GardenStatue::RefreshRuneEffect);
        f.Method("ShowUpgradeEffect", &GardenStatue::ShowUpgradeEffect);
        f.Method("RefreshStatueLight", &GardenStatue::RefreshStatueLight);
    }
};
