#pragma once
// A gatherable: a mushroom, a branch of wood or a honey comb lying in a forest
// scene, on the physics layer "TouchObject". Tapped once, it pays its item
// (and wood) into the save, floats a label, plays a sound, flies off and fades
// away. At scene start it hides itself unless more than 600 seconds of wall
// clock have passed since the last gathering of its kind.
#include <cstdint>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

class TouchObject : public engine::Component {
public:
    int ItemID = 0;                  // item paid into the inventory; 0 or less pays none
    int ItemCount = 0;               // count of that item; also the wood paid by a branch
    GatherType Type = GatherType::Mushroom;
    engine::Vec3 uiOffset;           // added to the item label's place, virtual pixels
    bool bShowIcon = true;           // the item label shows the item's icon
    bool bTouched = false;           // set by the first tap; later taps are ignored

    // The regrowth test and the achievement steps.
    void Start() override;
    // Gathers; called by the tap router.
    void OnTouchObject();

    static void Describe(engine::Fields& f) {
        f("ItemID", &TouchObject::ItemID);
        f("ItemCount", &TouchObject::ItemCount);
        f("Type", &TouchObject::Type);
        f("uiOffset", &TouchObject::uiOffset);
        f("bShowIcon", &TouchObject::bShowIcon);
    }
};
