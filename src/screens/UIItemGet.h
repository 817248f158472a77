#pragma once
// The floating pick-up labels. Only the entry points that the world calls
// exist so far; the label pool itself comes with the HUD's screens.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Object;
}

class UIItemGet : public engine::Component {
public:
    // The scene's label pool, or none.
    static UIItemGet* instance;

    void Awake() override;
    void OnDestroy() override;

    // "{0} +{1}" (item name, count) floating up from `source` plus `offset`
    // (virtual pixels), with the item's icon when `showIcon`.
    virtual void OnItemGet(engine::Object* source, int itemId, int count, engine::Vec3 offset, bool showIcon);
    // The wood label with `amount`, from `source` plus `offset`.
    virtual void OnWoodGet(engine::Object* source, int amount, engine::Vec3 offset);
};
