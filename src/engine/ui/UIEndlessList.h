#pragma once
// An endless list: put on the object whose children are a scroll view's
// entries, it lays them out `itemSize` apart along the view's axis and, as the
// content scrolls, moves each entry that falls more than half the list's length
// behind the clip region's centre to the other end, so the list wraps around.
// The view no longer springs back inside its clip region: the list has no ends.
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"

namespace engine {

class UIScrollView;

class UIEndlessList : public Component {
public:
    int itemSize = 100;   // virtual pixels between two entries along the view's axis

    // Lays the children out in child order from the object's origin (rightwards or downwards).
    void SortBasedOnScrollMovement();
    // Moves the entries that fell behind to the other end; true when one moved.
    bool WrapContent();

    void Start() override;
    void LateUpdate() override { WrapContent(); }

    static void Describe(Fields& f) { f("itemSize", &UIEndlessList::itemSize); }

private:
    UIScrollView* View();
    Ref<UIScrollView> scrollView;
};

}  // namespace engine
