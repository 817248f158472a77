/*
 * Treats a scroll view's entries as a ring whose length is itemSize times the child count. Start
 * lifts the view's restriction to its panel, lays the entries out and wraps them once; after that
 * WrapContent runs on each LateUpdate. Only local positions change, never the child order.
 */
#include "engine/ui/UIEndlessList.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

ENGINE_COMPONENT(UIEndlessList);

// The view found is kept; while there is none, each call searches again.
UIScrollView* UIEndlessList::View() {
    if (!scrollView) scrollView = Ref<UIScrollView>(object()->GetComponentInParent<UIScrollView>());
    return scrollView.get();
}

void UIEndlessList::Start() {
    UIScrollView* view = View();
    if (!view) {
        Log::Warning("UIEndlessList on '" + object()->Path() + "' has no scroll view above it");
        return;
    }
    view->restrictWithinPanel = false;
    SortBasedOnScrollMovement();
    WrapContent();
}

void UIEndlessList::SortBasedOnScrollMovement() {
    UIScrollView* view = View();
    bool horizontal = !view || view->canMoveHorizontally();
    int i = 0;
    for (Object* c : object()->children()) {
        float along = static_cast<float>(itemSize * i++);
        c->localPosition = horizontal ? Vec3{along, 0, c->localPosition.z} : Vec3{0, -along, c->localPosition.z};
    }
}

bool UIEndlessList::WrapContent() {
    UIScrollView* view = View();
    UIPanel* panel = view ? view->panel() : nullptr;
    // An itemSize of 0 would make the extent 0, and the loops below would never end.
    if (!panel || itemSize <= 0) return false;
    std::vector<Object*> entries = object()->children();
    if (entries.empty()) return false;
    auto corners = panel->worldCorners();
    // Corners 0 and 2 are diagonal, so their midpoint is the clip centre, taken into the space of
    // the children's localPosition.
    Vec3 centre = object()->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
    const float extent = static_cast<float>(itemSize) * entries.size();
    const float half = extent * 0.5f;
    const bool horizontal = view->canMoveHorizontally();
    bool moved = false;
    for (Object* c : entries) {
        auto& along = horizontal ? c->localPosition.x : c->localPosition.y;
        float distance = along - (horizontal ? centre.x : centre.y);
        // With 5 entries of 100 the extent is 500 and half is 250: an entry at -300 from the
        // centre goes to 200. Looping covers jumps of several lengths.
        while (distance < -half) {
            along += extent;
            distance += extent;
            moved = true;
        }
        while (distance > half) {
            along -= extent;
            distance -= extent;
            moved = true;
        }
    }
    return moved;
}

}  // namespace engine
