/*
 * Places a grid's children in cells, and shows a progress bar's value through its foreground.
 * Reposition recomputes all cells from GetChildList, while SetValue and Start both end in Apply,
 * which writes to the foreground's component.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/UISprite.h"

namespace engine {

ENGINE_COMPONENT(UIGrid);
ENGINE_COMPONENT(UIProgressBar);

std::vector<Object*> UIGrid::GetChildList() const {
    std::vector<Object*> list;
    for (Object* c : object()->children())
        if (!hideInactive || c->activeSelf()) list.push_back(c);
    // The stable sort keeps children of equal name in child order.
    if (sorting == UIGridSorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(), [](Object* a, Object* b) { return a->name < b->name; });
    return list;
}

void UIGrid::Reposition() {
    repositionNow = false;
    int x = 0, y = 0;
    for (Object* c : GetChildList()) {
        c->localPosition = {x * cellWidth, -y * cellHeight, c->localPosition.z};
        if (arrangement == UIGridArrangement::Horizontal) {
            // The increment runs even when maxPerLine is 0, giving one endless line. With 3 per
            // line, the fourth child lands at x 0, y 1.
            if (++x >= maxPerLine && maxPerLine > 0) {
                x = 0;
                ++y;
            }
        } else {
            if (++y >= maxPerLine && maxPerLine > 0) {
                y = 0;
                ++x;
            }
        }
    }
}

void UIProgressBar::Start() {
    // The full width must be read before Apply shortens the widget.
    if (Object* o = foregroundWidget.get())
        if (auto* w = o->GetComponent<UIWidget>(); w && fullWidth <= 0) fullWidth = w->width;
    Apply();
}

void UIProgressBar::SetValue(float v) {
    barValue = Clamp01(v);
    Apply();
}

void UIProgressBar::Apply() {
    Object* o = foregroundWidget.get();
    if (!o) return;
    if (auto* s = o->GetComponent<UISprite>(); s && s->type == UISpriteType::Filled) {
        s->fillAmount = barValue;
    } else if (auto* w = o->GetComponent<UIWidget>()) {
        if (fullWidth <= 0) fullWidth = w->width;
        // Adding 0.5 rounds to the nearest pixel: 50 at 0.25 gives 12.5, then 13.
        w->width = static_cast<int>(fullWidth * barValue + 0.5f);
    }
}

}  // namespace engine
