#pragma once
// The drag input of the quest view's carousel: while the finger that went
// down on this object's 2D collider moves, its change of world position each
// frame goes to the quest view (UIQuest::OnDragItem).
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

namespace engine {
class Collider2D;
}

class UIQuestDrag : public engine::Component {
public:
    engine::Ref<engine::Collider2D> myCollider;  // its own collider, taken at creation
    bool isDrag = false;                         // a drag that began on the collider is under way
    engine::Vec2 prevPosition;                   // world point of the last frame; (0, 0) means none

    void Awake() override;
    void Update() override;

    static void Describe(engine::Fields&) {}
};
