#pragma once
// A scroll bar: a track widget (this object) with a thumb that shows which part
// of a scroll view's content is in view. A scroll view that names the bar keeps
// it in step; dragging the bar scrolls the view.
#include "engine/scene/Event.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITypes.h"

namespace engine {

class UIScrollView;
class UIWidget;

enum class UIScrollBarDirection { Horizontal = 0, Vertical };

class UIScrollBar : public Component, public UIEventHandler {
public:
    UIScrollBarDirection direction = UIScrollBarDirection::Vertical;
    Ref<Object> foreground;   // the thumb widget; its length follows barSize along the track
    Event onChange;           // raised when a drag changes the value
    Event onDragFinished;     // raised when a drag of the bar ends

    // 0..1: the left (horizontal) or top (vertical) end of the content is in view at 0.
    float value() const { return barValue; }
    // 0..1: the share of the content that is in view.
    float barSize() const { return barSizeValue; }
    bool isDragging() const { return bDragging; }

    // Sets both and moves the thumb; raises no event.
    void Show(float value, float size);

    // The scroll view this bar drives; set by the view that names the bar.
    Ref<UIScrollView> scrollView;

    void Awake() override;
    bool HandlesDrag() const override { return true; }
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;

    static void Describe(Fields& f) {
        f("direction", &UIScrollBar::direction);
        f("foreground", &UIScrollBar::foreground);
        f("onChange", &UIScrollBar::onChange);
        f("onDragFinished", &UIScrollBar::onDragFinished);
    }

private:
    void Layout();
    float TrackSpan() const;   // virtual pixels the thumb can travel
    float barValue = 0;
    float barSizeValue = 1;
    bool bDragging = false;
};

}  // namespace engine

ENGINE_ENUM_TABLE(UIScrollBarDirection, "Horizontal = 0, Vertical");
