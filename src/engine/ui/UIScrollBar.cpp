/*
 * Keeps a thumb widget's length and position in step with two numbers from 0 to 1, and turns drags
 * of the track into scrolling. Values arrive through Show, which only lays out the thumb, or
 * through OnDrag, which also passes the new value to the linked scroll view and raises onChange.
 * Drag movement counts only between OnDragStart and OnDragEnd.
 */
#include "engine/ui/UIScrollBar.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

namespace engine {

ENGINE_COMPONENT(UIScrollBar);

void UIScrollBar::Awake() {
    if (UIWidget* w = object()->GetComponent<UIWidget>()) w->collider = true;
}

void UIScrollBar::Show(float value, float size) {
    barValue = Clamp01(value);
    barSizeValue = Clamp01(size);
    Layout();
}

float UIScrollBar::TrackSpan() const {
    UIWidget* track = object()->GetComponent<UIWidget>();
    if (!track) return 0;
    float length = direction == UIScrollBarDirection::Horizontal ? track->width : track->height;
    return length * (1 - barSizeValue);
}

void UIScrollBar::Layout() {
    UIWidget* track = object()->GetComponent<UIWidget>();
    Object* thumbObject = foreground.get();
    UIWidget* thumb = thumbObject ? thumbObject->GetComponent<UIWidget>() : nullptr;
    if (!track || !thumb || thumbObject->parent() != object()) return;
    Rect t = track->localRect();
    bool horizontal = direction == UIScrollBarDirection::Horizontal;
    float length = horizontal ? t.width : t.height;
    // The thumb keeps at least one pixel. On a 200-pixel track, size 0.25 and value 0.5 give a
    // 50-pixel thumb that starts 75 pixels in.
    float thumbLength = std::max(1.0f, length * barSizeValue);
    float travel = (length - thumbLength) * barValue;
    Vec2 centre;
    if (horizontal) {
        thumb->width = static_cast<int>(thumbLength + 0.5f);
        centre = {t.x + travel + thumbLength * 0.5f, t.y + t.height * 0.5f};
    } else {
        thumb->height = static_cast<int>(thumbLength + 0.5f);
        centre = {t.x + t.width * 0.5f, t.y + t.height - travel - thumbLength * 0.5f};
    }
    // Read after the new size is set: subtracting the rectangle's own centre places the thumb
    // correctly for any pivot.
    Rect r = thumb->localRect();
    thumbObject->localPosition = {centre.x - (r.x + r.width * 0.5f), centre.y - (r.y + r.height * 0.5f),
                                  thumbObject->localPosition.z};
}

void UIScrollBar::OnDragStart() { bDragging = true; }

void UIScrollBar::OnDrag(Vec2 delta) {
    if (!bDragging) return;
    Object* self = object();
    Vec3 p = self->position();
    // Subtracting two converted points cancels the translation and leaves the world movement in
    // the track's own units.
    Vec3 local = self->InverseTransformPoint(p + Vec3{delta.x, delta.y, 0}) - self->InverseTransformPoint(p);
    float span = TrackSpan();
    if (span <= 0) return;
    float moved = direction == UIScrollBarDirection::Horizontal ? local.x : -local.y;
    float before = barValue;
    barValue = Clamp01(barValue + moved / span);
    Layout();
    // Dragging on against either end changes nothing, so neither the view nor the listeners are
    // told.
    if (barValue == before) return;
    if (UIScrollView* view = scrollView.get()) {
        if (direction == UIScrollBarDirection::Horizontal) view->SetDragAmount(barValue, -1);
        else view->SetDragAmount(-1, barValue);
    }
    onChange.Invoke();
}

void UIScrollBar::OnDragEnd() {
    if (!bDragging) return;
    bDragging = false;
    onDragFinished.Invoke();
}

}  // namespace engine
